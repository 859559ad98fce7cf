#include "core/util/LayoutRecord.h"

#include "core/util/XmlValue.h"
#include "core/util/PixelRound.h"

#include <algorithm>

namespace qm {

LayoutRecord::LayoutRecord(const pugi::xml_node& element)
{
    for (const pugi::xml_attribute& attribute : element.attributes())
        m_attributes.try_emplace(attribute.name(), attribute.value());
}

bool LayoutRecord::isSet(std::string_view name) const
{
    return !text(name).empty();
}

const std::string& LayoutRecord::text(std::string_view name) const
{
    static const std::string none;
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? none : found->second;
}

double LayoutRecord::number(std::string_view name) const
{
    return std::clamp(XmlValue::toNumber(text(name)), -LIMIT, LIMIT);
}

int LayoutRecord::integer(std::string_view name) const
{
    return XmlValue::toInt(text(name));
}

std::uint32_t LayoutRecord::color(std::string_view name) const
{
    return XmlValue::toColor(text(name));
}

bool LayoutRecord::flag(std::string_view name) const
{
    return XmlValue::configFlag(text(name));
}

int LayoutRecord::pixels(std::string_view name, double extent) const
{
    return static_cast<int>(roundHalfUp(std::clamp(number(name) * extent, -LIMIT, LIMIT)));
}

}  // namespace qm
