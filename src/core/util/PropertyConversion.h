#pragma once

#include "core/util/PropertyValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// Reads a property value as the type a setting needs; nothing when the value is of another kind, so that the
// setting can refuse it.
class PropertyConversion {
public:
    static std::optional<bool> toBool(const PropertyValue& value);
    // Whole or not.
    static std::optional<double> toNumber(const PropertyValue& value);
    // A whole number, also from a real one without a fraction.
    static std::optional<int> toInt(const PropertyValue& value);
    // 0xRRGGBB; other bits are dropped.
    static std::optional<std::uint32_t> toColor(const PropertyValue& value);
    static std::optional<std::string> toString(const PropertyValue& value);
    // Any value written out as text: numbers in their shortest form (4.0 is "4"), none as the empty text.
    static std::string asText(const PropertyValue& value);
};

}  // namespace qm
