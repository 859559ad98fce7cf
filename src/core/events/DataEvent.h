#pragma once

#include "platform/display/Event.h"

#include <string>

namespace qm {

// An event that carries one text.
class DataEvent : public Event {
public:
    explicit DataEvent(std::string type, std::string data = "", bool bubbles = false)
        : Event(std::move(type), bubbles), m_data(std::move(data))
    {
    }

    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};

}  // namespace qm
