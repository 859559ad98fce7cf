/*
 * Plays the device's side of the shell (shakes, hardware keys, the camera roll and the secure
 * store) and checks which events the shell sends on the stage in return. The tests start the shell
 * through the fixture, act on the fake services or send a stage event, and then read the fixture's
 * log of sent events. Two small fixtures take away the accelerometer or the camera roll's ability
 * to take pictures. For the back key, the tests pin down the order: an open login or dialog is
 * ended first, and starting over comes last.
 */
#include "dialogs/SaveToCameraRollScrim.h"
#include "platform/display/BitmapData.h"
#include "shell/ManualWebView.h"
#include "shell/ShellCameraRoll.h"
#include "shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

class ShellDeviceTest : public ShellFixture {
protected:
    // The default reading lies just above the limit of 1.75, so a plain shake() counts as one.
    void shake(const Acceleration& reading = {.x = 1.76}) { devices().accelerometer.play(reading); }
    void sendPicture()
    {
        SaveShareEvent picture(SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE,
                               {.bmpData = std::make_shared<BitmapData>(4, 4)});
        stage().dispatchEvent(picture);
    }
    // These are entries as the fixture's log writes them: the type alone, or the type, a space and
    // the message for an answer from the camera roll.
    const std::string SHAKE = CategoryEvent::ACCELEROMETER_UPDATE;
    const std::string BACK = CharacterEvent::START_OVER;
    const std::string SAVED = SaveShareEvent::CAMERAROLL_SAVE_COMPLETE + " " + ShellCameraRoll::SUCCESS;
    const std::string FAILED = SaveShareEvent::CAMERAROLL_SAVE_COMPLETE + " " + ShellCameraRoll::FAILURE;
    const std::string NOT_SUPPORTED = SaveShareEvent::CAMERAROLL_SAVE_COMPLETE + " " + ShellCameraRoll::NOT_SUPPORTED;
};

class ShellWithoutAccelerometerTest : public ShellFixture {
protected:
    ShellWithoutAccelerometerTest() : ShellFixture(false) {}
};

class ShellWithoutCameraRollTest : public ShellDeviceTest {
protected:
    // The base has already made services with a working camera roll. They are replaced here,
    // before start() hands them to a shell.
    ShellWithoutCameraRollTest() { m_devices = std::make_unique<FakeDeviceServices>(true, false); }
};

}  // namespace

TEST_F(ShellDeviceTest, OnlyMoreThanOnePointSevenFiveGReachesTheRandomiserAsAShake)
{
    start();
    // The first case has 1.75 on all three axes, about 3.03 taken together, and still counts as
    // none: each axis is measured by itself and must exceed the limit. The sign doesn't matter, as
    // -1.76 shows.
    const struct {
        Acceleration reading;
        int shakes;
    } cases[] = {
        {{.x = 1.75, .y = 1.75, .z = 1.75}, 0}, {{.x = 1.76}, 1}, {{.y = -1.76}, 1}, {{.x = 0.2, .z = 1.76}, 1}};
    for (const auto& c : cases) {
        m_sent.clear();
        shake(c.reading);
        EXPECT_EQ(sent(SHAKE), c.shakes) << c.reading.x << " " << c.reading.y << " " << c.reading.z;
        // Lets the pause after a shake run out; otherwise the next case's shake would be swallowed
        // by this one.
        m_harness.advance(2100);
    }
}

TEST_F(ShellDeviceTest, ShakesTwoSecondsApartCountTwiceAndCloserOnesOnce)
{
    start();
    const struct {
        double apartMs;
        int shakes;
    } cases[] = {{1900, 1}, {2100, 2}};
    // With 1900 ms between them the second shake falls within the two seconds and is dropped; with
    // 2100 ms it counts.
    for (const auto& c : cases) {
        m_sent.clear();
        shake();
        m_harness.advance(c.apartMs);
        shake();
        EXPECT_EQ(sent(SHAKE), c.shakes) << c.apartMs << " ms apart";
        m_harness.advance(2100);
    }
}

TEST_F(ShellWithoutAccelerometerTest, ADeviceWithoutAnAccelerometerSaysSoAndNeverShakes)
{
    start();
    EXPECT_FALSE(MobileData::instance().accelerometerSupported());
    EXPECT_FALSE(devices().accelerometer.isListenedTo());
    // A reading of 3 would be a shake on a device with an accelerometer.
    devices().accelerometer.play({.x = 3});
    EXPECT_EQ(sent(CategoryEvent::ACCELEROMETER_UPDATE), 0);
}

TEST_F(ShellDeviceTest, BackStartsOverEveryTimeAndNeverLetsTheSystemCloseTheApplication)
{
    start();
    const std::vector<std::string> screens = {CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR, CategoryEvent::RANDOM};
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back)) << "on the start screen";
    for (const std::string& screen : screens) {
        Event go(screen);
        stage().dispatchEvent(go);
        EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back)) << "after " << screen;
    }
    // One press on the start screen and one after each of the three screens make four.
    EXPECT_EQ(sent(BACK), 4);
}

TEST_F(ShellDeviceTest, BackFirstEndsAnOpenFacebookLoginAndOnlyThenStartsOver)
{
    std::vector<std::shared_ptr<ManualWebView>> views;
    // The manual views have to be in place before the shell runs, so that its login opens one of
    // them.
    ManualWebView::install(views);
    start();
    std::vector<std::string> answers;
    stage().addEventListener(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, m_listeners, "login", [&answers](Event& event) {
        answers.push_back(static_cast<SaveShareEvent&>(event).data().status.value_or(""));
    });
    SaveShareEvent login(SaveShareEvent::FACEBOOK_LOGIN_REQUEST);
    stage().dispatchEvent(login);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_EQ(answers, std::vector<std::string>{SaveShareData::CANCELLED});
    EXPECT_TRUE(views[0]->disposed);
    // The first press was used up by the login. It is still reported as handled, so the system
    // doesn't act on it either.
    EXPECT_EQ(sent(BACK), 0);
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_EQ(sent(BACK), 1);
}

TEST_F(ShellDeviceTest, BackClosesTheTopmostDialogFirstAndStartsOverOnlyWhenNoneIsShown)
{
    start();
    auto lower = std::make_shared<SaveToCameraRollScrim>();
    auto upper = std::make_shared<SaveToCameraRollScrim>();
    stage().addChild(lower);
    stage().addChild(upper);
    lower->show();
    upper->show();
    // The dialog added to the stage last lies on top, so it closes first. Each press closes one
    // dialog, and only the third finds none and starts over.
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_FALSE(upper->isShown());
    EXPECT_TRUE(lower->isShown());
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_FALSE(lower->isShown());
    EXPECT_EQ(sent(BACK), 0);
    EXPECT_TRUE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_EQ(sent(BACK), 1);
    stage().removeChild(upper.get());
    stage().removeChild(lower.get());
}

TEST_F(ShellDeviceTest, TheShellsFacebookClientWritesItsTokenToTheDevicesSecureStoreOnly)
{
    std::vector<std::shared_ptr<ManualWebView>> views;
    ManualWebView::install(views);
    start();
    SaveShareEvent login(SaveShareEvent::FACEBOOK_LOGIN_REQUEST);
    stage().dispatchEvent(login);
    ASSERT_EQ(views.size(), 1u);
    // Taken from the shipped configuration, so that the address is the one the client waits for,
    // whatever is set there.
    const std::string redirect =
        MobileData::instance().appConfigXML()->select_node("//facebook/redirectUri").node().text().get();
    views[0]->arrive(redirect + "#access_token=T0k3n&expires_in=3600");
    EXPECT_EQ(devices().secureStore.value(FacebookManagerAndroid::TOKEN_MEMBER), "?access_token=T0k3n");
    EXPECT_EQ(devices().secureStore.writes(), 1);
    EXPECT_FALSE(devices().saveFile.bytes().has_value()) << "nothing of it in the save file";
}

TEST_F(ShellDeviceTest, MenuAndSearchAreSwallowedAndDoNothingElse)
{
    start();
    for (const HardwareKey key : {HardwareKey::Menu, HardwareKey::Search}) {
        EXPECT_TRUE(devices().hardwareKeys.press(key));
    }
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(ShellDeviceTest, KeysBeforeTheShellIsReadyAreLeftToTheSystem)
{
    // The shell is on the stage but has had no frames, so it hasn't reached its running step.
    // False leaves the key to the system.
    start(false);
    EXPECT_FALSE(devices().hardwareKeys.press(HardwareKey::Back));
    EXPECT_EQ(sent(BACK), 0);
}

TEST_F(ShellDeviceTest, EachPictureGetsTheCameraRollsOwnAnswerInTheOrderItFinishes)
{
    start();
    sendPicture();
    sendPicture();
    ASSERT_EQ(devices().cameraRoll.pending(), 2);
    EXPECT_TRUE(m_sent.empty()) << "nothing before the camera roll answers";
    // The second picture is answered first, and as a failure. The log must therefore read failed,
    // then saved, with one picture kept.
    devices().cameraRoll.finish(1, false);
    devices().cameraRoll.finish(0, true);
    EXPECT_EQ(m_sent, (std::vector<std::string>{FAILED, SAVED}));
    EXPECT_EQ(devices().cameraRoll.saved().size(), 1u);
}

TEST_F(ShellDeviceTest, AnAnswerAfterTheShellHasGoneIsDropped)
{
    start();
    sendPicture();
    // Both steps are needed: the stage and m_shell each hold the shell. The request is still
    // pending in the fake camera roll, and the stage's log would show any answer that got through.
    stage().removeChild(m_shell.get());
    m_shell.reset();
    devices().cameraRoll.finish(0, true);
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(ShellWithoutCameraRollTest, ACameraRollThatTakesNoPicturesAnswersAtOnceWithoutARequest)
{
    start();
    sendPicture();
    EXPECT_EQ(m_sent, std::vector<std::string>{NOT_SUPPORTED});
    // The shell has to ask whether pictures can be taken before it makes a request, so the count
    // stays at 0.
    EXPECT_EQ(devices().cameraRoll.requests(), 0);
}

}  // namespace qm
