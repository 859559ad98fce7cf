#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace qm {

// The attributes of one configuration element (usually a control's `pos/<env>`), copied out of the
// document and read with the configuration's value rules; a missing attribute reads as the empty text.
class LayoutRecord {
public:
    // Every number read and every pixel placed stays within this distance of 0 either way: far beyond any stage,
    // so that a value such as xPos="3e6" puts a control far off the stage instead of overflowing the placement.
    static constexpr double LIMIT = 1'000'000;

    LayoutRecord() = default;
    explicit LayoutRecord(const pugi::xml_node& element);

    // No attributes at all: the element is missing or bare.
    bool isEmpty() const { return m_attributes.empty(); }
    // Present with a non-empty value; for the readers that treat an empty attribute as "not set".
    bool isSet(std::string_view name) const;

    const std::string& text(std::string_view name) const;
    // Clamped to +-LIMIT.
    double number(std::string_view name) const;
    int integer(std::string_view name) const;
    std::uint32_t color(std::string_view name) const;
    bool flag(std::string_view name) const;
    // The attribute as a fraction of `extent` (the stage width or height), rounded to whole pixels, halves up,
    // and clamped to +-LIMIT.
    int pixels(std::string_view name, double extent) const;

private:
    std::map<std::string, std::string, std::less<>> m_attributes;
};

}  // namespace qm
