#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// How the texts of the configuration, the site data and the character data become numbers, colours and
// truth values. Every rule takes the text as read, so a missing element or attribute (the empty text)
// follows the same rule as an empty one.
class XmlValue {
public:
    // Empty or not a number: 0. "0x"/"0X" and hexadecimal digits, else a decimal; surrounding blanks ignored.
    static double toNumber(std::string_view text);
    // toNumber with the fraction dropped (towards zero), held within the int range.
    // Without the blanks, tabs and line breaks around it.
    static std::string_view trimmed(std::string_view text);
    static int toInt(std::string_view text);
    // 0xRRGGBB; the empty text, or anything that is not a colour, gives 0 (no colour).
    static std::uint32_t toColor(std::string_view text);
    // A colour of the character data: hexadecimal digits without prefix ("f2d3b1"); anything else gives 0.
    static std::uint32_t characterDataColor(std::string_view text);

    // Character data: "0", "false" and the empty text are false, anything else is true.
    static bool characterDataFlag(std::string_view text);
    // The `hh` attribute of a body layer: true only when exactly "1".
    static bool bodyLayerHoldingFlag(std::string_view text);
    // Site data: only "0" and "false" are false, so an empty or missing value is true.
    static bool siteDataFlag(std::string_view text);
    // Application configuration: true only when exactly "true".
    static bool configFlag(std::string_view text);
};

}  // namespace qm
