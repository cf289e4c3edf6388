/*
 * Converts between instants and calendar fields in UTC, and prints and reads dates on top of that.
 * Formatting cuts the pattern into runs of one repeated letter and turns each into text, and the
 * ISO parser uses the same formatter to check what it has read. Local time is made by shifting the
 * instant and then treating it as UTC.
 */
#include "base/dates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "base/numbers.h"

namespace base {
namespace {

// The first second of year 1 and the last of year 9999, so a printed year fits in four digits.
constexpr std::int64_t FIRST_INSTANT = -62'135'596'800;
constexpr std::int64_t LAST_INSTANT = 253'402'300'799;

constexpr std::array<std::string_view, 12> MONTHS = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::time_t WholeSeconds(double instant) {
    // Rounds down rather than towards zero: -0.5 becomes -1, which is 23:59:59 on the last day of
    // 1969.
    return std::clamp(ToInt64(std::floor(instant)), FIRST_INSTANT, LAST_INSTANT);
}

std::string FormatField(const CivilTime& time, char letter, size_t length) {
    // The run's length is the minimum width, filled with zeros: month 1 prints as "1" for M and
    // "01" for MM.
    const auto number = [length](int value) { return fmt::format("{:0{}}", value, length); };
    const auto name = [length](std::string_view full) { return std::string(length == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
        case 'y':
            return number(length <= 2 ? time.year % 100 : time.year);
        case 'M':
            return length < 3 ? number(time.month) : name(MONTHS.at(time.month - 1));
        case 'd':
            return length < 3 ? number(time.day) : name(DAYS.at(time.weekday));
        case 'H':
            return number(time.hour);
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1.
            return number((time.hour + 11) % 12 + 1);
        case 'm':
            return number(time.minute);
        case 's':
            return number(time.second);
        case 't':
            return time.hour < 12 ? "AM" : "PM";
        default:
            return std::string(length, letter);
    }
}

}  // namespace

CivilTime ToCivil(double instant) {
    const std::time_t seconds = WholeSeconds(instant);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

// timegm carries fields that are out of range, so month 13 becomes January of the next year. The
// weekday is ignored.
double FromCivil(const CivilTime& time) {
    std::tm parts{.tm_sec = time.second,
                  .tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - 1900};
    return static_cast<double>(timegm(&parts));
}

double ToLocal(double instant) {
    const std::time_t seconds = WholeSeconds(instant);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // The offset is the one in force at that instant, so summer time is respected. At two hours
    // ahead of UTC, 08:00 becomes an instant that prints as 10:00; it is for display and no longer
    // marks the same moment.
    return instant + static_cast<double>(parts.tm_gmtoff);
}

std::string FormatDate(double instant, std::string_view pattern) {
    const CivilTime time = ToCivil(instant);
    std::string text;
    while (!pattern.empty()) {
        // A run that reaches the end finds no other letter, and min turns that into the remaining
        // length.
        const size_t length = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        text += FormatField(time, pattern[0], length);
        pattern.remove_prefix(length);
    }
    return text;
}

std::string FormatIso8601(double instant) {
    return FormatDate(instant, "yyyy-MM-ddTHH:mm:ssZ");
}

std::optional<double> ParseIso8601(std::string_view text) {
    if (text.size() != std::string_view("yyyy-MM-ddTHH:mm:ssZ").size()) {
        return std::nullopt;
    }
    const auto field = [text](size_t start, size_t length) { return ParseInt(text.substr(start, length)).value_or(0); };
    const double instant = FromCivil({field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)});
    // Printing the result again is the real check. It catches wrong separators, fields that were
    // not numbers and were read as 0, and dates such as 30 February, which comes back as a day in
    // March.
    return FormatIso8601(instant) == text ? std::optional(instant) : std::nullopt;
}

}  // namespace base
