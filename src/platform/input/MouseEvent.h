#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"

namespace qm {

// A pointer notice (mouse or touch). Coordinates are in the stage's and in the current target's space.
class MouseEvent : public Event {
public:
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string CLICK = "click";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string ROLL_OUT = "rollOut";
    static inline const std::string MOUSE_WHEEL = "mouseWheel";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), m_stageX(stageX), m_stageY(stageY)
    {
    }

    double stageX() const { return m_stageX; }
    double stageY() const { return m_stageY; }
    // The point in the current target's own coordinates (the stage's while no target is set).
    Point localPoint() const
    {
        const auto* node = dynamic_cast<const DisplayObject*>(currentTarget());
        return node ? node->globalToLocal({m_stageX, m_stageY}) : Point{m_stageX, m_stageY};
    }
    double localX() const { return localPoint().x; }
    double localY() const { return localPoint().y; }
    bool buttonDown() const { return m_buttonDown; }
    void setButtonDown(bool value) { m_buttonDown = value; }
    int wheelDelta() const { return m_wheelDelta; }
    void setWheelDelta(int value) { m_wheelDelta = value; }

private:
    double m_stageX;
    double m_stageY;
    bool m_buttonDown = false;
    int m_wheelDelta = 0;
};

}  // namespace qm
