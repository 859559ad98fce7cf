/*
 * Computes the easing curves as plain functions of time and looks them up by name. The quad,
 * cubic, back and elastic out-curves are the in-curve turned round, 1 - in(1 - t), and their
 * in-out forms join two half-size copies through inOutOf; the expo curves write their formulas
 * out. Input passes through pinned, directly or by way of the in-curve, so times outside 0..1 give
 * 0 or 1.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace qm::ease {

namespace {

// How far the back curves overshoot: about 10 % past the ends.
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;
constexpr double ELASTIC_PERIOD = 2 * std::numbers::pi / 3;
constexpr double ELASTIC_IN_OUT_PERIOD = 2 * std::numbers::pi / 4.5;

// The ends are pinned so that no rounding of a curve leaves a property short of its goal.
template <class Curve>
double pinned(double t, Curve curve)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return curve(t);
}

// Mirrors an in-curve into the second half of an in-out curve.
template <class InCurve>
double inOutOf(double t, InCurve in)
{
    // With in(u) = u * u, t = 0.75 gives 1 - in(0.5) / 2 = 0.875. At t = 0.5 the second branch
    // gives 1 - in(1) / 2 = 0.5, so the halves meet.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double backIn(double t, double overshoot)
{
    // Negative while 0 < t < overshoot / (overshoot + 1): with 1.70158, t = 0.5 gives about
    // -0.088.
    return t * t * ((overshoot + 1) * t - overshoot);
}

}  // namespace

double linear(double t)
{
    return pinned(t, [](double u) { return u; });
}

double inQuad(double t)
{
    return pinned(t, [](double u) { return u * u; });
}

double outQuad(double t)
{
    return 1 - inQuad(1 - t);
}

double inOutQuad(double t)
{
    return pinned(t, [](double u) { return inOutOf(u, inQuad); });
}

double inCubic(double t)
{
    return pinned(t, [](double u) { return u * u * u; });
}

double outCubic(double t)
{
    return 1 - inCubic(1 - t);
}

double inOutCubic(double t)
{
    return pinned(t, [](double u) { return inOutOf(u, inCubic); });
}

double inExpo(double t)
{
    // The formula alone gives 2^-10, about 0.001, at u = 0; pinned supplies the 0.
    return pinned(t, [](double u) { return std::exp2(10 * u - 10); });
}

double outExpo(double t)
{
    return pinned(t, [](double u) { return 1 - std::exp2(-10 * u); });
}

double inOutExpo(double t)
{
    return pinned(t, [](double u) {
        return u < 0.5 ? 0.5 * std::exp2(20 * u - 10) : 1 - 0.5 * std::exp2(-20 * u + 10);
    });
}

double inBack(double t)
{
    return pinned(t, [](double u) { return backIn(u, BACK_OVERSHOOT); });
}

double outBack(double t)
{
    return 1 - inBack(1 - t);
}

double inOutBack(double t)
{
    return pinned(t, [](double u) {
        return inOutOf(u, [](double v) { return backIn(v, BACK_IN_OUT_OVERSHOOT); });
    });
}

double inElastic(double t)
{
    // At u = 1 the sine's argument is -0.75 * 2 pi / 3 = -pi / 2, so the curve arrives at 1.
    return pinned(t, [](double u) { return -std::exp2(10 * u - 10) * std::sin((u * 10 - 10.75) * ELASTIC_PERIOD); });
}

double outElastic(double t)
{
    return 1 - inElastic(1 - t);
}

double inOutElastic(double t)
{
    return pinned(t, [](double u) {
        return inOutOf(u, [](double v) {
            return -std::exp2(10 * v - 10) * std::sin((v * 10 - 11.125) * ELASTIC_IN_OUT_PERIOD);
        });
    });
}

std::optional<Ease> byName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Ease>, 16> curves{{
        {"linear", linear},
        {"easeInQuad", inQuad},       {"easeOutQuad", outQuad},       {"easeInOutQuad", inOutQuad},
        {"easeInCubic", inCubic},     {"easeOutCubic", outCubic},     {"easeInOutCubic", inOutCubic},
        {"easeInExpo", inExpo},       {"easeOutExpo", outExpo},       {"easeInOutExpo", inOutExpo},
        {"easeInBack", inBack},       {"easeOutBack", outBack},       {"easeInOutBack", inOutBack},
        {"easeInElastic", inElastic}, {"easeOutElastic", outElastic}, {"easeInOutElastic", inOutElastic},
    }};
    // The match is exact and case-sensitive.
    for (const auto& [curveName, curve] : curves)
        if (curveName == name) return curve;
    return std::nullopt;
}

}  // namespace qm::ease
