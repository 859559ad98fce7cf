/*
 * Gives access by name to a text format through a static table of readers and writers, shared by
 * all TextFormatSettings objects. Writes change the referenced format directly, so a caller
 * working on a copy has to hand that copy back to its field afterwards. A value its converter
 * refuses leaves the format unchanged.
 */
#include "core/util/TextFormatSettings.h"

#include "core/util/PropertyConversion.h"
#include "core/util/SettingTable.h"

namespace qm {

namespace {

using Table = SettingTable<TextFormat>;

std::optional<TextFormatAlign> toAlign(const PropertyValue& value)
{
    // Empty when the value has no string form; it then equals none of the names and falls through
    // to the refusal.
    const auto name = PropertyConversion::toString(value);
    if (name == "left") return TextFormatAlign::Left;
    if (name == "center") return TextFormatAlign::Center;
    if (name == "right") return TextFormatAlign::Right;
    return std::nullopt;
}

std::string alignName(TextFormatAlign align)
{
    switch (align) {
    case TextFormatAlign::Left: return "left";
    case TextFormatAlign::Center: return "center";
    case TextFormatAlign::Right: return "right";
    }
    return "left";
}

// Builds a setting directly on a data member. Value is deduced from the member and from the
// converter, so a pair whose types differ does not compile.
template <class Value>
Table::Setting field(Value TextFormat::*member, std::optional<Value> (*convert)(const PropertyValue&))
{
    return Table::of<Value, Value>([member](const TextFormat& format) { return format.*member; },
                                   [member](TextFormat& format, Value value) { format.*member = value; }, convert);
}

const Table& settings()
{
    // "color" and "align" spell out their accessors because they are read out as another type than
    // the one stored, which field() does not allow for.
    static const Table table{
        {"font", field(&TextFormat::font, &PropertyConversion::toString)},
        {"size", field(&TextFormat::size, &PropertyConversion::toNumber)},
        {"color", Table::of<std::uint32_t, int>(
                      [](const TextFormat& format) { return static_cast<int>(format.color); },
                      [](TextFormat& format, std::uint32_t rgb) { format.color = rgb; }, &PropertyConversion::toColor)},
        {"bold", field(&TextFormat::bold, &PropertyConversion::toBool)},
        {"align", Table::of<TextFormatAlign, std::string>(
                      [](const TextFormat& format) { return alignName(format.align); },
                      [](TextFormat& format, TextFormatAlign align) { format.align = align; }, &toAlign)},
        {"leading", field(&TextFormat::leading, &PropertyConversion::toNumber)},
        {"letterSpacing", field(&TextFormat::letterSpacing, &PropertyConversion::toNumber)},
        {"kerning", field(&TextFormat::kerning, &PropertyConversion::toBool)},
    };
    return table;
}

}  // namespace

bool TextFormatSettings::hasProperty(const std::string& name) const
{
    return settings().has(name);
}

std::optional<PropertyValue> TextFormatSettings::property(const std::string& name) const
{
    return settings().read(m_format, name);
}

bool TextFormatSettings::setProperty(const std::string& name, const PropertyValue& value)
{
    return settings().write(m_format, name, value);
}

}  // namespace qm
