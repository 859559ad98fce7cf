/*
 * Checks the easing curves, mostly through the lookup by name and in a few places by direct call.
 * Sample points pin down the formulas, while broader tests cover the exact ends, the symmetry of
 * the in-out curves and the overshoot of the back and elastic ones. The last test covers names
 * that the lookup must refuse.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qm {
namespace {

// Linear and three curves for each of five families make 16. A size larger than the list would
// leave null pointers at its end for the loop over the names.
const std::array<const char*, 16> ALL_NAMES{
    "linear",        "easeInQuad",   "easeOutQuad",    "easeInOutQuad",  "easeInCubic",   "easeOutCubic",
    "easeInOutCubic", "easeInExpo",  "easeOutExpo",    "easeInOutExpo",  "easeInBack",    "easeOutBack",
    "easeInOutBack", "easeInElastic", "easeOutElastic", "easeInOutElastic"};

struct EaseCase {
    const char* name;
    double t;
    double expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, GivesTheCurveValue)
{
    const EaseCase& c = GetParam();
    const auto curve = ease::byName(c.name);
    ASSERT_TRUE(curve.has_value());
    EXPECT_NEAR((*curve)(c.t), c.expected, 1e-9);
}

// For example, easeInOutExpo at 0.1 is 0.5 * 2^(10 * (0.2 - 1)) = 0.5 * 2^-8, hence 0.5 / 256.
INSTANTIATE_TEST_SUITE_P(Points, EaseValueTest,
    ::testing::Values(EaseCase{"linear", 0.25, 0.25},
                      EaseCase{"easeInQuad", 0.5, 0.25},
                      EaseCase{"easeOutQuad", 0.5, 0.75},
                      EaseCase{"easeInOutQuad", 0.25, 0.125},
                      EaseCase{"easeInOutQuad", 0.75, 0.875},
                      EaseCase{"easeInCubic", 0.5, 0.125},
                      EaseCase{"easeOutCubic", 0.5, 0.875},
                      EaseCase{"easeInOutCubic", 0.25, 0.0625},
                      EaseCase{"easeInExpo", 0.5, 0.03125},
                      EaseCase{"easeOutExpo", 0.5, 0.96875},
                      EaseCase{"easeInOutExpo", 0.25, 0.015625},
                      EaseCase{"easeInOutExpo", 0.5, 0.5},
                      EaseCase{"easeInOutExpo", 0.75, 0.984375},
                      EaseCase{"easeInOutExpo", 0.1, 0.5 / 256},
                      EaseCase{"easeInBack", 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
                      EaseCase{"easeOutBack", 0.5, 1 - 0.25 * (2.70158 * 0.5 - 1.70158)},
                      EaseCase{"easeInElastic", 0.5, -0.015625},
                      EaseCase{"easeOutElastic", 0.5, 1.015625}),
    [](const auto& testInfo) {
        // Some curves appear at several points, so the name alone would repeat; with t in
        // hundredths, 0.25 gives "easeInOutQuad_25".
        return std::string(testInfo.param.name) + "_" + std::to_string(static_cast<int>(testInfo.param.t * 100));
    });

TEST(EaseTest, EveryCurveIsExactlyZeroAndOneAtTheEnds)
{
    for (const char* name : ALL_NAMES) {
        const Ease curve = *ease::byName(name);
        // Compared exactly, because a bare exponential does not reach its ends: 2^(10 * (t - 1))
        // at 0 is about 0.001, not 0.
        EXPECT_EQ(curve(0), 0.0) << name;
        EXPECT_EQ(curve(1), 1.0) << name;
    }
}

TEST(EaseTest, InOutCurvesAreSymmetricAboutTheMiddle)
{
    for (const char* name : {"easeInOutQuad", "easeInOutCubic", "easeInOutExpo", "easeInOutBack", "easeInOutElastic"}) {
        const Ease curve = *ease::byName(name);
        for (const double t : {0.05, 0.2, 0.35, 0.45})
            EXPECT_NEAR(curve(t) + curve(1 - t), 1.0, 1e-12) << name << " at " << t;
    }
}

TEST(EaseTest, BackAndElasticCurvesLeaveTheRangeInBetween)
{
    EXPECT_LT(ease::inBack(0.3), 0);
    EXPECT_GT(ease::outBack(0.7), 1);
    EXPECT_GT(ease::outElastic(0.1), 1);
}

TEST(EaseTest, UnknownNameGivesNothing)
{
    // A prefix of real names, an empty name and a wrong case all give an empty optional: the match
    // is whole and case-sensitive.
    EXPECT_FALSE(ease::byName("easeInOut").has_value());
    EXPECT_FALSE(ease::byName("").has_value());
    EXPECT_FALSE(ease::byName("EASEINOUTEXPO").has_value());
}

}  // namespace
}  // namespace qm
