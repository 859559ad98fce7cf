#pragma once

#include "platform/display/Event.h"

#include <string>
#include <variant>

namespace qm {

class EventDispatcher;

// Announces that a named property of a model changed; the model sends it on itself, not on the stage.
class ModelChangeEvent : public Event {
public:
    static inline const std::string PROPERTY_CHANGED = "onPropertyChanged";

    // A property value; comparable, so that a write of the current value can be told from a change.
    using Value = std::variant<std::monostate, bool, int, double, std::string>;

    // `source` is the model that sends the event; it is not owned.
    explicit ModelChangeEvent(std::string type, EventDispatcher* source = nullptr, std::string property = "",
                              Value oldValue = {}, Value newValue = {}, bool bubbles = false)
        : Event(std::move(type), bubbles), m_source(source), m_property(std::move(property)),
          m_oldValue(std::move(oldValue)), m_newValue(std::move(newValue))
    {
    }

    EventDispatcher* source() const { return m_source; }
    void setSource(EventDispatcher* model) { m_source = model; }
    const std::string& property() const { return m_property; }
    const Value& oldValue() const { return m_oldValue; }
    const Value& newValue() const { return m_newValue; }

private:
    EventDispatcher* m_source;
    std::string m_property;
    Value m_oldValue;
    Value m_newValue;
};

}  // namespace qm
