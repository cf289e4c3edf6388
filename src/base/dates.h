#pragma once

#include <optional>
#include <string>
#include <string_view>

/// An instant is a number of seconds since 1970, UTC.
namespace base {

struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 is Sunday
};

/// Instants outside the years 1 to 9999 stop at those limits.
[[nodiscard]] CivilTime ToCivil(double instant);
[[nodiscard]] double FromCivil(const CivilTime& time);
/// Shifts an instant so that it prints as the device's local time.
[[nodiscard]] double ToLocal(double instant);

/// Runs of y, M, d, H, h, m and s are fields ("dd/MM/yyyy HH:mm"), "MMM" and "MMMM" month names,
/// "ddd" and "dddd" day names, "tt" is AM or PM; everything else is copied.
[[nodiscard]] std::string FormatDate(double instant, std::string_view pattern);

/// "2026-01-31T08:05:00Z"
[[nodiscard]] std::string FormatIso8601(double instant);
[[nodiscard]] std::optional<double> ParseIso8601(std::string_view text);

}  // namespace base
