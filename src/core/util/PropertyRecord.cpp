#include "core/util/PropertyRecord.h"

namespace qm {

bool PropertyRecord::hasProperty(const std::string& name) const
{
    return m_values.contains(name);
}

std::optional<PropertyValue> PropertyRecord::property(const std::string& name) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

bool PropertyRecord::setProperty(const std::string& name, const PropertyValue& value)
{
    m_values.insert_or_assign(name, value);
    return true;
}

}  // namespace qm
