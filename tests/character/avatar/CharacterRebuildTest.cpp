#include "AvatarFixture.h"

#include "character/CharacterXml.h"
#include "core/events/CarouselEvent.h"

namespace qm {
namespace {

// Rebuilds that tell the carousels what they place, on a loaded default body wearing a hair style. A carousel
// listener may give the avatar a new state while the build still reads the old one; the build still goes over
// the whole state it started from.
class CharacterRebuild : public AvatarFixture {
protected:
    void SetUp() override
    {
        AvatarFixture::SetUp();
        if (IsSkipped()) return;
        m_avatar->setDefaultBody();
        m_avatar->addCharacterItem("hair", "hair", 1, true);
        m_avatar->listenForAssetLoads();
        loadAllPictures();
    }

    // The state shown now, as a document that only the avatar holds.
    void holdStateAlone()
    {
        m_avatar->setCharacterData(CharacterXml::parse(CharacterXml::text(*m_avatar->characterData())));
    }

    // From now on every notice gives the avatar a new state, which lets go of the one before.
    void replaceStateOnEveryNotice()
    {
        m_harness->stage().addEventListener(CarouselEvent::SET_CAROUSEL_ITEM, m_listener, "replace",
                                            [this](Event& event) {
                                                m_noticed.insert(dynamic_cast<CarouselEvent&>(event).objectId());
                                                m_avatar->setCharacterData(CharacterXml::newCharacter(0));
                                            });
    }

    std::vector<std::uint8_t> shownPicture() const { return m_avatar->snapshot()->bitmapData()->encodePng(); }

    ListenerOwner m_listener;
    std::set<int> m_noticed;
};

TEST_F(CharacterRebuild, ARefreshThatTellsTheCarouselsDrawsTheStateItStartedFrom)
{
    const auto objects = objectsOf(m_avatar->characterData());
    m_avatar->refreshBitmap(false);
    const auto expected = shownPicture();
    holdStateAlone();
    replaceStateOnEveryNotice();

    m_avatar->refreshBitmap(false);

    EXPECT_EQ(m_noticed, objects);
    EXPECT_EQ(shownPicture(), expected);
}

TEST_F(CharacterRebuild, UndoDrawsTheRestoredStateWhileTheListenersReplaceIt)
{
    const auto objects = objectsOf(m_avatar->characterData());
    m_avatar->refreshBitmap(false);
    const auto expected = shownPicture();
    m_avatar->addCharacterItem("shirts", "shirts", 0, true);
    replaceStateOnEveryNotice();

    m_avatar->undo();

    EXPECT_EQ(m_noticed, objects);
    EXPECT_EQ(shownPicture(), expected);
}

TEST_F(CharacterRebuild, ARemovalThatTellsTheCarouselsTakesTheItemOffTheStateItStartedFrom)
{
    const auto objects = objectsOf(m_avatar->characterData());
    const int hair = objectIdOf("hair", "hair", 1);
    holdStateAlone();
    replaceStateOnEveryNotice();

    m_avatar->removeCharacterItem("hair", "hair", 1, false, false);

    EXPECT_EQ(m_noticed, objects);
    auto expected = objects;
    expected.erase(hair);
    EXPECT_EQ(objectsOf(m_avatar->characterData()), expected);
}

}  // namespace
}  // namespace qm
