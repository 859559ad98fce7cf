/*
 * Checks how a load fraction becomes the caption on screen, and how loaded and total byte counts
 * become that fraction.
 */
#include "core/startup/ProgressCaption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

TEST(ProgressCaption, ShowsTheTitleABlankAndTheRoundedPercentage)
{
    // Halves round up, so 0.125 (12.5 percent) gives 13. Values outside 0 to 1 are clamped,
    // infinity included, while NaN or no value leaves the bare title.
    const struct {
        std::optional<double> fraction;
        const char* text;
    } cases[] = {
        {0.0, "LOADING 0%"},           {0.125, "LOADING 13%"},     {0.5, "LOADING 50%"},
        {0.994, "LOADING 99%"},        {0.995, "LOADING 100%"},    {1.0, "LOADING 100%"},
        {1.25, "LOADING 100%"},        {-0.5, "LOADING 0%"},       {std::nullopt, "LOADING"},
        {std::nan(""), "LOADING"},     {std::numeric_limits<double>::infinity(), "LOADING 100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressCaption::text("LOADING", c.fraction), c.text);
}

TEST(ProgressCaption, AFileOfUnknownOrNoLengthHasNoShare)
{
    EXPECT_EQ(ProgressCaption::byteFraction(50, 200), 0.25);
    // No clamping at this stage: 1.5 is cut to 100% when the caption is made.
    EXPECT_EQ(ProgressCaption::byteFraction(300, 200), 1.5);
    EXPECT_EQ(ProgressCaption::byteFraction(50, std::nullopt), std::nullopt);
    EXPECT_EQ(ProgressCaption::byteFraction(0, 0), std::nullopt);
}

}  // namespace
}  // namespace qm
