#include "core/util/PropertyConversion.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qm {

namespace {

std::string numberText(double number)
{
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::optional<bool> PropertyConversion::toBool(const PropertyValue& value)
{
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return std::nullopt;
}

std::optional<double> PropertyConversion::toNumber(const PropertyValue& value)
{
    if (const auto* whole = std::get_if<int>(&value)) return *whole;
    if (const auto* real = std::get_if<double>(&value)) return *real;
    return std::nullopt;
}

std::optional<int> PropertyConversion::toInt(const PropertyValue& value)
{
    if (const auto* whole = std::get_if<int>(&value)) return *whole;
    const auto* real = std::get_if<double>(&value);
    if (!real || std::trunc(*real) != *real) return std::nullopt;
    if (*real < std::numeric_limits<int>::min() || *real > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*real);
}

std::optional<std::uint32_t> PropertyConversion::toColor(const PropertyValue& value)
{
    const auto number = toInt(value);
    if (!number) return std::nullopt;
    return static_cast<std::uint32_t>(*number) & 0xFFFFFFu;
}

std::optional<std::string> PropertyConversion::toString(const PropertyValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

std::string PropertyConversion::asText(const PropertyValue& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(double number) const { return numberText(number); }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace qm
