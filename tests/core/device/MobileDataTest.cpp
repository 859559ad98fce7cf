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

Document parsed(const std::string& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(document->load_string(text.c_str())) << text;
    return document;
}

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
    void SetUp() override { StageHarnessResets::runAll(); }
    void TearDown() override { StageHarnessResets::runAll(); }

    MobileData& bridge() const { return MobileData::instance(); }
    // The shell at start: the device list is both lists.
    void shellStartsWith(const std::string& savedList) const
    {
        const Document list = parsed(savedList);
        bridge().setFromDeviceXML(list);
        bridge().setCurrentXML(list);
    }
    // The shell's save function: keeps the text of each list it is asked to write.
    void shellSavesInto(std::vector<std::string>& written, bool result = true) const
    {
        bridge().setDeviceSaveFunction([&written, result] {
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

TEST_F(MobileDataTest, WithoutASaveFunctionTheListIsBuiltAndTheSaveFails)
{
    EXPECT_FALSE(bridge().toSaveXML(character->document_element()));
    EXPECT_EQ(namesIn(bridge().currentXML()), std::vector<std::string>{"Nell"});
    EXPECT_EQ(SavedList::text(*bridge().currentXML()),
              R"(<characters><character name="Nell" bodyType="0"><item id="1040"/></character></characters>)");
}

TEST_F(MobileDataTest, TheSaveFunctionWritesTheNewListAndItsResultIsTheAnswer)
{
    for (const bool result : {true, false}) {
        StageHarnessResets::runAll();
        std::vector<std::string> written;
        shellStartsWith(R"(<characters><character name="Old"/></characters>)");
        shellSavesInto(written, result);

        EXPECT_EQ(bridge().toSaveXML(character->document_element()), result);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0], R"(<characters><character name="Old"/><character name="Nell" bodyType="0">)"
                              R"(<item id="1040"/></character></characters>)");
    }
}

TEST_F(MobileDataTest, SavingTwiceInOneFlowReplacesTheFirstSave)
{
    std::vector<std::string> written;
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    const Document base = bridge().fromDeviceXML();
    shellSavesInto(written);

    EXPECT_TRUE(bridge().toSaveXML(character->document_element()));
    EXPECT_TRUE(bridge().toSaveXML(*second));

    EXPECT_EQ(namesIn(bridge().currentXML()), (std::vector<std::string>{"Old", "Tam"}));
    EXPECT_EQ(bridge().fromDeviceXML(), base);
    EXPECT_EQ(namesIn(base), std::vector<std::string>{"Old"}) << "the shared start list is not changed in place";
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(MobileDataTest, ANewFlowAppendsToTheListAsItThenStands)
{
    shellStartsWith(R"(<characters><character name="Old"/></characters>)");
    bridge().toSaveXML(character->document_element());
    bridge().setFromDeviceXML(bridge().currentXML());
    bridge().toSaveXML(second->document_element());
    EXPECT_EQ(namesIn(bridge().currentXML()), (std::vector<std::string>{"Old", "Nell", "Tam"}));
}

TEST_F(MobileDataTest, AnyNameSurvivesTheTripThroughTheWrittenList)
{
    const std::string name = "A&B <C> \"D\" 'E' ]]> \xC3\xBC";
    pugi::xml_document typed;
    typed.append_child("character").append_attribute("name") = name.c_str();
    std::vector<std::string> written;
    shellSavesInto(written);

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
    EXPECT_FALSE(bridge().toSaveXML(notACharacter->document_element()));
    EXPECT_FALSE(bridge().toSaveXML(pugi::xml_node()));
    EXPECT_FALSE(bridge().toSaveXML(character->document_element().first_child()));
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    EXPECT_EQ(bridge().currentXML(), before);
    EXPECT_TRUE(written.empty());
    EXPECT_NE(diagnostics.find("nothing saved"), std::string::npos);
}

TEST_F(MobileDataTest, TheShellsSettingsAreKept)
{
    const Document config = parsed("<data/>");
    bridge().setAppConfigXML(config);
    bridge().setAccelerometerSupported(true);
    EXPECT_EQ(MobileData::instance().appConfigXML(), config);
    EXPECT_TRUE(MobileData::instance().accelerometerSupported());
}

}  // namespace
}  // namespace qm
