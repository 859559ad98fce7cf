#include "core/util/LayoutRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

LayoutRecord recordOf(const std::string& xPos)
{
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("flagShip");
    element.append_attribute("xPos") = xPos.c_str();
    return LayoutRecord(element);
}

struct PlacementCase {
    std::string xPos;
    double extent;
    double number;
    int pixels;
};

// A placement far beyond any stage comes out at the limit, never as an overflowed or wrapped integer.
TEST(LayoutRecord, ValuesFromTheConfigurationStayWithinTheLimit)
{
    constexpr double limit = LayoutRecord::LIMIT;
    const int limitPixels = static_cast<int>(limit);
    const std::vector<PlacementCase> cases = {
        {"0.5", 990, 0.5, 495},
        {"-0.25", 600, -0.25, -150},
        {"2000", 990, 2000, limitPixels},  // a fraction within the limit whose product is not
        {"-2000", 990, -2000, -limitPixels},
        {"3e6", 990, limit, limitPixels},
        {"-3e6", 990, -limit, -limitPixels},
        {"1e308", 990, limit, limitPixels},      // the product would be infinite
        {"0x7FFFFFFFFFFF", 1, limit, limitPixels},
        {"1e6", 1, limit, limitPixels},
    };
    for (const PlacementCase& c : cases) {
        const LayoutRecord record = recordOf(c.xPos);
        EXPECT_DOUBLE_EQ(record.number("xPos"), c.number) << c.xPos;
        EXPECT_EQ(record.pixels("xPos", c.extent), c.pixels) << c.xPos;
    }
}

}  // namespace
}  // namespace qm
