#pragma once

#include <optional>
#include <string_view>

namespace qm {

// An easing curve: the fraction of the way done at time fraction t in 0..1. Every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1; back and elastic curves leave 0..1 in between.
using Ease = double (*)(double t);

namespace ease {

double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double inBack(double t);
double outBack(double t);
double inOutBack(double t);
double inElastic(double t);
double outElastic(double t);
double inOutElastic(double t);

// The curve named in configuration or component code: "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad",
// and likewise Cubic, Expo, Back and Elastic. Nothing for an unknown name.
std::optional<Ease> byName(std::string_view name);

}  // namespace ease
}  // namespace qm
