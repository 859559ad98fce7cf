#pragma once

#include "platform/display/Point.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

// The goals of one tween: every property given is moved from its value when the tween starts to the value
// here; properties left empty are not touched (nor taken over from other tweens).
struct TweenProperties {
    // Bits naming what a tween drives, for take-over and for killing part of an object's tweens.
    enum Channel : unsigned {
        X = 1u << 0,
        Y = 1u << 1,
        SCALE_X = 1u << 2,
        SCALE_Y = 1u << 3,
        ROTATION = 1u << 4,
        ALPHA = 1u << 5,
        TINT = 1u << 6,
        GLOW = 1u << 7,
        COLORIZE = 1u << 8,
        CONTRAST = 1u << 9,
        ALL = ~0u,
    };

    // A colour transform towards the colour 0xRRGGBB: amount 1 is a flat fill that keeps alpha, 0 none.
    struct Tint {
        std::uint32_t color = 0;
        double amount = 1;
    };
    // The node's outer glow filter (replacing any glow it has).
    struct Glow {
        std::uint32_t color = 0xFF0000;
        double alpha = 1;
        double blurX = 6;
        double blurY = 6;
        double strength = 2;
        int quality = 1;
    };
    // Recolours by luminance towards the tone 0xRRGGBB; amount 1 is fully the tone.
    struct Colorize {
        std::uint32_t color = 0;
        double amount = 1;
    };

    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<double> rotation;
    // Sizes in the parent's space, reached by scaling; they take precedence over scaleX / scaleY.
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> alpha;
    // Alpha that also drives visibility: shown as soon as a fade to above 0 starts, hidden on reaching 0.
    // Takes precedence over `alpha`.
    std::optional<double> alphaWithVisibility;
    std::optional<Tint> tint;
    std::optional<Glow> glow;
    std::optional<Colorize> colorize;
    // Contrast factor k on each colour channel (v' = k v + 128 (1 - k)), applied after any colorize.
    std::optional<double> contrast;
    // Control points of a quadratic curve from the start position to (x, y) (a missing end coordinate stays
    // where it is). Several points chain quadratic pieces joined halfway between successive control points.
    std::vector<Point> bezier;

    unsigned channels() const;
};

}  // namespace qm
