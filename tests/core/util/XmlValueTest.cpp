/*
 * Checks how attribute text from XML becomes numbers, integers, colours and flags. Text that
 * cannot be read gives zero rather than an error, and the same text can be true under one flag
 * rule and false under another, so a caller has to pick the rule that suits its data.
 */
#include "core/util/XmlValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(XmlValue, Numbers)
{
    // Text must be a number as a whole: "12px" gives 0, not 12. Outer spaces, a plus sign and
    // hexadecimal in either case are accepted, while "inf" and "nan" are refused.
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0},        {"0", 0},          {"12", 12},     {"0.25", 0.25},  {"-0.5", -0.5},
        {" 0.8 ", 0.8}, {"+3", 3},         {"0x1F", 31},   {"0XfF", 255},   {"0x", 0},
        {"0xZZ", 0},    {"12px", 0},       {"abc", 0},     {"inf", 0},      {"nan", 0},
        {"1e2", 100},   {"0x373737", 0x373737},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(XmlValue::toNumber(text), expected) << text;
}

TEST(XmlValue, IntegersDropTheFractionAndStayInRange)
{
    EXPECT_EQ(XmlValue::toInt(""), 0);
    EXPECT_EQ(XmlValue::toInt("20"), 20);
    EXPECT_EQ(XmlValue::toInt("20.9"), 20);
    EXPECT_EQ(XmlValue::toInt("-2.5"), -2);
    EXPECT_EQ(XmlValue::toInt("-1"), -1);
    EXPECT_EQ(XmlValue::toInt("1e30"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(XmlValue::toInt("-1e30"), -2147483647 - 1);
}

TEST(XmlValue, Colours)
{
    // 0x1000000 is one above the largest colour, 0xFFFFFF, and reads as 0, as negative text does.
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"0x373737", 0x373737u}, {"0xFFCC00", 0xFFCC00u}, {"0xffcc00", 0xFFCC00u}, {"", 0u},
        {"0x000000", 0u},        {"0x1000000", 0u},        {"red", 0u},             {"-1", 0u},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(XmlValue::toColor(text), expected) << text;
}

struct TruthCase {
    std::string text;
    bool characterData;
    bool bodyLayerHh;
    bool siteData;
    bool config;
};

// A missing attribute is read as the empty text, so "" stands for both.
TEST(XmlValue, TheThreeTruthRules)
{
    // Matching is exact about case, so "FALSE" counts as true for character and site data. Those
    // two differ on the empty text alone; the holding flag accepts just "1" and the config flag
    // just "true".
    const std::vector<TruthCase> cases = {
        {"", false, false, true, false},
        {"0", false, false, false, false},
        {"false", false, false, false, false},
        {"1", true, true, true, false},
        {"true", true, false, true, true},
        {"FALSE", true, false, true, false},
        {"True", true, false, true, false},
        {"yes", true, false, true, false},
    };
    for (const TruthCase& c : cases) {
        EXPECT_EQ(XmlValue::characterDataFlag(c.text), c.characterData) << '"' << c.text << '"';
        EXPECT_EQ(XmlValue::bodyLayerHoldingFlag(c.text), c.bodyLayerHh) << '"' << c.text << '"';
        EXPECT_EQ(XmlValue::siteDataFlag(c.text), c.siteData) << '"' << c.text << '"';
        EXPECT_EQ(XmlValue::configFlag(c.text), c.config) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace qm
