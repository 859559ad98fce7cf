#pragma once

#include <chrono>
#include <cstddef>

namespace qm {

// How long the Facebook stand-in's login attempts and access tokens last, and how many of each it keeps.
struct SiteFacebookLimits {
    std::chrono::milliseconds attemptLifetime = std::chrono::minutes(10);
    std::chrono::milliseconds tokenLifetime = std::chrono::hours(1);
    std::size_t maxAttempts = 1000;
    std::size_t maxTokens = 1000;
};

}  // namespace qm
