/*
 * Turns a share of work or bytes into caption text.
 */
#include "core/startup/ProgressCaption.h"

#include "core/util/PixelRound.h"

#include <algorithm>
#include <cmath>

namespace qm {

std::string ProgressCaption::text(const std::string& title, std::optional<double> fraction)
{
    if (!fraction || std::isnan(*fraction)) return title;
    // Clamped before rounding: 0.256 gives 26, 1.7 gives 100 and -0.2 gives 0.
    const double percent = roundHalfUp(100 * std::clamp(*fraction, 0.0, 1.0));
    return title + " " + std::to_string(static_cast<int>(percent)) + "%";
}

std::optional<double> ProgressCaption::byteFraction(std::uint64_t loaded, std::optional<std::uint64_t> total)
{
    // A zero total would make the division meaningless.
    if (!total || *total == 0) return std::nullopt;
    return static_cast<double>(loaded) / static_cast<double>(*total);
}

}  // namespace qm
