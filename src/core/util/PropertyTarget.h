#pragma once

#include "core/util/PropertyValue.h"

#include <optional>
#include <string>

namespace qm {

// Anything whose settings can be reached by name: option records, the settings of a text field, the target
// of a model binding.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;

    virtual bool hasProperty(const std::string& name) const = 0;
    // Nothing when there is no such property or it cannot be read.
    virtual std::optional<PropertyValue> property(const std::string& name) const = 0;
    // False when the target refuses: no such setting, a read-only one, a value of the wrong type.
    virtual bool setProperty(const std::string& name, const PropertyValue& value) = 0;

protected:
    PropertyTarget() = default;
    PropertyTarget(const PropertyTarget&) = default;
    PropertyTarget& operator=(const PropertyTarget&) = default;
};

}  // namespace qm
