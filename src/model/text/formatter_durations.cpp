/*
 * Turns durations and moments into display text. Public methods pick a style and a list of units,
 * and most of them end in FormatCustom, which cuts the duration to whole seconds and takes each
 * unit's share with Count. Two private helpers serve the timers: ClockText for exact clock forms,
 * and CountdownText for forms that coarsen as the time grows. The TimeSpan overloads hold the
 * logic, and their double versions convert to milliseconds first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/text/common_constants.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using enum Formatter::Subtypes;
using enum Formatter::Types;

struct Unit {
    std::int64_t seconds;
    std::string_view abbreviation;
    std::string_view word;
};

/// By `Formatter::Subtypes`.
constexpr std::array<Unit, 4> UNITS = {{
    {1, "s", "second"},
    {Formatter::min, "m", "minute"},
    {Formatter::hour, "h", "hour"},
    {Formatter::day, "d", "day"},
}};

const Unit& UnitOf(Formatter::Subtypes unit) {
    return UNITS.at(static_cast<size_t>(unit));
}

/// How many of `unit` are left once the larger units are taken out.
std::int64_t Count(std::int64_t seconds, Formatter::Subtypes unit) {
    // The next larger unit is the modulus, and days have none. 3725 seconds give 3725 % 86400 /
    // 3600 = 1 hour, 3725 % 3600 / 60 = 2 minutes and 3725 % 60 = 5 seconds.
    const std::int64_t rest = unit == D ? seconds : seconds % UNITS.at(static_cast<size_t>(unit) + 1).seconds;
    return rest / UnitOf(unit).seconds;
}

// Anything under a minute, zero and negatives included, falls through to seconds.
Formatter::Subtypes LargestUnit(std::int64_t seconds) {
    for (const Formatter::Subtypes unit : {D, H, M}) {
        if (seconds >= UnitOf(unit).seconds) {
            return unit;
        }
    }
    return S;
}

template <class E>
E RequireMember(std::string_view name, std::string_view format) {
    if (const std::optional<E> member = base::ParseEnum<E>(name)) {
        return *member;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a time format like \"NUM_HMS\"", format));
}

// Rounding to milliseconds comes before the cut to whole seconds, so 59.9996 counts as 60 seconds
// and not 59.
Formatter::TimeSpan SpanOf(double seconds) {
    return Formatter::TimeSpan(base::ToInt64(std::round(seconds * 1000)));
}

std::int64_t WholeSeconds(Formatter::TimeSpan span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

/// "02:05", "1:02:05" or "1d 0:02:05".
std::string ClockText(std::int64_t seconds) {
    // Both tests look at the whole duration, not at the unit's share. That keeps the zero hour in
    // "1d 0:02:05".
    const std::string days = seconds >= Formatter::day ? fmt::format("{}d ", Count(seconds, D)) : "";
    const std::string hours = seconds >= Formatter::hour ? fmt::format("{}:", Count(seconds, H)) : "";
    return days + hours + Formatter::FormatCustom(static_cast<double>(seconds), {NUM, {M, S}});
}

// Precision drops as the time grows: minutes and seconds under an hour, all three under a day,
// then days and hours only. 190,800 seconds read "2d 5h".
std::string CountdownText(double seconds) {
    if (seconds < Formatter::hour) {
        return Formatter::FormatCustom(seconds, {NUM, {M, S}});
    }
    if (seconds < Formatter::day) {
        return Formatter::FormatCustom(seconds, {NUM, {H, M, S}});
    }
    return Formatter::FormatCustom(seconds, {ABR, {D, H}});
}

}  // namespace

Formatter::TimeFormatter::TimeFormatter(std::string_view fmt) {
    // Upper case first, so that "abr_dh" matches the enumerators' names.
    const std::vector<std::string> pieces = base::Split(base::ToUpper(fmt), std::string(1, SEPARATOR));
    // The style is checked before the units: a text without a separator passes an empty name here,
    // so that the failure is raised before the second piece is read.
    type = RequireMember<Types>(pieces.size() > 1 ? pieces[0] : "", fmt);
    for (const char letter : pieces[1]) {
        units.push_back(RequireMember<Subtypes>(std::string(1, letter), fmt));
    }
}

// The full form brings its own leading space and plural, as in "1 hour" and "2 hours"; the numeric
// form has no unit text.
std::string Formatter::TimeFormatter::UnitString(std::int64_t number, Subtypes unit) const {
    if (type == FULL) {
        return fmt::format(" {}{}", UnitOf(unit).word, number == 1 ? "" : "s");
    }
    return std::string(type == ABR ? UnitOf(unit).abbreviation : "");
}

std::string Formatter::FormatCustom(double seconds, const TimeFormatter& fmt) {
    const std::int64_t whole = base::ToInt64(seconds);
    std::vector<std::string> pieces;
    // The numeric style looks only at how many units are listed: three give "HH:MM:SS", any other
    // number gives "MM:SS".
    if (fmt.type == NUM) {
        for (const Subtypes unit : fmt.units.size() == 3 ? std::vector{H, M, S} : std::vector{M, S}) {
            pieces.push_back(base::FormatNumber(Count(whole, unit), "D2"));
        }
        return base::Join(pieces, ":");
    }
    // Listed units appear in the order given, zeros included. With hours alone, 90,000 seconds
    // read "1h", since the full day is taken out.
    for (const Subtypes unit : fmt.units) {
        const std::int64_t count = Count(whole, unit);
        pieces.push_back(base::ToText(count) + fmt.UnitString(count, unit));
    }
    return base::Join(pieces, " ");
}

std::string Formatter::FormatCustom(double seconds, std::string_view formatting) {
    return FormatCustom(seconds, TimeFormatter(formatting));
}

std::string Formatter::FormatTaskTimer(double seconds) {
    // From 100 days on only the days are shown. The floor of one second makes 0 read "00:01".
    return seconds >= 100 * day ? FormatCustom(seconds, {ABR, {D}}) : CountdownText(std::max(seconds, 1.0));
}

std::string Formatter::GetTimersTimeText(double time) {
    // Longer times are capped, so 120 days read "99d".
    constexpr double LONGEST = 99 * day;
    return time >= LONGEST ? FormatCustom(LONGEST, {ABR, {D}}) : CountdownText(time);
}

std::string Formatter::GetGameEventTimeLeftText(std::int64_t secondsLeft, bool /*hasStarted*/) {
    return GetTimersTimeText(static_cast<double>(secondsLeft));
}

std::string Formatter::GetDeliveryTimeText(std::int64_t secondsPassed, bool defaultIsEmpty) {
    // With `defaultIsEmpty` off, zero goes on and reads as 0 seconds ago.
    if (secondsPassed == 0 && defaultIsEmpty) {
        return {};
    }
    const std::string age = FormatCustom(static_cast<double>(secondsPassed), {FULL, {LargestUnit(secondsPassed)}});
    return fmt::format("{0} {1}", age, LM::_("ago"));
}

std::string Formatter::GetGameEventEndTimeText(std::int64_t secondsPassed) {
    const double moment = CommonConstants::TimeOrigin + static_cast<double>(secondsPassed);
    return fmt::format("{0} - {1}", FormatDate(moment), base::FormatDate(moment, "HH:mm:ss"));
}

std::string Formatter::FormatDate(double dateTime) {
    const base::CivilTime date = base::ToCivil(dateTime);
    return fmt::format("{0}/{1}/{2}", date.day, date.month, date.year);
}

Formatter::TimeFormatter Formatter::GetFlexibleTimeStringFormatter(double time) {
    const std::int64_t seconds = base::ToInt64(time);
    std::vector<Subtypes> units = {LargestUnit(seconds)};
    // Adds the next smaller unit until the last one divides the duration evenly; seconds always
    // do, so the loop ends there at the latest. The subtraction relies on Subtypes running from S
    // up to D. 86,460 seconds give days, hours and minutes, "1d 0h 1m", while 7200 give hours
    // alone, "2 hours".
    while (seconds % UnitOf(units.back()).seconds != 0) {
        units.push_back(static_cast<Subtypes>(static_cast<int>(units.back()) - 1));
    }
    return {units.size() == 1 ? FULL : ABR, units};
}

std::string Formatter::FormatFlexibleTimeString(double time) {
    return FormatCustom(time, GetFlexibleTimeStringFormatter(time));
}

std::string Formatter::FormatAbbrTimeString(double time) {
    return FormatCustom(time, {ABR, GetFlexibleTimeStringFormatter(time).units});
}

std::string Formatter::FormatTimeSpan(double amount) {
    return FormatTimeSpan(SpanOf(amount));
}

std::string Formatter::FormatTimeSpan(TimeSpan amount) {
    const std::int64_t seconds = WholeSeconds(amount);
    return seconds < min ? base::ToText(seconds) : ClockText(seconds);
}

std::string Formatter::FormatTimeSpanForUpgrade(double amount) {
    return FormatTimeSpanForUpgrade(SpanOf(amount));
}

std::string Formatter::FormatTimeSpanForUpgrade(TimeSpan amount) {
    return ClockText(WholeSeconds(amount));
}

std::string Formatter::FormatTimeForTask(double amount) {
    return FormatTimeForTask(SpanOf(amount));
}

std::string Formatter::FormatTimeForTask(TimeSpan amount) {
    const std::int64_t seconds = WholeSeconds(amount);
    // ClockText leaves the hours out below one hour, so they are put back here as zeros.
    return (seconds < hour ? "00:" : "") + ClockText(seconds);
}

std::string Formatter::FormatValueForItems(int minutes) {
    constexpr int HOUR = hour / min;
    constexpr int DAY = day / min;
    // The comparisons are strict and the division drops the remainder: 60 minutes stay "60", 120
    // give "2", 1440 give "24" and 1500 give "1".
    return base::ToText(minutes / (minutes > DAY ? DAY : minutes > HOUR ? HOUR : 1));
}

std::string Formatter::FormatValueForShieldItems(int seconds) {
    // Minutes start at exactly 60 seconds, but hours and days only past their length: 60 gives "1"
    // and 3600 gives "60".
    return base::ToText(seconds / (seconds > day ? day : seconds > hour ? hour : seconds >= min ? min : 1));
}

}  // namespace tidecrown
