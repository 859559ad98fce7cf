/*
 * Drives a real host window with synthetic Qt events and checks what the stage hears and what the
 * window paints. The fixture puts one named box on the stage and attaches a log that turns stage
 * events into short strings, so a whole exchange can be compared in one expectation. Input is sent
 * straight to the window and can be checked at once. Painting goes through the window system, so
 * those tests advance the clock by one frame and then wait for the paint.
 */
#include "platform/host/HostWindow.h"

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"
#include "platform/time/Clock.h"
#include "support/StageHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

// What the stage heard, as "type x,y" for pointer events and "type code" for keys.
class StageLog : public ListenerOwner {
public:
    // The lambdas capture this object, and the event type or "text" serves as the listener's key.
    // The static casts rely on the stage sending the matching event class for each of these types.
    explicit StageLog(Stage& stage)
    {
        for (const std::string& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP,
                                        MouseEvent::CLICK, MouseEvent::MOUSE_WHEEL}) {
            stage.addEventListener(type, *this, type, [this](Event& e) { onMouse(static_cast<MouseEvent&>(e)); });
        }
        for (const std::string& type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
            stage.addEventListener(type, *this, type, [this](Event& e) { onKey(static_cast<KeyboardEvent&>(e)); });
        }
        stage.addEventListener(TextEvent::TEXT_INPUT, *this, "text", [this](Event& e) {
            entries.push_back("text " + static_cast<TextEvent&>(e).text());
        });
    }

    std::vector<std::string> entries;

private:
    void onMouse(const MouseEvent& e)
    {
        // The target's name is part of the entry, so a test also sees which object was hit. A
        // target that is not a display object shows as "?". Coordinates lose their fraction in the
        // cast to int.
        const auto* target = dynamic_cast<const DisplayObject*>(e.target());
        std::string entry = e.type() + " " + std::to_string(static_cast<int>(e.stageX())) + "," +
                            std::to_string(static_cast<int>(e.stageY())) + "@" + (target ? target->name() : "?");
        // The scrolled lines are added for wheel events alone; other entries end with the target's
        // name.
        if (e.type() == MouseEvent::MOUSE_WHEEL) entry += " " + std::to_string(e.wheelDelta());
        entries.push_back(entry);
    }

    void onKey(const KeyboardEvent& e)
    {
        entries.push_back(e.type() + " " + std::to_string(e.keyCode()) + (e.ctrlKey() ? " ctrl" : ""));
    }
};

// A shown 300 x 200 window on a fresh clock, with a 40 x 30 box named "box" at (100, 50).
class HostWindowTest : public ::testing::Test {
protected:
    // The clock is reset before the window is made, so no test starts with time left over from
    // another. The log is attached after the box is added and before the window is shown.
    void SetUp() override
    {
        Clock::reset();
        m_window = std::make_unique<HostWindow>(300, 200);
        m_window->stage().setName("stage");
        m_box = std::make_shared<Sprite>();
        m_box->setName("box");
        m_box->graphics().beginFill(0x3366CC);
        m_box->graphics().drawRect(0, 0, 40, 30);
        m_box->graphics().endFill();
        m_box->setPosition(100, 50);
        m_window->stage().addChild(m_box);
        m_log = std::make_unique<StageLog>(m_window->stage());
        m_window->show();
        QCoreApplication::processEvents();
    }

    // The log goes first, while the stage it listens to still exists, and the clock is reset once
    // the window is gone.
    void TearDown() override
    {
        m_log.reset();
        m_window.reset();
        Clock::reset();
    }

    // sendEvent delivers before it returns and does not take ownership, so callers can pass events
    // from the stack and read the log right after.
    void send(QEvent& event) { QCoreApplication::sendEvent(m_window.get(), &event); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt's set of held buttons leaves out the one just released, so a release reports none. A
        // move passed with NoButton also reports none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, m_window->mapToGlobal(at), button, held, Qt::NoModifier);
        send(event);
    }

    void key(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(type, qtKey, modifiers, text);
        send(event);
    }

    // Runs one frame tick and lets the window paint what it asked for. The window system delivers a paint a
    // few milliseconds after it is asked for, so this waits for it (for long, since it should come) or, when
    // none was asked for, long enough that one would have come.
    void frame()
    {
        // Both counts are taken before the tick. A grown frame count then tells that a paint is
        // due, and a grown paint count tells that it has come.
        const int drawn = m_window->framesDrawn();
        const int painted = m_window->paintCount();
        Clock::instance().advanceFrames(1);
        const bool paintDue = m_window->framesDrawn() > drawn;
        QElapsedTimer waited;
        waited.start();
        // With a paint due, the loop ends as soon as it arrives or after 2000 ms, so a lost paint
        // shows up as a failed expectation and not as a hang. With none due it runs the full 50
        // ms, which gives an unwanted paint time to appear and be counted.
        while (waited.elapsed() < (paintDue ? 2000 : 50) && !(paintDue && m_window->paintCount() > painted)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<HostWindow> m_window;
    SpritePtr m_box;
    std::unique_ptr<StageLog> m_log;
};

TEST_F(HostWindowTest, OpensAtTheStageSizeAndKeepsIt)
{
    EXPECT_EQ(m_window->size(), QSize(300, 200));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(m_window->minimumSize(), QSize(300, 200));
    EXPECT_EQ(m_window->maximumSize(), QSize(300, 200));
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(HostWindowTest, PaintsAFrameOnlyAfterAChange)
{
    // The first frame draws the scene as built, so the counts taken after it are the baseline for
    // the rest of the test.
    frame();
    const int drawn = m_window->framesDrawn();
    const int painted = m_window->paintCount();
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(m_window->frame().getPixel32(120, 60), 0xFF3366CCu);
    EXPECT_EQ(m_window->frame().getPixel32(10, 10), 0xFFFFFFFFu);

    // Two ticks without a change must leave both counts as they were.
    frame();
    frame();
    EXPECT_EQ(m_window->framesDrawn(), drawn);
    EXPECT_EQ(m_window->paintCount(), painted);

    // The box moves from columns 100 to 139 to columns 10 to 49. So (20, 60) takes the box's
    // colour and (120, 60) goes back to white, for one more frame and one more paint.
    m_box->setX(10);
    frame();
    EXPECT_EQ(m_window->framesDrawn(), drawn + 1);
    EXPECT_EQ(m_window->paintCount(), painted + 1);
    EXPECT_EQ(m_window->frame().getPixel32(20, 60), 0xFF3366CCu);
    EXPECT_EQ(m_window->frame().getPixel32(120, 60), 0xFFFFFFFFu);

    frame();
    EXPECT_EQ(m_window->framesDrawn(), drawn + 1);
    EXPECT_EQ(m_window->paintCount(), painted + 1);
}

TEST_F(HostWindowTest, TheFrameShowsTheStageOnItsColour)
{
    m_window->stage().setColor(0x204060);
    auto ring = std::make_shared<Sprite>();
    ring->graphics().lineStyle(4, 0xFFCC00);
    ring->graphics().drawCircle(0, 0, 40);
    ring->setPosition(220, 110);
    m_window->stage().addChild(ring);
    frame();
    const BitmapData& picture = m_window->frame();
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 200);
    EXPECT_EQ(picture.getPixel32(5, 195), 0xFF204060u);
    // This is the last pixel of the box: 100 + 40 - 1 across and 50 + 30 - 1 down.
    EXPECT_EQ(picture.getPixel32(139, 79), 0xFF3366CCu);
    // The point lies 40 to the right of the ring's centre at (220, 110), in the middle of its 4
    // pixel wide line.
    EXPECT_EQ(picture.getPixel32(260, 110), 0xFFFFCC00u);
    const std::vector<std::uint8_t> png = picture.encodePng();
    // The picture is also saved as a PNG in the test output; no expectation depends on the file.
    std::ofstream(StageHarness::outputPath("host-window.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST_F(HostWindowTest, MouseReachesTheStageInStageCoordinates)
{
    // This point is outside the box, so the stage itself is the target. The later points are all
    // inside the box, and since press and release hit the same object, a click follows the
    // mouseUp.
    mouse(QEvent::MouseMove, {5, 6}, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, {110, 60});
    mouse(QEvent::MouseMove, {112, 61}, Qt::NoButton);
    mouse(QEvent::MouseButtonRelease, {115, 62});
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"mouseMove 5,6@stage", "mouseDown 110,60@box",
                                                       "mouseMove 112,61@box", "mouseUp 115,62@box",
                                                       "click 115,62@box"}));
}

TEST_F(HostWindowTest, AReleaseOutsideTheWindowStillArrivesButDoesNotClick)
{
    mouse(QEvent::MouseButtonPress, {110, 60});
    // The point is to the right of and above the 300 x 200 window. The mouseUp still goes to the
    // box that was pressed, with its coordinates unclamped, but without a click.
    mouse(QEvent::MouseButtonRelease, {350, -20});
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"mouseDown 110,60@box", "mouseUp 350,-20@box"}));
}

TEST_F(HostWindowTest, OtherMouseButtonsAreNotThePointer)
{
    // The press hits the box, so the empty log is due to the button and not to the place.
    mouse(QEvent::MouseButtonPress, {110, 60}, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {110, 60}, Qt::RightButton);
    EXPECT_TRUE(m_log->entries.empty());
}

TEST_F(HostWindowTest, KeysArriveWithBrowserKeyCodes)
{
    // Pairs a Qt key with the code the stage should report. Two Qt keys may share one code, as
    // Return and Enter do with 13.
    struct KeyCase {
        int qtKey;
        int code;
    };
    const std::vector<KeyCase> cases = {
        {Qt::Key_A, 65},          {Qt::Key_D, 68},          {Qt::Key_W, 87},
        {Qt::Key_S, 83},          {Qt::Key_Left, 37},       {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},      {Qt::Key_Down, 40},       {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},      {Qt::Key_Backspace, 8},   {Qt::Key_Delete, 46},
        {Qt::Key_Escape, KeyboardEvent::BACK}, {Qt::Key_F8, KeyboardEvent::F8}, {Qt::Key_7, 55},
        {Qt::Key_Home, 36},       {Qt::Key_End, 35},        {Qt::Key_Menu, KeyboardEvent::MENU},
    };
    for (const KeyCase& c : cases) {
        // The log is emptied for each key, so one wrong code does not spoil the cases after it.
        // The keys are sent without text, which leaves just the down and up entries.
        m_log->entries.clear();
        key(QEvent::KeyPress, c.qtKey);
        key(QEvent::KeyRelease, c.qtKey);
        EXPECT_EQ(m_log->entries, (std::vector<std::string>{"keyDown " + std::to_string(c.code),
                                                           "keyUp " + std::to_string(c.code)}))
            << c.qtKey;
    }
}

TEST_F(HostWindowTest, TypedTextIsSentAsTextButShortcutsAndControlKeysAreNot)
{
    key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // Qt can attach a control character as the text of a shortcut. The key itself is reported with
    // its ctrl mark, but that character must not arrive as typed text.
    key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    // Return carries a carriage return as its text, which is dropped in the same way.
    key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // A key that Qt cannot name gives no keyDown, yet its text still arrives, as the same two
    // UTF-8 bytes.
    key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xc3\xa9"));
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"keyDown 65", "text a", "keyDown 86 ctrl", "keyDown 13",
                                                       "text \xc3\xa9"}));
}

TEST_F(HostWindowTest, AHeldKeyRepeatsItsKeyDownOnly)
{
    // The last argument marks an event as auto-repeat. While a key is held, Qt can send such
    // release and press pairs. The release is dropped here and the press passes, so the stage
    // hears two keyDowns and one keyUp.
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent repeatedDown(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    key(QEvent::KeyPress, Qt::Key_Right);
    send(repeatedUp);
    send(repeatedDown);
    key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"keyDown 39", "keyDown 39", "keyUp 39"}));
}

TEST_F(HostWindowTest, ComposedTextFromTheInputMethodIsSentWhenCommitted)
{
    // This is text still being composed, which sends nothing to the stage. The text of the commit
    // below is what arrives, as a single entry.
    QInputMethodEvent composing(QString::fromUtf8("\xe3\x81\x8b"), {});
    send(composing);
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("\xe6\x84\x9b"));
    send(committed);
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"text \xe6\x84\x9b"}));

    // An input method asks this before it works with a window, so the answer has to be true for
    // composed text to come at all.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    send(query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
}

TEST_F(HostWindowTest, WheelNotchesScrollThreeLines)
{
    // The angle is in Qt's units, where 120 is one notch of a common wheel.
    const auto wheel = [this](int angle) {
        QWheelEvent event({20, 30}, m_window->mapToGlobal(QPointF(20, 30)), {}, {0, angle}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        send(event);
    };
    wheel(120);
    wheel(-120);
    // An angle of 20 is worth half a line (20 / 120 * 3), so this event sends nothing. The
    // remainder is kept, and the next 20 completes one line, which is why four events give three
    // entries.
    wheel(20);
    wheel(20);
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"mouseWheel 20,30@stage 3", "mouseWheel 20,30@stage -3",
                                                       "mouseWheel 20,30@stage 1"}));
}

TEST_F(HostWindowTest, TheFirstTouchIsThePointer)
{
    // Being static, the device stays alive after the test ends.
    static QPointingDevice screen("test touch screen", 42, QInputDevice::DeviceType::TouchScreen,
                                  QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    const auto touch = [this](QEvent::Type type, std::vector<QEventPoint> points) {
        QTouchEvent event(type, &screen, Qt::NoModifier, QList<QEventPoint>(points.begin(), points.end()));
        send(event);
    };
    touch(QEvent::TouchBegin, {QEventPoint(1, QEventPoint::Pressed, {110, 60}, {110, 60})});
    // A second finger lands at (10, 10) while the first is still down. It leaves no entry in the
    // log, neither here nor when it is lifted.
    touch(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Updated, {112, 62}, {112, 62}),
                                QEventPoint(2, QEventPoint::Pressed, {10, 10}, {10, 10})});
    // The first finger is lifted inside the box it pressed, so a click follows, as it does with
    // the mouse.
    touch(QEvent::TouchEnd, {QEventPoint(1, QEventPoint::Released, {113, 63}, {113, 63}),
                             QEventPoint(2, QEventPoint::Released, {10, 10}, {10, 10})});
    EXPECT_EQ(m_log->entries, (std::vector<std::string>{"mouseDown 110,60@box", "mouseMove 112,62@box",
                                                       "mouseUp 113,63@box", "click 113,63@box"}));
}

TEST_F(HostWindowTest, ShowsTheHandCursorOverAHandCursorNode)
{
    m_box->setButtonMode(true);
    // The cursor follows from the mouse move itself; no frame has to run in between.
    mouse(QEvent::MouseMove, {110, 60}, Qt::NoButton);
    EXPECT_EQ(m_window->cursor().shape(), Qt::PointingHandCursor);
    // Off the box, the arrow must come back, or the hand would stick to the whole window.
    mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(m_window->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace qm
