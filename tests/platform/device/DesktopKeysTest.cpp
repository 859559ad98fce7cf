/*
 * Sends made-up key and mouse events to a window and checks which ones the desktop key and shake
 * classes take and which the window still gets. Neither class is told about the window: events
 * sent through QCoreApplication reach them first, and CountingWindow counts what is let through.
 * The listener's return value decides, with true keeping the key from the window.
 */
#include "platform/device/DesktopAccelerometer.h"
#include "platform/device/DesktopHardwareKeys.h"
#include "platform/device/ShakeDetector.h"
#include "platform/time/Clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace qm {

namespace {

// A window of the program that counts the keys and clicks that reach it.
class CountingWindow : public QWindow {
public:
    int keys = 0;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class DesktopKeysTest : public ::testing::Test {
protected:
    DesktopKeysTest() { Clock::reset(); }
    ~DesktopKeysTest() override { Clock::reset(); }

    void key(int code, bool autoRepeat = false)
    {
        // sendEvent delivers before it returns, so the tests can read their counters straight
        // after the call.
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&m_window, &event);
    }
    void mouse(Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &event);
    }

    CountingWindow m_window;
};

}  // namespace

TEST_F(DesktopKeysTest, EscapeTheBackKeyAndTheBackMouseButtonAreBackMenuAndSearchTheirOwn)
{
    DesktopHardwareKeys keys;
    // Filled by the listener in order, so the test shows both the mapping and that one press is
    // reported once.
    std::vector<HardwareKey> heard;
    keys.setListener([&heard](HardwareKey key) {
        heard.push_back(key);
        return true;
    });
    key(Qt::Key_Escape);
    key(Qt::Key_Back);
    mouse(Qt::BackButton);
    key(Qt::Key_Menu);
    key(Qt::Key_Search);
    EXPECT_EQ(heard, (std::vector<HardwareKey>{HardwareKey::Back, HardwareKey::Back, HardwareKey::Back,
                                               HardwareKey::Menu, HardwareKey::Search}));
    EXPECT_EQ(m_window.keys, 0) << "cancelled keys do not reach the window";
    EXPECT_EQ(m_window.clicks, 0);
}

TEST_F(DesktopKeysTest, OtherKeysAndButtonsAndKeysNotCancelledReachTheWindow)
{
    DesktopHardwareKeys keys;
    int heard = 0;
    keys.setListener([&heard](HardwareKey key) {
        ++heard;
        // Cancels everything but Search, so Search is both heard and passed on.
        return key != HardwareKey::Search;
    });
    key(Qt::Key_A);
    key(Qt::Key_Return);
    mouse(Qt::LeftButton);
    key(Qt::Key_Search);
    EXPECT_EQ(heard, 1);
    // A, Return and Search: the first two never reach the listener, and the third is not cancelled
    // by it.
    EXPECT_EQ(m_window.keys, 3);
    EXPECT_EQ(m_window.clicks, 1);
}

TEST_F(DesktopKeysTest, WithoutAListenerEveryKeyGoesThrough)
{
    DesktopHardwareKeys keys;
    key(Qt::Key_Escape);
    EXPECT_EQ(m_window.keys, 1);
}

TEST_F(DesktopKeysTest, TheShakeKeyPlaysOneShakeOnAnyDesktop)
{
    DesktopAccelerometer accelerometer;
    EXPECT_TRUE(accelerometer.isSupported());
    int shakes = 0;
    // Declared after the accelerometer it listens to, and so destroyed before it.
    ShakeDetector detector(accelerometer, [&shakes] { ++shakes; });
    key(Qt::Key_F8);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(m_window.keys, 0);
    // Moves past the lock that follows a shake. Without this the next check would pass because of
    // the lock, whether or not auto-repeat is ignored.
    Clock::instance().advance(ShakeDetector::LOCK_MS + 100);
    key(Qt::Key_F8, true);
    EXPECT_EQ(shakes, 1) << "holding the key down is still one shake";
    // A fresh press after the same wait does count, which shows that the lock was over and the
    // repeat flag made the difference.
    key(Qt::Key_F8);
    EXPECT_EQ(shakes, 2);
}

}  // namespace qm
