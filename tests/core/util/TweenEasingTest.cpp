/*
 * Checks the easing curves as plain functions of progress t and a severity, without a clock or a
 * tween. The first case pins both ends of the curves, the second compares points in between with
 * hand-worked fractions, and the last one finds the lowest point of a curve that dips below zero.
 */
#include "core/util/TweenEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace qm {
namespace {

constexpr TweenEase ALL_EASES[] = {TweenEase::EaseIn,  TweenEase::EaseOut,   TweenEase::EaseInOut,
                                   TweenEase::BackIn,  TweenEase::BackOut,   TweenEase::BackInOut,
                                   TweenEase::ElasticIn};

TEST(TweenEasing, EveryCurveStartsAtZeroAndEndsExactlyAtOne)
{
    for (const double severity : {2.0, 5.0, 1.5}) {
        for (const TweenEase ease : ALL_EASES) {
            SCOPED_TRACE("ease " + std::to_string(static_cast<int>(ease)) + " severity " + std::to_string(severity));
            // The start may carry rounding error, but the end must be exactly 1.0.
            EXPECT_NEAR(TweenEasing::value(ease, 0, severity), 0, 1e-12);
            EXPECT_EQ(TweenEasing::value(ease, 1, severity), 1.0);
        }
    }
}

struct EasingCase {
    TweenEase ease;
    double t;
    double severity;
    double expected;
};

TEST(TweenEasing, CurvesBetweenTheEnds)
{
    // The in-out rows are half-size copies of the in curve: at t 0.25 with severity 5, half of 0.5
    // to the fifth is 1/64, or 0.015625. The out rows mirror the in rows, so a dip of 1/27 below 0
    // becomes an overshoot of 1/27 above 1.
    const EasingCase cases[] = {
        {TweenEase::EaseIn, 0.5, 2, 0.25},
        {TweenEase::EaseIn, 0.5, 5, 1.0 / 32},
        {TweenEase::EaseOut, 0.5, 2, 0.75},
        {TweenEase::EaseInOut, 0.25, 2, 0.125},
        {TweenEase::EaseInOut, 0.5, 2, 0.5},
        {TweenEase::EaseInOut, 0.75, 2, 0.875},
        {TweenEase::EaseInOut, 0.25, 5, 0.015625},
        {TweenEase::BackIn, 1.0 / 3, 2, -1.0 / 27},
        {TweenEase::BackOut, 2.0 / 3, 2, 1 + 1.0 / 27},
        {TweenEase::BackInOut, 1.0 / 6, 2, -1.0 / 54},
        {TweenEase::BackInOut, 5.0 / 6, 2, 1 + 1.0 / 54},
        {TweenEase::ElasticIn, 0.5, 2, 1.5},
        {TweenEase::ElasticIn, 0.25, 2, 1 - std::cos(std::numbers::pi / 2) * 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " t " + std::to_string(c.t));
        EXPECT_NEAR(TweenEasing::value(c.ease, c.t, c.severity), c.expected, 1e-12);
    }
}

TEST(TweenEasing, BackInWithSeverityTwoDipsNoLowerThanAtOneThird)
{
    const double dip = TweenEasing::value(TweenEase::BackIn, 1.0 / 3, 2);
    // Step 100 of 300 lands on the dip itself, so the small slack is needed for rounding.
    for (int i = 0; i <= 300; ++i) EXPECT_GE(TweenEasing::value(TweenEase::BackIn, i / 300.0, 2), dip - 1e-12);
}

}  // namespace
}  // namespace qm
