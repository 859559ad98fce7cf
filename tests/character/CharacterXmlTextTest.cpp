/*
 * Checks CharacterXmlText, which writes character XML directly as text, against the document that
 * CharacterXml builds and serialises. Both get the same calls in the same order, and the results
 * are compared as whole strings. CharacterXml's output is thus the reference, and a change to its
 * format must be made in the direct writer too.
 */
#include "character/CharacterXml.h"
#include "character/CharacterXmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The value fills both text fields, and the negative object id checks the number form.
CharacterXmlAsset asset(const std::string& value, int color, double z)
{
    return {.bodypart = value, .name = value, .objectId = -7, .id = 12, .color = color, .z = z,
            .file = "Q0BD00L000", .isMask = true, .isHolding = false, .useHolding = true};
}

struct TextCase {
    const char* name;
    std::string value;
};

class CharacterXmlTextTest : public ::testing::TestWithParam<TextCase> {};

// The direct writer and the serialiser of the same document give the same text, byte for byte: values that
// need escapes or lose characters, an object without layers, and a last object with layers.
TEST_P(CharacterXmlTextTest, WritesWhatTheSerialiserPrintsForTheSameDocument)
{
    const std::string& value = GetParam().value;
    auto document = CharacterXml::makeCharacter(value, 2);
    const auto character = CharacterXml::characterOf(*document);
    CharacterXmlText text(value, 2);

    CharacterXml::appendObject(character, 5, value, value);
    text.appendObject(5, value, value);
    auto object = CharacterXml::appendObject(character, 6, "shirts", value);
    text.appendObject(6, "shirts", value);
    // Besides an ordinary colour, the layers bring -1 and 0x10000000, both outside the colour
    // range, and z values with a fraction, below zero and at zero.
    for (const auto& layer : {asset(value, 0xf2d3b1, 10.25), asset("null", -1, -3), asset(value, 0x10000000, 0)}) {
        CharacterXml::appendAsset(object, layer);
        text.appendAsset(layer);
    }

    EXPECT_EQ(text.take(), CharacterXml::text(*document));
}

// The control character case gives its length of 8 so that the bytes after the embedded zero are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterXmlTextTest,
    ::testing::Values(TextCase{"plain", "LEGS"}, TextCase{"empty", ""},
                      TextCase{"markup", "ROCK & ROLL \"TEE\" <1> 100% 'x'"},
                      TextCase{"breaksAndTabs", "line\none\ttab\rend\r\n"},
                      TextCase{"controlCharacters", std::string("a\x01\x08\x1f" "b\0c\x7f", 8)},
                      TextCase{"brokenUtf8", "caf\xc3\xa9 \xff\xc3"},
                      TextCase{"astral", "\xf0\x9f\x8e\xa9 hat"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CharacterXmlTextNoObjects, ACharacterWithoutObjectsHoldsOnlyItsUndo)
{
    EXPECT_EQ(CharacterXmlText("Pat", 0).take(), CharacterXml::text(*CharacterXml::makeCharacter("Pat", 0)));
}

}  // namespace
}  // namespace qm
