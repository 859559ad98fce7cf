#pragma once

#include <string>

namespace qm {

class EventDispatcher;

// A notice sent through an EventDispatcher. Application event classes derive from it and add their fields.
class Event {
public:
    static inline const std::string ADDED = "added";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED = "removed";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string CHANGE = "change";

    explicit Event(std::string type, bool bubbles = false) : m_type(std::move(type)), m_bubbles(bubbles) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    // The dispatcher the event was sent to, and the one whose listeners run now (differs while bubbling).
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    // Stops the event from bubbling further; the listeners of the current dispatcher still run.
    void stopPropagation() { m_propagationStopped = true; }
    // Stops at once: no further listener runs.
    void stopImmediatePropagation() { m_propagationStopped = m_immediateStopped = true; }
    bool isPropagationStopped() const { return m_propagationStopped; }
    bool isImmediatePropagationStopped() const { return m_immediateStopped; }

private:
    friend class EventDispatcher;

    std::string m_type;
    bool m_bubbles;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_propagationStopped = false;
    bool m_immediateStopped = false;
};

}  // namespace qm
