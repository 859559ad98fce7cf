/*
 * Pins down the text forms that CharacterXml reads and writes: colours, z values, file ids, names,
 * whole characters and their layers. Writer tests compare exact strings or parse the output again,
 * while reader tests feed in literal XML, including malformed and odd values. One test compares
 * whole states through sameLook. The expected strings act as a format contract, so a change in
 * attribute order, spacing or number form shows up here.
 */
#include "character/CharacterXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qm {
namespace {


struct ColorTextCase {
    int color;
    const char* text;
};

class ColorTextTest : public ::testing::TestWithParam<ColorTextCase> {};

TEST_P(ColorTextTest, ColoursAreWrittenAsLowerCaseHexadecimalWithoutLeadingZeros)
{
    EXPECT_EQ(CharacterXml::colorText(GetParam().color), GetParam().text);
}

// Values from 0 to 0xFFFFFF keep their digits, and anything outside, such as -7 or 0x1000000 (one
// past the top), is written as "-1". Zero is a colour of its own and stays "0".
INSTANTIATE_TEST_SUITE_P(Cases, ColorTextTest,
                         ::testing::Values(ColorTextCase{0x00ff00, "ff00"}, ColorTextCase{0xffcc00, "ffcc00"},
                                           ColorTextCase{0x000001, "1"}, ColorTextCase{0xFFFFFF, "ffffff"},
                                           ColorTextCase{-1, "-1"}, ColorTextCase{0, "0"},
                                           ColorTextCase{-7, "-1"}, ColorTextCase{0x1000000, "-1"}));

struct ReadColorCase {
    const char* text;
    int color;
};

class ReadColorTest : public ::testing::TestWithParam<ReadColorCase> {};

TEST_P(ReadColorTest, ColoursAreReadAsHexadecimalAndOutOfRangeMeansNoColour)
{
    EXPECT_EQ(CharacterXml::readColor(GetParam().text), GetParam().color) << GetParam().text;
}

// Two failures are kept apart: text that is not a number as a whole ("red", "ff00 px", empty)
// reads as 0, while a number outside 0 to ffffff reads as -1, even one too long for an integer
// type. Upper case, a 0x prefix and surrounding spaces are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ReadColorTest,
                         ::testing::Values(ReadColorCase{"ff00", 0x00ff00}, ReadColorCase{"FFCC00", 0xffcc00},
                                           ReadColorCase{"0x00ff00", 0x00ff00}, ReadColorCase{" ff00 ", 0x00ff00},
                                           ReadColorCase{"-1", -1}, ReadColorCase{"0", 0}, ReadColorCase{"", 0},
                                           ReadColorCase{"red", 0}, ReadColorCase{"ff00 px", 0},
                                           ReadColorCase{"1000000", -1}, ReadColorCase{"-ff", -1},
                                           ReadColorCase{"ffffffffffffffffffffffff", -1}));

TEST(CharacterXmlZ, TheSameZAlwaysGivesTheSameTextAndReadsBackExactly)
{
    // 56.999999999999993 and 10.417316920123 lose their value if the writer rounds to a few
    // digits. Large and negative values are there to show that no exponent appears.
    for (const double z : {10.0, 10.417316920123, 56.999999999999993, 0.1, 66.5, -5000.0}) {
        const std::string text = CharacterXml::zText(z);
        EXPECT_EQ(text, CharacterXml::zText(z));
        // Exact equality is intended: the text must hold enough digits for the parsed double to be
        // the same one, not merely close to it.
        EXPECT_EQ(std::stod(text), z) << text;
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    }
    EXPECT_EQ(CharacterXml::zText(10.25), "10.25");
    EXPECT_EQ(CharacterXml::zText(44), "44");
}

// The two templates differ in their undo category: empty for a new character, "bodies" for the
// default body. The empty category attribute is still written.
TEST(CharacterXmlTemplates, ANewAvatarAndTheDefaultBodyStartWithNoObjects)
{
    EXPECT_EQ(CharacterXml::text(*CharacterXml::newCharacter(3)),
              "<character name=\"\" bodytype=\"3\"><undo category=\"\" /></character>");
    EXPECT_EQ(CharacterXml::text(*CharacterXml::defaultBody(0)),
              "<character name=\"\" bodytype=\"0\"><undo category=\"bodies\" /></character>");
}

// Fixes every field except name and colour, so a test that uses it can spell out the remaining
// attributes in its expected text.
CharacterXmlAsset layer(std::string name, int color)
{
    return {.bodypart = "bodies", .name = std::move(name), .objectId = 1000, .id = 10000, .color = color,
            .z = 10.5, .file = "Q0BD00L000", .isMask = false, .isHolding = true, .useHolding = false};
}

// The second layer is named "null" and has colour 0; both must be written literally, as
// name="null" and color="0", and not left out as if they were missing values.
TEST(CharacterXmlWriter, WritesTheExactFormInAttributeOrder)
{
    auto document = CharacterXml::makeCharacter("Pat", 0);
    auto object = CharacterXml::appendObject(CharacterXml::characterOf(*document), 1000, "bodies", "bodies");
    CharacterXml::appendAsset(object, layer("LEGS", 0xf2d3b1));
    CharacterXml::appendAsset(object, layer("null", 0));

    EXPECT_EQ(CharacterXml::text(*document),
              "<character name=\"Pat\" bodytype=\"0\"><undo category=\"\" />"
              "<object id=\"1000\" category=\"bodies\" bodypart=\"bodies\">"
              "<asset name=\"LEGS\" objectId=\"1000\" id=\"10000\" color=\"f2d3b1\" z=\"10.5\" file=\"Q0BD00L000\" "
              "isMask=\"false\" isHolding=\"true\" useHolding=\"false\" />"
              "<asset name=\"null\" objectId=\"1000\" id=\"10000\" color=\"0\" z=\"10.5\" file=\"Q0BD00L000\" "
              "isMask=\"false\" isHolding=\"true\" useHolding=\"false\" />"
              "</object></character>");
}

// One input for the writer, with the text expected back once the output has been parsed. The two
// differ when the value holds bytes that cannot be kept.
struct EscapeCase {
    const char* name;
    std::string value;
    std::string kept;  // what a reader gets back
};

class WriterEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(WriterEscapeTest, EveryValueStaysWellFormedAndReadsBack)
{
    const EscapeCase& c = GetParam();
    // The same value goes into the character name, the undo category, both object attributes and
    // the layer name, so each place that writes text is put through the escaping.
    auto document = CharacterXml::makeCharacter(c.value, 1, c.value);
    auto object = CharacterXml::appendObject(CharacterXml::characterOf(*document), 5, c.value, c.value);
    CharacterXml::appendAsset(object, layer(c.value, 1));
    const std::string text = CharacterXml::text(*document);

    const auto back = CharacterXml::parse(text);
    ASSERT_TRUE(back) << text;
    const auto character = CharacterXml::characterOf(*back);
    EXPECT_EQ(character.attribute("name").value(), c.kept);
    EXPECT_EQ(character.child("undo").attribute("category").value(), c.kept);
    EXPECT_EQ(character.child("object").attribute("category").value(), c.kept);
    EXPECT_EQ(character.child("object").attribute("bodypart").value(), c.kept);
    EXPECT_EQ(character.child("object").child("asset").attribute("name").value(), c.kept);
    // A raw line break in an attribute would be turned into a space by an XML parser, so breaks
    // must be written as character references. This also keeps the whole document on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// The control character case passes its length of 7 because it contains a zero byte, where a plain
// literal would end. Its literal is split before "b", which would otherwise be read as another hex
// digit of \x1f. In the broken UTF-8 case the complete two-byte letter stays, while the stray byte
// and the unfinished sequence after it are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterEscapeTest,
    ::testing::Values(EscapeCase{"markup", "ROCK & ROLL \"TEE\" <1> 100%", "ROCK & ROLL \"TEE\" <1> 100%"},
                      EscapeCase{"emptyTagLookalike", "a\"/>b", "a\"/>b"},
                      EscapeCase{"breaksAndTabs", "line\none\ttab\rend", "line\none\ttab\rend"},
                      EscapeCase{"controlCharactersDropped", std::string("a\x01\x08\x1f" "b\0c", 7), "abc"},
                      EscapeCase{"brokenUtf8Dropped", "caf\xc3\xa9 \xff\xc3", "caf\xc3\xa9 "},
                      EscapeCase{"noncharacterDropped", "x\xef\xbf\xbfy", "xy"},
                      EscapeCase{"surrogateDropped", "x\xed\xa0\x80y", "xy"},
                      EscapeCase{"overlongDropped", "x\xc0\xafy", "xy"},
                      EscapeCase{"astralKept", "\xf0\x9f\x8e\xa9 hat", "\xf0\x9f\x8e\xa9 hat"}),
    [](const auto& param) { return std::string(param.param.name); });

// The characters removed are & " < > and %. Spaces are neither trimmed nor merged, so taking out
// the & in "Pat & " leaves two spaces side by side. Control characters go as well, as the second
// line shows.
TEST(CharacterXmlNames, ASaveRemovesTheFiveCharactersAndKeepsEverythingElse)
{
    EXPECT_EQ(CharacterXml::saveName("  Pat & \"Jo\" <3 100% > "), "  Pat  Jo 3 100  ");
    EXPECT_EQ(CharacterXml::saveName("B\x02o b"), "Bo b");
}

struct FileIdCase {
    const char* text;
    bool valid;
};

class FileIdTest : public ::testing::TestWithParam<FileIdCase> {};

TEST_P(FileIdTest, AFileIdIsTenLettersOrDigits)
{
    EXPECT_EQ(CharacterXml::isFileId(GetParam().text), GetParam().valid) << GetParam().text;
}

// "../etc/pwd", "@evil.host" and the id with a trailing space are all ten characters long, so they
// must fail on their characters and not on their length. The two cases with nine and eleven
// characters fail on length alone.
INSTANTIATE_TEST_SUITE_P(Cases, FileIdTest,
                         ::testing::Values(FileIdCase{"Q0BD00L000", true}, FileIdCase{"Evp65lRcfo", true},
                                           FileIdCase{"Q0BD00L00", false}, FileIdCase{"Q0BD00L0000", false},
                                           FileIdCase{"../etc/pwd", false}, FileIdCase{"@evil.host", false},
                                           FileIdCase{"Q0BD00L00 ", false}, FileIdCase{"", false}));

// characterOf accepts a document or the character element itself. Parsing gives null both for
// malformed text and for well-formed XML whose root is not a character, so "characters" does not
// pass for "character". A missing body type reads as 0.
TEST(CharacterXmlReader, FindsTheCharacterOfADocumentOrAnElement)
{
    const auto document = CharacterXml::parse("<character bodytype=\"2\"><undo category=\"\"/></character>");
    ASSERT_TRUE(document);
    EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(*document)), 2);
    EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(document->first_child())), 2);
    EXPECT_EQ(CharacterXml::parse("<characters><character/></characters>"), nullptr);
    EXPECT_EQ(CharacterXml::parse("<character"), nullptr);
    // The parsed document is a temporary that lives until the end of this full expression, long
    // enough for its node to be read.
    EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(*CharacterXml::parse("<character/>"))), 0);
}

TEST(CharacterXmlLook, TwoStatesLookAlikeWhateverPageTheirUndoNames)
{
    const auto hairIn = [](const std::string& color) {
        return R"(<object id="7" category="hair" bodypart="hair"><asset file="Q0BD00L001" color=")" + color +
               R"(" /></object>)";
    };
    const std::string hair = hairIn("0");
    const auto state = [&](const std::string& undo, const std::string& objects, const std::string& name = "") {
        return CharacterXml::parse("<character name=\"" + name + "\" bodytype=\"0\"><undo category=\"" + undo +
                                   "\"/>" + objects + "</character>");
    };
    const auto worn = state("hair", hair);
    // Each row is compared with a character whose hair has colour "0". The undo entry is ignored,
    // while the name, the objects and their colours count. "-1" is alike because no colour and
    // colour 0 are treated as the same look.
    const struct {
        const char* what;
        CharacterXml::Document other;
        bool alike;
    } cases[] = {
        {"another page's undo", state("shirts", hair), true},
        {"no undo at all", CharacterXml::parse("<character name=\"\" bodytype=\"0\">" + hair + "</character>"), true},
        {"an object fewer", state("hair", ""), false},
        {"another colour", state("hair", hairIn("ff")), false},
        {"another name", state("hair", hair, "Pat"), false},
        {"a colour taken off", state("hair", hairIn("-1")), true},
        {"an empty character", CharacterXml::parse("<character/>"), false},
    };
    for (const auto& row : cases) EXPECT_EQ(CharacterXml::sameLook(*worn, *row.other), row.alike) << row.what;
    // An empty document has no character, so it does not even look like itself.
    pugi::xml_document empty;
    EXPECT_FALSE(CharacterXml::sameLook(empty, empty)) << "nothing is no state";
}

// The four layers mix different spellings of truth. A mask is on for "true" or "1" and off for
// "false" or "0", whereas the two holding flags accept nothing but "true".
TEST(CharacterXmlReader, WholeLayersFollowTheirTruthRulesAndSkipBadFileIds)
{
    const auto document = CharacterXml::parse(R"(<character name="" bodytype="0"><undo category=""/>
      <object id="1" category="hair" bodypart="hair">
        <asset name="A0" objectId="1" id="10" color="ff00" z="56.25" file="Q0HR00L000"
               isMask="false" isHolding="true" useHolding="true" />
        <asset name="A1" objectId="1" id="11" color="-1" z="57" file="Q0HR00L100"
               isMask="1" isHolding="1" useHolding="yes" />
        <asset name="A2" objectId="1" id="12" color="0x00ff00" z="8" file="../../x.png" isMask="" />
        <asset name="A3" objectId="1" id="13" color="" z="9" file="Q0HR00L300" isMask="0" />
      </object></character>)");
    ASSERT_TRUE(document);
    const auto assets = CharacterXml::readAssets(*document);
    // A2 is left out because its file is not a valid file id, and the other layers are still read.
    // That is why index 2 below is A3.
    ASSERT_EQ(assets.size(), 3u);
    // The layers carry no body part of their own; the value comes from the object element around
    // them.
    EXPECT_EQ(assets[0].bodypart, "hair");
    EXPECT_EQ(assets[0].color, 0x00ff00);
    EXPECT_EQ(assets[0].z, 56.25);
    EXPECT_FALSE(assets[0].isMask);
    EXPECT_TRUE(assets[0].isHolding);
    EXPECT_TRUE(assets[0].useHolding);
    EXPECT_EQ(assets[1].color, -1);
    EXPECT_TRUE(assets[1].isMask);
    EXPECT_FALSE(assets[1].isHolding) << "only exactly \"true\"";
    EXPECT_FALSE(assets[1].useHolding);
    EXPECT_EQ(assets[2].name, "A3");
    EXPECT_FALSE(assets[2].isMask);
    EXPECT_EQ(assets[2].color, 0);
}

}  // namespace
}  // namespace qm
