/*
 * Maps the elapsed fraction t of a move, from 0 to 1, to the share of the distance covered, with
 * the severity shaping the curve. value() picks the curve, and inOut() joins an in and an out
 * curve at the middle.
 */
#include "core/util/TweenEasing.h"

#include <cmath>
#include <numbers>

namespace qm {

double TweenEasing::value(TweenEase ease, double t, double severity)
{
    switch (ease) {
    case TweenEase::EaseIn: return easeIn(t, severity);
    case TweenEase::EaseOut: return easeOut(t, severity);
    case TweenEase::EaseInOut: return inOut(&easeIn, &easeOut, t, severity);
    case TweenEase::BackIn: return backIn(t, severity);
    case TweenEase::BackOut: return backOut(t, severity);
    case TweenEase::BackInOut: return inOut(&backIn, &backOut, t, severity);
    case TweenEase::ElasticIn: return elasticIn(t, severity);
    }
    return t;
}

double TweenEasing::easeIn(double t, double s)
{
    return std::pow(t, s);
}

double TweenEasing::easeOut(double t, double s)
{
    return 1 - std::pow(1 - t, s);
}

double TweenEasing::backIn(double t, double s)
{
    // Above s = 1 the move first backs away: s = 2 and t = 0.25 give 0.03125 - 0.0625 = -0.03125.
    return s * t * t * t - (s - 1) * t * t;
}

double TweenEasing::backOut(double t, double s)
{
    const double u = 1 - t;
    return 1 - (s * u * u * u - (s - 1) * u * u);
}

double TweenEasing::elasticIn(double t, double s)
{
    return 1 - std::cos(s * t * std::numbers::pi) * (1 - t);
}

double TweenEasing::inOut(double (*in)(double, double), double (*out)(double, double), double t, double s)
{
    if (t < 0.5) return 0.5 * in(2 * t, s);
    // For EaseInOut with s = 2, t = 0.75 becomes 0.5 in the second half, easeOut gives 0.75, and
    // the result is 0.875.
    return 0.5 + 0.5 * out(2 * t - 1, s);
}

}  // namespace qm
