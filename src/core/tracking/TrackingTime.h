#pragma once

#include <string>

namespace qm {

// The local weekday and clock time a page view carries, read once per view.
struct TrackingTime {
    // 0 Sunday .. 6 Saturday; hour 0 .. 23.
    int weekday = 0;
    int hour = 0;
    int minute = 0;

    static TrackingTime now();

    // "Sunday" .. "Saturday".
    std::string weekdayName() const;
    // The US form: "12:05AM", "09:30AM", "12:00PM", "01:07PM".
    std::string usClockTime() const;
};

}  // namespace qm
