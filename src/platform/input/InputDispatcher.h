#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/display/Rectangle.h"
#include "platform/input/NodeRef.h"
#include "platform/input/RollTracker.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class DragSession;
class Stage;

// Turns the pointer, touch and keys of one stage into display-tree events: MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP and
// CLICK to the node under the pointer, bubbling to the stage; ROLL_OVER / ROLL_OUT; keys and text to the focus;
// dragging; the hand cursor. The window host feeds it live input and tests inject through the same calls.
//
// Focus on press: a press inside the focused node's subtree keeps the focus; any other press clears it before
// MOUSE_DOWN is sent, so a node that takes focus sets it from its own MOUSE_DOWN listener.
// Roll over/out are recomputed on every pointer call and on every frame, so they follow nodes that move, appear
// or vanish under a still pointer. Create the dispatcher after any Clock::reset(): it listens to that clock.
class InputDispatcher : public ListenerOwner {
public:
    explicit InputDispatcher(Stage& stage);
    ~InputDispatcher() override;
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // The dispatcher of a stage (the latest made for it), nullptr when none: how components reach dragging
    // and the pointer position.
    static InputDispatcher* forStage(const Stage& stage);

    Stage& stage() const { return m_stage; }

    // Pointer input in stage coordinates. A release at a point outside the stage is a release outside.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The button went up outside the window: MOUSE_UP goes to the pressed node (bubbling to the stage; to the
    // stage alone when nothing is pressed), no CLICK, any drag ends and the pointer is over nothing.
    void pointerUpOutside(double x, double y);
    // The pointer left the window without a button held: everything rolled over is rolled out.
    void pointerLeave();
    void wheel(double x, double y, int delta);

    // Touch drives the one pointer: the first finger down is followed until it lifts, other fingers are ignored.
    // A lifted finger no longer hovers, so it also rolls out.
    void touchBegin(int id, double x, double y);
    void touchMove(int id, double x, double y);
    void touchEnd(int id, double x, double y);

    // Keys with browser key codes (KeyboardEvent) to the focus, or the stage when the focus is not on it.
    // Returns true when a listener prevented the default action (the host acts on hardware keys otherwise).
    bool keyDown(int keyCode, std::uint32_t charCode = 0, bool ctrl = false, bool shift = false);
    bool keyUp(int keyCode, std::uint32_t charCode = 0, bool ctrl = false, bool shift = false);
    // Typed or composed text (UTF-8) as TEXT_INPUT to the focus; empty text sends nothing.
    void textInput(const std::string& utf8);

    // `node` follows the pointer from now on, by its origin when `lockCenter`, else keeping its offset; its
    // position stays within `bounds` (in its parent's space). A new drag replaces the running one.
    void startDrag(DisplayObject& node, bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();
    DisplayObject* draggedNode() const;

    // Re-tests the node under a still pointer (roll over/out and cursor); also runs on every frame.
    void refresh();

    // The node a press at the point would reach (the stage when no node takes it).
    DisplayObject* hitTest(double x, double y) const;
    Point pointer() const { return m_pointer; }
    bool isPointerDown() const { return m_down; }
    // Whether the node under the pointer or one of its ancestors shows the hand cursor.
    bool handCursor() const { return m_hand; }
    // Called whenever handCursor() changes.
    void setCursorHandler(std::function<void(bool hand)> handler) { m_cursorHandler = std::move(handler); }

private:
    // Moves the pointer there (dragging, roll over/out) and returns the node that takes it.
    DisplayObject& enterPointer(double x, double y);
    void rollTo(DisplayObject* target);
    void updateCursor();
    void followDrag();
    void clearFocusForPress(const DisplayObject& target);
    DisplayObject& keyTarget() const;
    bool sendKey(const std::string& type, int keyCode, std::uint32_t charCode, bool ctrl, bool shift);
    void sendMouse(DisplayObject& target, const std::string& type, int wheelDelta = 0);
    bool isLiveOnStage(const DisplayObject* node) const;

    Stage& m_stage;
    Point m_pointer;
    bool m_hovering = false;
    bool m_down = false;
    bool m_hand = false;
    NodeRef m_pressed;
    RollTracker m_rolls;
    std::unique_ptr<DragSession> m_drag;
    std::optional<int> m_touchId;
    std::function<void(bool)> m_cursorHandler;
    ScheduledCall m_frameCall;
    // The display trees' change count when a still pointer was last tested (none yet: the maximum).
    std::uint64_t m_testedAtChange = UINT64_MAX;
};

}  // namespace qm
