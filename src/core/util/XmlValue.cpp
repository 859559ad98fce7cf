/*
 * Turns texts into numbers, colours and truth values without throwing: a text that does not parse
 * as a whole becomes 0. toInt and toColor go through toNumber and so share its trimming and its
 * hexadecimal form, while the flag rules compare the text exactly as given, blanks included.
 */
#include "core/util/XmlValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qm {

namespace {

// The whole text must be consumed: "12px" is not 12.
template <class T>
bool parseAll(std::string_view text, T& value, int base)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end;
}

bool parseAll(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which must not pass as numbers.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

std::string_view XmlValue::trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

double XmlValue::toNumber(std::string_view text)
{
    text = trimmed(text);
    // "0x10" gives 16. A bare "0x" is too short for this branch and then fails as a decimal, which
    // gives 0 as well.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t hex = 0;
        return parseAll(text.substr(2), hex, 16) ? static_cast<double>(hex) : 0.0;
    }
    // from_chars accepts no leading plus, so "+5" loses it; "+-5" keeps it and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    return parseAll(text, value) ? value : 0.0;
}

int XmlValue::toInt(std::string_view text)
{
    const double value = std::trunc(toNumber(text));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamped while still a double, since converting one outside the int range is undefined: "3e9"
    // gives 2147483647.
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}

std::uint32_t XmlValue::toColor(std::string_view text)
{
    const double value = toNumber(text);
    const bool isColor = value >= 0 && value <= 0xFFFFFF && value == std::trunc(value);
    return isColor ? static_cast<std::uint32_t>(value) : 0;
}

std::uint32_t XmlValue::characterDataColor(std::string_view text)
{
    text = trimmed(text);
    std::uint32_t value = 0;
    // Six digits at most keep the result within 0xFFFFFF.
    return text.size() <= 6 && parseAll(text, value, 16) ? value : 0;
}

bool XmlValue::characterDataFlag(std::string_view text)
{
    return !text.empty() && text != "0" && text != "false";
}

bool XmlValue::bodyLayerHoldingFlag(std::string_view text)
{
    return text == "1";
}

bool XmlValue::siteDataFlag(std::string_view text)
{
    return text != "0" && text != "false";
}

bool XmlValue::configFlag(std::string_view text)
{
    return text == "true";
}

}  // namespace qm
