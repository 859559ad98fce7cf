#pragma once

#include "core/util/PropertyTarget.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace qm {

// A plain record of named values, such as the options given to a factory; takes any name.
class PropertyRecord : public PropertyTarget {
public:
    using Values = std::map<std::string, PropertyValue, std::less<>>;

    PropertyRecord() = default;
    PropertyRecord(std::initializer_list<std::pair<const std::string, PropertyValue>> values) : m_values(values) {}

    bool hasProperty(const std::string& name) const override;
    std::optional<PropertyValue> property(const std::string& name) const override;
    bool setProperty(const std::string& name, const PropertyValue& value) override;

    const Values& values() const { return m_values; }

    friend bool operator==(const PropertyRecord& a, const PropertyRecord& b) { return a.m_values == b.m_values; }

private:
    Values m_values;
};

}  // namespace qm
