#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// The words of the start-up progress text: a title, a blank and a whole percentage. Servers that do not say
// how long a file is, and compressed transfers that deliver more than they announced, must not show
// nonsense, so an unknown share shows the title alone and a known one is held within 0-100 %.
class ProgressCaption {
public:
    // `fraction` of the work done; none, or not a number, for an unknown share.
    static std::string text(const std::string& title, std::optional<double> fraction);
    // The share of a file's bytes that has arrived; none when the total is unknown or 0.
    static std::optional<double> byteFraction(std::uint64_t loaded, std::optional<std::uint64_t> total);
};

}  // namespace qm
