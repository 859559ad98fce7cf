#include "core/tracking/TrackingTime.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace qm {

TrackingTime TrackingTime::now()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_wday, local.tm_hour, local.tm_min};
}

std::string TrackingTime::weekdayName() const
{
    static const std::array<std::string, 7> NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    return NAMES[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

std::string TrackingTime::usClockTime() const
{
    const bool afternoon = hour >= 12;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d%s", shown, minute, afternoon ? "PM" : "AM");
    return text.data();
}

}  // namespace qm
