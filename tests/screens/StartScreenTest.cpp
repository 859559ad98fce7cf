/*
 * Checks the start screen's layout and what its three buttons send, in the web and device
 * environments. The fixture's log turns events on the stage into strings, so a test presses a
 * button and compares the log, then looks at which saved list became the base of the flow. Web and
 * device runs part at the gallery, where the web asks for a sign-in first. Once a flow has begun,
 * further presses are ignored until an event brings the screen back.
 */
#include "core/device/MobileData.h"
#include "core/events/CharacterEvent.h"
#include "screens/ScreenFixture.h"
#include "screens/StartScreen.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// Strict comparisons, so boxes that merely touch do not overlap: one from 0 to 100 and one
// starting at 100 give 100 < 100, which is false. Both objects must be on the stage, as the bounds
// are taken in its coordinates.
bool overlap(const DisplayObject& a, const DisplayObject& b)
{
    const Rectangle r = a.getBounds(a.stage());
    const Rectangle s = b.getBounds(b.stage());
    return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height && s.y < r.y + r.height;
}

class StartScreenTest : public ScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    StartScreenTest() : ScreenFixture(GetParam())
    {
        m_screen = addToStage(std::make_shared<StartScreen>());
        m_screen->init();
    }

    bool onFlagShip() const { return GetParam() == Model::FLAG_SHIP; }
    void press(const BasicBtnPtr& button) { harness().click(*button); }

    std::shared_ptr<StartScreen> m_screen;
};

}  // namespace

TEST_P(StartScreenTest, TheThreeButtonsAreOneWidthCentredAndStackedTwoPixelsApart)
{
    // Null in the first round, since the top button has nothing above it to keep a distance from.
    // After the loop it points at the lowest button, which must still end on the stage.
    const BasicBtn* above = nullptr;
    for (const auto& button : {m_screen->newAvatarButton(), m_screen->randomizerButton(), m_screen->galleryButton()}) {
        EXPECT_EQ(button->width(), m_screen->newAvatarButton()->width());
        EXPECT_NEAR(button->x() + button->width() / 2, stage().stageWidth() / 2.0, 0.5);
        if (above) {
            EXPECT_EQ(button->y(), above->y() + above->height() + StartScreen::BUTTON_GAP);
        }
        above = button.get();
    }
    EXPECT_LE(above->y() + above->height(), stage().stageHeight());
    EXPECT_FALSE(m_screen->newAvatarButton()->btnTitle().empty());
}

TEST_P(StartScreenTest, NothingCoversTheButtons)
{
    std::vector<const DisplayObject*> others = {m_screen->keyArt().get()};
    // Picked by environment because the other pointer is null there, and the loop below
    // dereferences them.
    if (onFlagShip()) {
        others.push_back(m_screen->centerFigure().get());
    } else {
        others.push_back(m_screen->callToAction().get());
    }
    for (const auto& button : {m_screen->newAvatarButton(), m_screen->randomizerButton(), m_screen->galleryButton()})
        for (const DisplayObject* other : others) EXPECT_FALSE(overlap(*button, *other)) << other->name();
    savePng("start-screen-" + GetParam() + ".png");
}

TEST_P(StartScreenTest, TheCentreFigureAndSamplesBelongToTheBigScreenAndTheGroupPictureToTheOthers)
{
    // Called in every environment, so the null sample outside the big layout shows that the call
    // itself makes none there, not that nobody asked.
    m_screen->setupChars();
    EXPECT_EQ(m_screen->centerFigure() != nullptr, onFlagShip());
    EXPECT_EQ(m_screen->samples()[0] != nullptr, onFlagShip());
    EXPECT_EQ(m_screen->groupPicture() != nullptr, !onFlagShip());
    EXPECT_EQ(m_screen->callToAction() != nullptr, !onFlagShip());
    if (!onFlagShip()) {
        EXPECT_NEAR(m_screen->groupPicture()->width(), stage().stageWidth(), 0.5);
        EXPECT_EQ(m_screen->groupPicture()->y(), m_screen->keyArt()->y());
        EXPECT_FALSE(overlap(*m_screen->groupPicture(), *m_screen->newAvatarButton()));
    }
}

TEST_P(StartScreenTest, NewAvatarCopiesTheSavedListAsTheFlowsBaseThenBegins)
{
    const auto list = savedList("<characters><character name='A' bodytype='0'/></characters>");
    // Both stores get the list, so the check further down depends on which base the button fills
    // and not on which store had content.
    MobileData::instance().setCurrentXML(list);
    Model::instance().setCurrentXML(list);
    press(m_screen->newAvatarButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CharacterEvent::BEGIN}));
    const auto& base = GetParam() == Model::MOBILE_APP ? MobileData::instance().fromDeviceXML()
                                                        : Model::instance().fromWebXML();
    EXPECT_EQ(base, list);
}

TEST_P(StartScreenTest, TheRandomiserButtonCopiesNothing)
{
    const auto list = savedList("<characters><character name='A' bodytype='0'/></characters>");
    MobileData::instance().setCurrentXML(list);
    Model::instance().setCurrentXML(list);
    press(m_screen->randomizerButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::RANDOM + " -1"}));
    // Both bases must stay empty although both stores hold a list, so a copy made on either side
    // would show.
    EXPECT_EQ(MobileData::instance().fromDeviceXML(), nullptr);
    EXPECT_EQ(Model::instance().fromWebXML(), nullptr);
}

TEST_P(StartScreenTest, ADoubleClickOrASecondButtonStartsOneFlowUntilTheScreenIsBack)
{
    press(m_screen->newAvatarButton());
    // The second press comes 100 ms after the first and the third 300 ms after that, so the block
    // has to outlast a quick double click and hold for other buttons too.
    harness().advance(100);
    press(m_screen->newAvatarButton());
    harness().advance(300);
    press(m_screen->randomizerButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CharacterEvent::BEGIN}));
    // The first round leaves a new flow running, so the second event has to release the screen
    // again by itself.
    for (const auto& back : {CharacterEvent::START_OVER, CategoryEvent::RANDOM_COMPLETE}) {
        Event backAtStart(back);
        send(backAtStart);
        // RANDOM_COMPLETE is one of the events the log records, so the test's own notice has to be
        // removed before the buttons are judged.
        clearSent();
        press(m_screen->randomizerButton());
        press(m_screen->randomizerButton());
        EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::RANDOM + " -1"})) << back;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, StartScreenTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm

namespace qm {

namespace {

// Separate suite name for the tests that need the web's sign-in; it is instantiated without the
// device environment.
class StartScreenWebTest : public StartScreenTest {};

}  // namespace

TEST_P(StartScreenWebTest, TheGalleryOpensAtOnceForASignedInUser)
{
    Model::instance().setLoggedIn(true);
    press(m_screen->galleryButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::EDIT_AVATAR + " 0"}));
    EXPECT_EQ(login().openings, 0);
}

// Opening the dialog must not count as starting a flow. If it did, the press on the randomiser
// would be ignored, as a second button is after a flow has begun.
TEST_P(StartScreenWebTest, ASignedOutUserSignsInFirstAndClosingTheDialogLeavesTheScreenAsItWas)
{
    press(m_screen->galleryButton());
    EXPECT_EQ(login().openings, 1);
    EXPECT_TRUE(sent().empty());
    // Closed without signing in: the screen still starts any flow.
    login().pending = {};
    press(m_screen->randomizerButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::RANDOM + " -1"}));
}

TEST_P(StartScreenWebTest, TheGalleryOpensOnlyAfterASuccessfulSignIn)
{
    press(m_screen->galleryButton());
    EXPECT_TRUE(sent().empty());
    // The event is expected right after signIn(), with no time advanced and no second press on the
    // gallery button.
    login().signIn();
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::EDIT_AVATAR + " 0"}));
    // On the web the gallery opens without copying a base, unlike on the device.
    EXPECT_EQ(Model::instance().fromWebXML(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Web, StartScreenWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

namespace {

// Runs in the device environment alone, where the gallery needs no sign-in and its event carries
// -1 instead of the web's 0.
class StartScreenDeviceTest : public StartScreenTest {};

}  // namespace

TEST_P(StartScreenDeviceTest, TheGalleryCopiesTheDeviceListAndOpensWithoutSigningIn)
{
    const auto list = savedList("<characters><character name='A' bodytype='1'/></characters>");
    // Just the device store is filled, so the base found below can have come from nowhere else.
    MobileData::instance().setCurrentXML(list);
    press(m_screen->galleryButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::EDIT_AVATAR + " -1"}));
    EXPECT_EQ(MobileData::instance().fromDeviceXML(), list);
    EXPECT_EQ(login().openings, 0);
}

INSTANTIATE_TEST_SUITE_P(Device, StartScreenDeviceTest, ::testing::Values(Model::MOBILE_APP));

}  // namespace qm
