#pragma once

#include "core/util/TweenEase.h"

namespace qm {

// The fraction of the way a Tween has gone at time fraction t (0..1) along a curve of a given severity.
// Every curve gives 0 at t = 0 and exactly 1 at t = 1; the back curves leave 0..1 in between.
class TweenEasing {
public:
    static double value(TweenEase ease, double t, double severity);

private:
    static double easeIn(double t, double s);
    static double easeOut(double t, double s);
    static double backIn(double t, double s);
    static double backOut(double t, double s);
    static double elasticIn(double t, double s);
    // Runs `in` over the first half and `out` over the second, each squeezed into its half.
    static double inOut(double (*in)(double, double), double (*out)(double, double), double t, double s);
};

}  // namespace qm
