/*
 * Checks the single shared object through which the device shell and the avatar code exchange
 * documents. A save builds a new list from the device list and the characters saved since that
 * list was set, makes it the current list, and calls the shell's save function, whose result
 * decides whether the new list stays. The device list itself is left alone by saves; setting it
 * again starts a new flow. Because the object outlives each test, the fixture resets it before and
 * after. The tests stand in for the shell with a function that records the text of each list.
 */
#include "core/device/MobileData.h"
#include "core/gallery/SavedList.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using Document = MobileData::Document;

// A text that does not parse is reported as a failure but a document is still returned, since a
// fatal assertion is not allowed in a function that returns a value.
Document parsed(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(document->load_string(text.c_str())) << text;
    return document;
}

// Gives the names in document order. A null list gives no names, and so does a document without a
// characters element, because a null node has no children to walk.
std::vector<std::string> namesIn(const Document& list)
{
    std::vector<std::string> names;
    if (!list) return names;
    for (const pugi::xml_node& character : list->child("characters").children("character"))
        names.emplace_back(character.attribute("name").value());
    return names;
}

class MobileDataTest : public ::testing::Test {
protected:
    // The bridge is one object for the whole process, so anything left by an earlier test would be
    // seen here. The reset afterwards also drops the save function, which may refer to a vector
    // that died with the test body.
    void SetUp() override { StageHarnessResets::runAll(); }
    void TearDown() override { StageHarnessResets::runAll(); }

    MobileData& bridge() const { return MobileData::instance(); }
    // The shell at start: the device list is both lists.
    void shellStartsWith(const std::string& savedList) const
    {
        // Both lists get the same document object, which lets the tests compare pointers to see
        // whether a list was replaced.
        const Document list = parsed(savedList);
        bridge().setFromDeviceXML(list);
        bridge().setCurrentXML(list);
    }
    // The shell's save function: keeps the text of each list it is asked to write.
    void shellSavesInto(std::vector<std::string>& written, bool result = true) const
    {
        // Holds a reference to the caller's vector, so that vector must live as long as saves can
        // happen.
        bridge().setDeviceSaveFunction([&written, result] {
            // Reads the current list during the save, so the bridge must have put the new list in
            // place before it calls this function, and must put the old one back if the result is
            // false.
            written.push_back(SavedList::text(*MobileData::instance().currentXML()));
            return result;
        });
    }

    const Document character = parsed(R"(<character name="Nell" bodyType="0"><item id="1040"/></character>)");
    const Document second = parsed(R"(<character name="Tam" bodyType="1"/>)");
};

TEST_F(MobileDataTest, StartsEmpty)
{
    EXPECT_EQ(bridge().appConfigXML(), nullptr);
    EXPECT_FALSE(bridge().accelerometerSupported());
    EXPECT_FALSE(bridge().deviceSaveFunction());
    EXPECT_EQ(bridge().fromDeviceXML(), nullptr);
    EXPECT_EQ(bridge().currentXML(), nullptr);
    EXPECT_EQ(&MobileData::instance(), &bridge());
}

TEST_F(MobileDataTest, WithoutASaveFunctionTheSaveFailsAndTheGalleryStaysAsItWas)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bridge().toSaveXML(character->document_element()));
    // With no list at all, a failed save leaves null and not an empty list.
    EXPECT_EQ(bridge().currentXML(), nullptr);
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    EXPECT_FALSE(bridge().toSaveXML(character->document_element()));
    // Ends the capture and drops the text. A capture left open would make the next CaptureStderr
    // abort the run.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(namesIn(bridge().currentXML()), std::vector<std::string>{"Old"});
}

TEST_F(MobileDataTest, TheSaveFunctionWritesTheNewListAndItsResultIsTheAnswer)
{
    for (const bool result : {true, false}) {
        // The second round needs its own reset; otherwise it would go on with the flow and the
        // lists of the first.
        StageHarnessResets::runAll();
        std::vector<std::string> written;
        shellStartsWith(R"(<characters><character name="Old"/></characters>)");
        const Document before = bridge().currentXML();
        shellSavesInto(written, result);

        testing::internal::CaptureStderr();
        EXPECT_EQ(bridge().toSaveXML(character->document_element()), result);
        // Something is written to stderr exactly when the save fails: a result of true goes with
        // empty output, false with some output.
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), result);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0], R"(<characters><character name="Old"/><character name="Nell" bodyType="0">)"
                              R"(<item id="1040"/></character></characters>)");
        if (result) {
            EXPECT_EQ(SavedList::text(*bridge().currentXML()), written[0]);
        } else {
            // Compares pointers, so the very same document must be back and not an equal copy.
            EXPECT_EQ(bridge().currentXML(), before) << "a failed write leaves the gallery what the device holds";
        }
        EXPECT_EQ(bridge().fromDeviceXML(), before);
    }
}

// A save under a new name is a new avatar; under a name saved earlier in the same flow it is that avatar again.
// Avatars saved before the flow are never replaced, whatever their name.
TEST_F(MobileDataTest, ASecondSaveInOneFlowKeepsTheFirstUnlessItHasTheSameName)
{
    struct Case {
        std::vector<std::string> saves;
        std::vector<std::string> listed;
    };
    // In the third case the last Rowan replaces the first in its old position, giving Old, Rowan,
    // Ash. In the fourth, Old comes from the device list and not from this flow, so the save adds
    // a second Old.
    for (const Case& test : {Case{{"Rowan", "Rowan2"}, {"Old", "Rowan", "Rowan2"}},
                             Case{{"Rowan", "Rowan"}, {"Old", "Rowan"}},
                             Case{{"Rowan", "Ash", "Rowan"}, {"Old", "Rowan", "Ash"}},
                             Case{{"Old"}, {"Old", "Old"}}}) {
        StageHarnessResets::runAll();
        std::vector<std::string> written;
        shellStartsWith(R"(<characters><character name="Old"/></characters>)");
        const Document base = bridge().fromDeviceXML();
        shellSavesInto(written);
        for (const std::string& name : test.saves) {
            // The parsed document lives only until the end of this statement, so the bridge must
            // copy the character. It is passed as a whole document here and as an element
            // elsewhere; both are accepted.
            EXPECT_TRUE(bridge().toSaveXML(*parsed(R"(<character name=")" + name + R"("/>)")));
        }
        EXPECT_EQ(namesIn(bridge().currentXML()), test.listed) << test.saves.back();
        EXPECT_EQ(bridge().fromDeviceXML(), base);
        EXPECT_EQ(namesIn(base), std::vector<std::string>{"Old"}) << "the shared start list is not changed in place";
        // A save that replaces an earlier one is written to the device as well.
        EXPECT_EQ(written.size(), test.saves.size());
    }
}

TEST_F(MobileDataTest, ASameNameSaveTakesThePlaceOfTheEarlierOneWithItsNewItems)
{
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    std::vector<std::string> written;
    shellSavesInto(written);
    EXPECT_TRUE(bridge().toSaveXML(*parsed(R"(<character name="Rowan" bodyType="0"/>)")));
    EXPECT_TRUE(bridge().toSaveXML(*parsed(R"(<character name="Ash"/>)")));
    // Only bodyType differs from the first Rowan, so the written text shows that the content was
    // replaced and not just the name matched.
    EXPECT_TRUE(bridge().toSaveXML(*parsed(R"(<character name="Rowan" bodyType="2"/>)")));
    EXPECT_EQ(written.back(), R"(<characters><character name="Old"/><character name="Rowan" bodyType="2"/>)"
                              R"(<character name="Ash"/></characters>)");
}

TEST_F(MobileDataTest, AFailedSecondSaveLeavesTheFirstInTheGallery)
{
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    std::vector<std::string> written;
    shellSavesInto(written);
    EXPECT_TRUE(bridge().toSaveXML(character->document_element()));
    // Replaces the working save function with one that fails, so that the flow already holds Nell
    // when the failure comes.
    shellSavesInto(written, false);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bridge().toSaveXML(*second));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(namesIn(bridge().currentXML()), (std::vector<std::string>{"Old", "Nell"}));
}

TEST_F(MobileDataTest, ANewFlowAppendsToTheListAsItThenStands)
{
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    std::vector<std::string> written;
    shellSavesInto(written);
    bridge().toSaveXML(character->document_element());
    // Makes the saved list the device list, as for a new flow. Nell now counts as saved before it,
    // and the next save is added behind her.
    bridge().setFromDeviceXML(bridge().currentXML());
    bridge().toSaveXML(second->document_element());
    EXPECT_EQ(namesIn(bridge().currentXML()), (std::vector<std::string>{"Old", "Nell", "Tam"}));
}

TEST_F(MobileDataTest, AnyNameSurvivesTheTripThroughTheWrittenList)
{
    // Holds the characters that XML must escape, the end mark of a CDATA section and a two-byte
    // UTF-8 letter.
    const std::string name = "A&B <C> \"D\" 'E' ]]> \xC3\xBC";
    pugi::xml_document typed;
    // The name is set on the node and not parsed from text, so it goes in without any escaping.
    typed.append_child("character").append_attribute("name") = name.c_str();
    std::vector<std::string> written;
    shellSavesInto(written);

    // No list was set in this test, so this also shows that a save starts a new list when there is
    // none.
    ASSERT_TRUE(bridge().toSaveXML(typed.document_element()));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(namesIn(parsed(written[0])), std::vector<std::string>{name});
}

TEST_F(MobileDataTest, SomethingThatIsNotACharacterIsRefusedAndChangesNothing)
{
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    const Document before = bridge().currentXML();
    std::vector<std::string> written;
    shellSavesInto(written);
    const Document notACharacter = parsed("<avatar name='X'/>");

    testing::internal::CaptureStderr();
    // Three things that are refused: an element with another name, a null node, and the item
    // inside a character.
    EXPECT_FALSE(bridge().toSaveXML(notACharacter->document_element()));
    EXPECT_FALSE(bridge().toSaveXML(pugi::xml_node()));
    EXPECT_FALSE(bridge().toSaveXML(character->document_element().first_child()));
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    EXPECT_EQ(bridge().currentXML(), before);
    // The refusal comes before the save function is called, so nothing reaches the device.
    EXPECT_TRUE(written.empty());
    EXPECT_NE(diagnostics.find("nothing saved"), std::string::npos);
}

TEST_F(MobileDataTest, TheShellsSettingsAreKept)
{
    const Document config = parsed("<data/>");
    bridge().setAppConfigXML(config);
    bridge().setAccelerometerSupported(true);
    // Compares pointers: the bridge hands back the document it was given, not a copy.
    EXPECT_EQ(MobileData::instance().appConfigXML(), config);
    EXPECT_TRUE(MobileData::instance().accelerometerSupported());
}

}  // namespace
}  // namespace qm
