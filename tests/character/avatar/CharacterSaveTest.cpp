/*
 * Saves an avatar under various typed names and reads the outcome from the
 * SAVE_REQUEST_XML_COMPLETE replies that SetUp collects from the stage. Each test then looks at
 * two documents, the one in the reply and the avatar's own state, to show that they agree at the
 * moment of saving and part afterwards.
 */
#include "AvatarFixture.h"

#include "character/CharacterXml.h"
#include "core/events/SaveShareEvent.h"

#include <optional>

namespace qm {
namespace {

class CharacterSave : public AvatarFixture {
protected:
    void SetUp() override
    {
        AvatarFixture::SetUp();
        if (IsSkipped()) return;
        m_harness->stage().addEventListener(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, m_owner, "reply",
                                            [this](Event& event) {
                                                m_replies.push_back(dynamic_cast<SaveShareEvent&>(event).data());
                                            });
        m_avatar->setDefaultBody();
    }

    static std::string nameOf(const pugi::xml_node& xml)
    {
        return CharacterXml::characterOf(xml).attribute("name").value();
    }

    ListenerOwner m_owner;
    std::vector<SaveShareData> m_replies;
};

TEST_F(CharacterSave, TheNameLosesTheCharactersThatCouldBreakTheSavedList)
{
    // Percent signs, angle brackets, double quotes and ampersands are dropped, while slashes and
    // blanks stay. Taking the & out of "Tom" & Jerry therefore leaves two blanks in a row.
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Ada", "Ada"},
        {"50% cooler", "50 cooler"},
        {"<b>\"Tom\" & Jerry</b>", "bTom  Jerry/b"},
        {"  two  blanks  ", "  two  blanks  "},
        {"%%%", ""},
        {"", ""},
        {"Zoë", "Zoë"},
    };
    for (const auto& row : cases) {
        // Emptied for each row, so a size of one proves that this save sent exactly one reply.
        m_replies.clear();
        m_avatar->save(row.typed);
        ASSERT_EQ(m_replies.size(), 1u) << row.typed;
        EXPECT_EQ(nameOf(m_replies.front().xmlData.element()), row.kept) << row.typed;
        EXPECT_EQ(nameOf(*m_avatar->characterData()), row.kept) << "the avatar keeps the name too";
    }
}

TEST_F(CharacterSave, TheReplyIsACopyOfTheWholeStateThatLaterChangesDoNotReach)
{
    m_avatar->addCharacterItem("hair", "hair", 1, true);
    m_avatar->save("first");
    ASSERT_EQ(m_replies.size(), 1u);
    const SharedXml stored = m_replies.front().xmlData;
    EXPECT_EQ(CharacterXml::text(stored.element()), CharacterXml::text(*m_avatar->characterData()));

    m_avatar->save("second");
    m_avatar->addCharacterItem("shirts", "shirts", 0, true);
    EXPECT_EQ(nameOf(stored.element()), "first");
    // Five is the four objects of the default body plus the hair; had the shirt reached the stored
    // copy there would be six.
    EXPECT_EQ(objectsOf(CharacterXml::parse(CharacterXml::text(stored.element()))).size(), 5u);
}

}  // namespace
}  // namespace qm
