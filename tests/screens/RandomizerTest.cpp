/*
 * Plays the random-avatar screen through its slide-out, dressing and slide-in on the harness
 * clock, and reads back the avatar's place, its XML, the busy overlay and the events sent on the
 * stage. A test calls arrive() first and then moves time on by hand. In the web environments
 * picture requests stay open until deliverPictures() answers them, so the order is advance past
 * the slide-out, deliver, advance past the slide-in. The suites share one fixture and differ in
 * the environments they run in and in the accelerometer flag.
 */
#include "character/CharacterXml.h"
#include "core/device/MobileData.h"
#include "screens/Randomizer.h"
#include "screens/ScreenFixture.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// Pictures of a new dressing are answered after this wait. Answering sooner would find no request
// of that dressing open, and the avatar would stay off stage.
constexpr double SLIDE_OUT_MS = 800;
// The slide-in's delay and its slide.
constexpr double SLIDE_IN_MS = 900;

class RandomizerTest : public ScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The flag is written before the screen is made, since the sub-header tests look at the screen
    // without any further setup. It is written for false too, because MobileData is a shared
    // instance and could still hold another test's value.
    explicit RandomizerTest(bool accelerometer = false) : ScreenFixture(GetParam())
    {
        MobileData::instance().setAccelerometerSupported(accelerometer);
        m_screen = addToStage(std::make_shared<Randomizer>());
    }

    bool onDevice() const { return GetParam() == Model::MOBILE_APP; }
    // The screen has arrived: active, randomising, as the screen controller runs it.
    void arrive()
    {
        m_screen->activate();
        m_screen->randomize();
    }
    // One randomisation to its end, the pictures answered when they are asked for.
    void completeCycle()
    {
        // The order matters on the web: deliverPictures() answers just the requests open at that
        // moment. It also runs one frame itself, so the slide-in gets its 900 ms, that frame and
        // 100 ms to spare.
        harness().advance(SLIDE_OUT_MS);
        deliverPictures();
        harness().advance(SLIDE_IN_MS + 100);
    }
    void shake()
    {
        // The notice goes out on the stage, not to the screen directly, so whether it randomises
        // depends on the screen listening at that moment.
        CategoryEvent shakeNotice(CategoryEvent::ACCELEROMETER_UPDATE);
        send(shakeNotice);
    }
    void press(const std::string& name) { harness().click(*m_screen->button(name)); }
    double centre() { return stage().stageWidth() / 2.0; }
    const Character& avatar() const { return *m_screen->avatar(); }
    // Serialised to text so that two dressings can be compared by content, whichever document they
    // live in.
    std::string avatarXml() const { return CharacterXml::text(CharacterXml::characterOf(*avatar().characterData())); }
    std::string keptXml() const { return CharacterXml::text(m_screen->keptXML().element()); }
    bool overlayCovers() const { return m_screen->busyOverlay()->visible(); }

    std::shared_ptr<Randomizer> m_screen;
};

}  // namespace

TEST_P(RandomizerTest, ACycleSlidesOutDressesAndSlidesInAtTheCentreUnderTheBusyOverlay)
{
    arrive();
    // No time has passed since arrive(), so the overlay must cover the screen and its bar must
    // play at once.
    EXPECT_TRUE(overlayCovers());
    EXPECT_TRUE(m_screen->busyOverlay()->busyBar()->isPlaying());
    completeCycle();
    EXPECT_TRUE(avatar().visible());
    EXPECT_EQ(avatar().x(), centre());
    EXPECT_FALSE(overlayCovers());
    EXPECT_FALSE(m_screen->busyOverlay()->busyBar()->isPlaying());
    EXPECT_EQ(keptXml(), avatarXml());
    EXPECT_EQ(avatar().id(), Randomizer::AVATAR_ID);
    savePng("randomizer-" + GetParam() + ".png");
}

// On the web pictures come later; on the device they come at once and no dressing waits.
namespace {
// A suite name of its own lets these tests be instantiated with the web environments alone. The
// tests declared on RandomizerTest are not run again through it.
class RandomizerWebTest : public RandomizerTest {};
}  // namespace

TEST_P(RandomizerWebTest, TheAvatarWaitsOffStageUntilItsPicturesCome)
{
    arrive();
    harness().advance(SLIDE_OUT_MS);
    // 3000 ms is far more than the 900 ms slide-in, so an avatar that did not wait for its
    // pictures would stand at the centre by now. The negative x shows it still out on the left.
    harness().advance(3000);
    EXPECT_LT(avatar().x(), 0);
    EXPECT_TRUE(overlayCovers());
    deliverPictures();
    harness().advance(SLIDE_IN_MS);
    EXPECT_EQ(avatar().x(), centre());
}

TEST_P(RandomizerTest, FailingPicturesStillBringTheAvatarIn)
{
    arrive();
    harness().advance(SLIDE_OUT_MS);
    // A failed reply has to count as an answer too, otherwise the avatar would wait off stage and
    // the overlay would stay up.
    deliverPictures(404);
    harness().advance(SLIDE_IN_MS + 300);
    EXPECT_EQ(avatar().x(), centre());
    EXPECT_FALSE(overlayCovers());
}

TEST_P(RandomizerWebTest, AStaleDressingThatLoadsLateNeverSlidesInOverANewerOne)
{
    arrive();
    harness().advance(SLIDE_OUT_MS);
    // The data already describes the new dressing although its pictures are still open. The
    // builder's random source is seeded, so the comparison with the second dressing gives the same
    // result in every run.
    const std::string first = avatarXml();
    shake();
    harness().advance(100);
    // The first dressing's pictures arrive while the second slide-out runs.
    deliverPictures();
    harness().advance(200);
    // A slide-in comes from the right, so any x beyond the centre would mean the first dressing
    // had started one. About 300 ms of the second slide-out have run here, well short of its 800.
    EXPECT_FALSE(avatar().x() > centre()) << "the stale dressing slid in";
    // A full slide-out on top of the 300 ms already gone, so the second dressing has asked for its
    // pictures before they are answered.
    harness().advance(SLIDE_OUT_MS);
    deliverPictures();
    harness().advance(SLIDE_IN_MS);
    EXPECT_EQ(avatar().x(), centre());
    EXPECT_EQ(keptXml(), avatarXml());
    EXPECT_NE(avatarXml(), first);
}

TEST_P(RandomizerTest, ANewRandomisationDuringTheSlideInDelayTakesOverTheAvatar)
{
    arrive();
    harness().advance(SLIDE_OUT_MS);
    deliverPictures();
    // deliverPictures() moved time by a single frame, so the shake falls into the delay before the
    // slide-in moves the avatar. If that slide-in stayed scheduled, the avatar would be back on
    // the stage 800 ms later.
    shake();
    harness().advance(SLIDE_OUT_MS);
    // Off the stage: out on the left, or (pictures at once) on the right about to come in.
    EXPECT_TRUE(avatar().x() < 0 || avatar().x() > stage().stageWidth()) << "the slide-in came back after its delay";
    deliverPictures();
    harness().advance(SLIDE_IN_MS);
    EXPECT_EQ(avatar().x(), centre());
}

namespace {
// What the avatar shows at the end of one frame.
struct AvatarFrame {
    bool onStage = false;
    BitmapPtr picture;
    Rectangle bounds;
};
}  // namespace

// Its first dressing, frame by frame: on the web the pictures come several frames after they were asked for, so
// the avatar is drawn without them first. Whenever the stage shows it, it shows its finished picture, and it
// stands wholly right of the stage until its slide begins.
TEST_P(RandomizerTest, TheAvatarOnlyEverShowsItsFinishedPictureAndEntersFromWhollyRightOfTheStage)
{
    const Rectangle whole{0, 0, static_cast<double>(stage().stageWidth()), static_cast<double>(stage().stageHeight())};
    std::vector<AvatarFrame> frames;
    const auto record = [&] {
        const Rectangle bounds = avatar().getBounds(nullptr);
        // Strict comparisons: an avatar whose left edge lies exactly on the stage's right edge
        // counts as off the stage.
        const bool overlaps = bounds.right() > whole.left() && bounds.left() < whole.right() &&
                              bounds.bottom() > whole.top() && bounds.top() < whole.bottom();
        frames.push_back({avatar().visible() && overlaps, avatar().snapshot(), bounds});
    };
    arrive();
    harness().advance(SLIDE_OUT_MS);
    // On the web these three frames run with the requests still open, which is when an unfinished
    // picture could show.
    for (int frame = 0; frame < 3; ++frame) {
        harness().advanceFrames(1);
        record();
    }
    deliverPictures();
    // deliverPictures() has run a frame of its own, which would otherwise go unrecorded.
    record();
    // The cast drops a part frame and the 2 makes up for it: with 40 ms frames, 900 / 40 = 22.5
    // becomes 22, then 24.
    const int slideFrames = static_cast<int>(SLIDE_IN_MS / Clock::FRAME_MS) + 2;
    for (int frame = 0; frame < slideFrames; ++frame) {
        harness().advanceFrames(1);
        record();
        if (frame == slideFrames / 2) savePng("randomizer-sliding-in-" + GetParam() + ".png");
    }
    // Fatal, because the snapshot taken next is the reference for the recorded frames and means
    // nothing unless the avatar has arrived.
    ASSERT_EQ(avatar().x(), centre());
    const BitmapPtr finished = avatar().snapshot();
    bool moving = false;
    double lastX = frames.front().bounds.x;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const AvatarFrame& shown = frames[i];
        // Set by the first drop of the left edge and kept from then on: edges of 1000, 1000, 960
        // set it at the third frame. A jump from the left side to the right raises the value and
        // does not count as sliding.
        moving = moving || shown.bounds.x < lastX;
        lastX = shown.bounds.x;
        if (!shown.onStage) continue;
        EXPECT_EQ(shown.picture, finished) << "frame " << i << " shows a picture drawn before its pictures came";
        EXPECT_TRUE(moving) << "frame " << i << " shows the avatar on the stage before its slide began, its left edge at "
                            << shown.bounds.x;
    }
}

TEST_P(RandomizerTest, TheOverlayTakesThePointerFromThePressOnSoADoubleClickDoesNothingMore)
{
    arrive();
    completeCycle();
    press(Randomizer::RANDOM_BUTTON);
    // The clicks come 50 ms after the first press, while the new cycle has hardly begun. Without
    // the overlay they would send an edit or a close.
    harness().advance(50);
    press(Randomizer::EDIT_BUTTON);
    press(Randomizer::CLOSE_BUTTON);
    EXPECT_TRUE(sent().empty());
}

TEST_P(RandomizerTest, HidingDuringTheShowDelayKeepsTheOverlayHidden)
{
    const auto& overlay = m_screen->busyOverlay();
    overlay->show();
    harness().advance(50);
    overlay->hide();
    // Long enough for a show still pending from before hide() to come through and fail the test.
    harness().advance(1000);
    EXPECT_FALSE(overlay->visible());
    EXPECT_FALSE(overlay->busyBar()->isPlaying());
}

TEST_P(RandomizerTest, EditAndSaveHandOverTheAvatarWithTheirPagesAndTheFlowsBase)
{
    for (const auto& [name, category] : {std::pair{Randomizer::EDIT_BUTTON, Randomizer::EDIT_CATEGORY},
                                         std::pair{Randomizer::SAVE_BUTTON, Randomizer::SAVE_CATEGORY}}) {
        // The second pass uses the same screen, which the first left by Edit, so the log is
        // emptied and arrive() activates it again.
        clearSent();
        // A new document in each pass, so a base kept from the first pass would not match in the
        // second.
        const auto list = savedList("<characters><character name='A' bodytype='0'/></characters>");
        MobileData::instance().setCurrentXML(list);
        Model::instance().setCurrentXML(list);
        arrive();
        completeCycle();
        press(name);
        EXPECT_EQ(sent(), (std::vector<std::string>{EditCharacterEvent::BEGIN_EDITING + " " + std::to_string(category) +
                                                    " body " + std::to_string(avatar().bodyTypeId())}));
        EXPECT_EQ(CharacterXml::text(handedOver().element()), avatarXml());
        EXPECT_EQ(onDevice() ? MobileData::instance().fromDeviceXML() : Model::instance().fromWebXML(), list);
    }
}

TEST_P(RandomizerTest, TheHandedOverXmlIsACopyOfItsOwn)
{
    arrive();
    completeCycle();
    press(Randomizer::EDIT_BUTTON);
    const SharedXml first = handedOver();
    // root() is compared by node identity, not by content, so equal XML in the same document would
    // fail here.
    EXPECT_NE(first.element().root(), CharacterXml::characterOf(*avatar().characterData()).root());
    EXPECT_NE(first.element().root(), m_screen->keptXML().element().root());
    // A name given to the avatar later stays out of what was handed over.
    m_screen->avatar()->save("Renamed");
    EXPECT_STREQ(first.element().attribute("name").value(), "");
}

TEST_P(RandomizerTest, NothingIsHandedOverBeforeTheFirstRandomAvatar)
{
    Model::instance().setCurrentXML(savedList("<characters/>"));
    m_screen->activate();
    // Taken away by hand so that the clicks reach the buttons. With the overlay up they could be
    // swallowed, and the test would pass without asking the buttons anything.
    m_screen->busyOverlay()->setVisible(false);
    press(Randomizer::EDIT_BUTTON);
    press(Randomizer::SAVE_BUTTON);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(Model::instance().fromWebXML(), nullptr);
}

TEST_P(RandomizerTest, LeavingByEditStopsShakesAndLeavesCloseAndSecondClicksWithoutEffect)
{
    arrive();
    completeCycle();
    press(Randomizer::EDIT_BUTTON);
    press(Randomizer::EDIT_BUTTON);
    press(Randomizer::CLOSE_BUTTON);
    const std::string shown = avatarXml();
    shake();
    // 900 ms is past the slide-out, when a randomisation started by the shake would have dressed
    // the avatar anew.
    harness().advance(SLIDE_OUT_MS + 100);
    EXPECT_EQ(avatarXml(), shown);
    EXPECT_FALSE(m_screen->isActive());
    EXPECT_EQ(sent().size(), 1u);
}

TEST_P(RandomizerTest, CloseReturnsToTheStartOnce)
{
    arrive();
    completeCycle();
    press(Randomizer::CLOSE_BUTTON);
    press(Randomizer::CLOSE_BUTTON);
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::RANDOM_COMPLETE}));
}

TEST_P(RandomizerTest, ShakesRandomiseOnlyWhileActiveHoweverOftenItWasActivated)
{
    arrive();
    completeCycle();
    // Activated a second time on purpose: if each activation added a listener, the single
    // deactivate() would leave one behind and the shake would still randomise.
    m_screen->activate();
    m_screen->deactivate();
    const std::string shown = avatarXml();
    shake();
    harness().advance(SLIDE_OUT_MS + 100);
    EXPECT_EQ(avatarXml(), shown);
    EXPECT_EQ(avatar().x(), centre());
}

TEST_P(RandomizerTest, WithoutAnAccelerometerThereIsNoSubHeader)
{
    EXPECT_EQ(m_screen->subHeader(), nullptr);
    EXPECT_NE(m_screen->header(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Web, RandomizerWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));
INSTANTIATE_TEST_SUITE_P(Environments, RandomizerTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm

namespace qm {

namespace {

// Passes true down, so the flag is set before the screen is made; RandomizerTest by itself runs
// with false.
class RandomizerShakeTest : public RandomizerTest {
protected:
    RandomizerShakeTest() : RandomizerTest(true) {}
};

}  // namespace

TEST_P(RandomizerShakeTest, WithAnAccelerometerTheSubHeaderSitsUnderTheHeaderAndAShakeRandomises)
{
    const auto& header = m_screen->header();
    const auto& subHeader = m_screen->subHeader();
    ASSERT_NE(subHeader, nullptr);
    EXPECT_EQ(subHeader->y(), header->y() + header->textHeight() - Randomizer::SUB_HEADER_OVERLAP);
    EXPECT_NEAR(subHeader->x() + subHeader->width() / 2, centre(), 0.5);
    arrive();
    completeCycle();
    const std::string first = avatarXml();
    shake();
    // Still inside the slide-out, so the picture saved shows the busy state. completeCycle() then
    // adds its full times on top, which leaves the cycle more than enough to end.
    harness().advance(500);
    savePng("randomizer-busy-" + GetParam() + ".png");
    completeCycle();
    EXPECT_NE(avatarXml(), first);
    EXPECT_EQ(avatar().x(), centre());
}

INSTANTIATE_TEST_SUITE_P(Device, RandomizerShakeTest, ::testing::Values(Model::MOBILE_APP));

}  // namespace qm
