/*
 * Pointer calls pass through enterPointer, which stores the point, moves any drag, hit-tests and
 * updates the rolled-over nodes before the caller's own event goes out through sendMouse. Touch
 * calls reduce to pointer calls, while keys and text go to the node chosen by keyTarget. Listeners
 * run inside these calls and may change the tree or send more input, so the order in which state
 * is stored and events are sent matters throughout.
 */
#include "platform/input/InputDispatcher.h"

#include "platform/display/Stage.h"
#include "platform/input/DragSession.h"
#include "platform/input/HitTester.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// Holds plain pointers: the constructor adds each dispatcher and the destructor removes it, so no
// entry outlives its object.
std::vector<InputDispatcher*>& dispatchers()
{
    static std::vector<InputDispatcher*> all;
    return all;
}

// A node counts as within itself.
bool isWithin(const DisplayObject& node, const DisplayObject& ancestor)
{
    for (const DisplayObject* n = &node; n; n = n->parent()) {
        if (n == &ancestor) return true;
    }
    return false;
}

}  // namespace

InputDispatcher::InputDispatcher(Stage& stage) : m_stage(stage)
{
    dispatchers().push_back(this);
    m_frameCall = Clock::instance().onFrame(*this, [this] { refresh(); });
}

InputDispatcher::~InputDispatcher()
{
    m_frameCall.cancel();
    std::erase(dispatchers(), this);
}

InputDispatcher* InputDispatcher::forStage(const Stage& stage)
{
    const auto& all = dispatchers();
    // Searching from the back makes the newest dispatcher win; once it is destroyed, an older one
    // for the same stage is found again.
    const auto found = std::find_if(all.rbegin(), all.rend(), [&](const InputDispatcher* d) {
        return &d->m_stage == &stage;
    });
    return found == all.rend() ? nullptr : *found;
}

void InputDispatcher::pointerDown(double x, double y)
{
    // Runs while m_down still has its earlier value, so rolls caused by arriving here do not yet
    // report this press.
    DisplayObject& target = enterPointer(x, y);
    m_down = true;
    m_pressed = NodeRef(&target);
    clearFocusForPress(target);
    sendMouse(target, MouseEvent::MOUSE_DOWN);
}

void InputDispatcher::pointerMove(double x, double y)
{
    sendMouse(enterPointer(x, y), MouseEvent::MOUSE_MOVE);
}

void InputDispatcher::pointerUp(double x, double y)
{
    if (!HitTester::isOnStage(m_stage, {x, y})) {
        pointerUpOutside(x, y);
        return;
    }
    // Rolls sent from here still report the button as held, because m_down is cleared only
    // afterwards.
    DisplayObject& target = enterPointer(x, y);
    // Copied because the member is cleared before MOUSE_UP goes out; a listener that starts
    // another press cannot alter this click's outcome.
    const NodeRef pressed = m_pressed;
    m_down = false;
    m_pressed = NodeRef();
    const NodeRef released(&target);
    sendMouse(target, MouseEvent::MOUSE_UP);
    // The MOUSE_UP listeners may have removed or destroyed the node; a click needs it still there.
    DisplayObject* still = released.get();
    // Pressing one node and releasing on another gives the second a MOUSE_UP and neither a CLICK.
    if (pressed.is(still) && isLiveOnStage(still)) sendMouse(*still, MouseEvent::CLICK);
}

void InputDispatcher::pointerUpOutside(double x, double y)
{
    m_pointer = {x, y};
    m_hovering = false;
    // The dragged node takes a last step to the release point before the drag ends.
    followDrag();
    stopDrag();
    rollTo(nullptr);
    // Read after the roll-outs, since their listeners may have destroyed the pressed node.
    DisplayObject* pressed = m_pressed.get();
    m_down = false;
    m_pressed = NodeRef();
    sendMouse(isLiveOnStage(pressed) ? *pressed : m_stage, MouseEvent::MOUSE_UP);
}

void InputDispatcher::pointerLeave()
{
    // Cleared before rollTo, because updateCursor would otherwise fall back to the stage's own
    // cursor setting.
    m_hovering = false;
    rollTo(nullptr);
}

void InputDispatcher::wheel(double x, double y, int delta)
{
    sendMouse(enterPointer(x, y), MouseEvent::MOUSE_WHEEL, delta);
}

void InputDispatcher::touchBegin(int id, double x, double y)
{
    if (m_touchId) return;
    m_touchId = id;
    pointerDown(x, y);
}

void InputDispatcher::touchMove(int id, double x, double y)
{
    if (m_touchId == id) pointerMove(x, y);
}

void InputDispatcher::touchEnd(int id, double x, double y)
{
    // If finger 1 is followed and finger 2 also lands, lifting 2 changes nothing; after 1 lifts, 2
    // stays ignored until it begins a new touch.
    if (m_touchId != id) return;
    m_touchId.reset();
    pointerUp(x, y);
    pointerLeave();
}

bool InputDispatcher::keyDown(int keyCode, std::uint32_t charCode, bool ctrl, bool shift)
{
    return sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode, ctrl, shift);
}

bool InputDispatcher::keyUp(int keyCode, std::uint32_t charCode, bool ctrl, bool shift)
{
    return sendKey(KeyboardEvent::KEY_UP, keyCode, charCode, ctrl, shift);
}

void InputDispatcher::textInput(const std::string& utf8)
{
    if (utf8.empty()) return;
    TextEvent event(TextEvent::TEXT_INPUT, utf8);
    keyTarget().dispatchEvent(event);
}

void InputDispatcher::startDrag(DisplayObject& node, bool lockCenter, std::optional<Rectangle> bounds)
{
    m_drag = std::make_unique<DragSession>(node, lockCenter, bounds, m_pointer);
}

void InputDispatcher::stopDrag()
{
    m_drag.reset();
}

DisplayObject* InputDispatcher::draggedNode() const
{
    return m_drag ? m_drag->node() : nullptr;
}

void InputDispatcher::refresh()
{
    // Under a still pointer the target can change only when some display tree has.
    if (!m_hovering || DisplayObject::changeCount() == m_testedAtChange) return;
    // Stored before rolling, so a change made by a roll listener raises the count past it and is
    // tested on the next frame.
    m_testedAtChange = DisplayObject::changeCount();
    rollTo(HitTester::targetAt(m_stage, m_pointer));
}

DisplayObject* InputDispatcher::hitTest(double x, double y) const
{
    return HitTester::targetAt(m_stage, {x, y});
}

DisplayObject& InputDispatcher::enterPointer(double x, double y)
{
    m_pointer = {x, y};
    m_hovering = HitTester::isOnStage(m_stage, m_pointer);
    // The drag moves first, so the hit test sees the dragged node at its new place.
    followDrag();
    const NodeRef target(HitTester::targetAt(m_stage, m_pointer));
    // Off the stage everything is rolled out, yet the hit-tested target is still returned to take
    // the event.
    rollTo(m_hovering ? target.get() : nullptr);
    // A roll listener may have destroyed the node; the stage then takes the event.
    DisplayObject* node = target.get();
    return node ? *node : m_stage;
}

void InputDispatcher::rollTo(DisplayObject* target)
{
    m_rolls.moveTo(target, m_stage, m_pointer, m_down);
    updateCursor();
}

void InputDispatcher::updateCursor()
{
    bool hand = false;
    if (m_hovering) {
        DisplayObject* over = m_rolls.innermost();
        // One ancestor asking for the hand is enough; with no node rolled over, the stage alone
        // decides.
        for (const DisplayObject* node = over ? over : &m_stage; node && !hand; node = node->parent()) {
            hand = node->useHandCursor();
        }
    }
    if (hand == m_hand) return;
    m_hand = hand;
    if (m_cursorHandler) m_cursorHandler(hand);
}

void InputDispatcher::followDrag()
{
    // A session whose follow() reports false is dropped, so draggedNode() returns nullptr from
    // then on.
    if (m_drag && !m_drag->follow(m_pointer)) m_drag.reset();
}

void InputDispatcher::clearFocusForPress(const DisplayObject& target)
{
    const DisplayObject* focus = m_stage.focus();
    if (focus && !isWithin(target, *focus)) m_stage.setFocus(nullptr);
}

DisplayObject& InputDispatcher::keyTarget() const
{
    DisplayObject* focus = m_stage.focus();
    // A focused node that has been taken off this stage gets no keys; the stage receives them
    // instead.
    return isLiveOnStage(focus) ? *focus : m_stage;
}

bool InputDispatcher::sendKey(const std::string& type, int keyCode, std::uint32_t charCode, bool ctrl, bool shift)
{
    KeyboardEvent event(type, keyCode, charCode);
    event.setModifiers(ctrl, shift);
    keyTarget().dispatchEvent(event);
    return event.isDefaultPrevented();
}

void InputDispatcher::sendMouse(DisplayObject& target, const std::string& type, int wheelDelta)
{
    // Coordinates come from m_pointer, so callers must store the new point before sending.
    MouseEvent event(type, true, m_pointer.x, m_pointer.y);
    event.setButtonDown(m_down);
    event.setWheelDelta(wheelDelta);
    target.dispatchEvent(event);
}

bool InputDispatcher::isLiveOnStage(const DisplayObject* node) const
{
    return node && node->stage() == &m_stage;
}

}  // namespace qm
