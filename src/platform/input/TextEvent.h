#pragma once

#include "platform/display/Event.h"

namespace qm {

// Text typed or composed by an input method (UTF-8), sent to the focused node.
class TextEvent : public Event {
public:
    static inline const std::string TEXT_INPUT = "textInput";

    TextEvent(std::string type, std::string text) : Event(std::move(type), true), m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace qm
