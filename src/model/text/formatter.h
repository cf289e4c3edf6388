#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"

namespace tidecrown {

enum class ModifierOperation;

/// Every display form of durations, dates, amounts, stats and modifiers. Durations are seconds.
class Formatter {
public:
    static constexpr double PERCENTAGE_THRESHOLD = 1.01;

    /// Whether a design value is a fraction, to be shown as a percentage.
    [[nodiscard]] static constexpr bool IsPercentage(double value) {
        return value > -PERCENTAGE_THRESHOLD && value < PERCENTAGE_THRESHOLD;
    }

    /// "1h 2m", "1 hour 2 minutes" and "01:02:05".
    NAMED_MEMBER_ENUM(Types, ABR, FULL, NUM);
    NAMED_MEMBER_ENUM(Subtypes, S, M, H, D);
    NAMED_MEMBER_ENUM(ModifierFormatType, PERCENTAGE, PERCENTAGE_INT, VALUE, TIME);
    NAMED_MEMBER_ENUM(ModifierFormatOption, NONE, ADD_POLARITY, CONVERT_PERCENTAGE, BOTH);

    using TimeSpan = std::chrono::milliseconds;

    /// A duration style: how the units are written and which are shown.
    struct TimeFormatter {
        static constexpr char SEPARATOR = '_';

        TimeFormatter() = default;
        TimeFormatter(Types style, std::vector<Subtypes> shownUnits) : type(style), units(std::move(shownUnits)) {}
        /// From a text like "NUM_HMS" or "abr_dh". Throws `std::invalid_argument` for any other.
        explicit TimeFormatter(std::string_view fmt);

        [[nodiscard]] std::string UnitString(std::int64_t number, Subtypes unit) const;

        Types type = Types::ABR;
        std::vector<Subtypes> units;
    };

    static constexpr int min = 60;
    static constexpr int hour = 3600;
    static constexpr int day = 86400;

    static constexpr std::string_view RESOURCE_FORMAT = "###0.";
    static constexpr std::string_view TRUNK_FORMAT = ".##";
    static constexpr std::string_view POWER_FORMAT = "#,##0";
    static constexpr std::string_view PERCENT = "PERCENT";
    static constexpr std::string_view TIME = "TIME";

    /// Units that are not listed are dropped, not carried into the listed ones.
    static std::string FormatCustom(double seconds, const TimeFormatter& fmt);
    static std::string FormatCustom(double seconds, std::string_view formatting);
    /// "02:05", "01:02:05", "2d 7h"; never less than one second.
    static std::string FormatTaskTimer(double seconds);
    /// The same from zero up to "99d".
    static std::string GetTimersTimeText(double time);
    static std::string GetGameEventTimeLeftText(std::int64_t secondsLeft, bool hasStarted);
    /// "2 hours ago"
    static std::string GetDeliveryTimeText(std::int64_t secondsPassed, bool defaultIsEmpty = true);
    /// "8/6/2019 - 13:20:05", on the server's clock.
    static std::string GetGameEventEndTimeText(std::int64_t secondsPassed);

    /// From the largest unit reached to the smallest that is needed; a lone unit is spelt out.
    static TimeFormatter GetFlexibleTimeStringFormatter(double time);
    static std::string FormatFlexibleTimeString(double time);
    static std::string FormatAbbrTimeString(double time);

    /// "5", "02:05", "1:02:05", "1d 1:01:01"
    static std::string FormatTimeSpan(double amount);
    static std::string FormatTimeSpan(TimeSpan amount);
    /// "00:05", "1:02:05"
    static std::string FormatTimeSpanForUpgrade(double amount);
    static std::string FormatTimeSpanForUpgrade(TimeSpan amount);
    /// "00:00:05", "1:02:05"
    static std::string FormatTimeForTask(double amount);
    static std::string FormatTimeForTask(TimeSpan amount);

    /// The number alone, in the largest unit that the duration exceeds.
    static std::string FormatValueForItems(int minutes);
    static std::string FormatValueForShieldItems(int seconds);

    static std::string FormatNumber(std::int64_t value);
    static std::string FormatGameEventPoints(std::int64_t points);
    static std::string FormatNumberWithSeparators(double value);
    static std::string FormatUnitsCount(float value);
    static std::string FormatHardCurrency(double amount);
    /// In full up to the limit, then "1.5K", "1.25M", "2.5B".
    static std::string FormatResourceAmount(double amount, double maxExplicitAmount = 999);
    static std::string LongFormatResourceAmount(double amount);

    /// A value below 1 as a whole percentage, any other as a whole number.
    static std::string FormatStat(double value);
    /// `format` takes the sign as "{0}" and the magnitude as "{1}" or "{1:pattern}".
    static std::string FormatStat(double value, std::string_view format, std::string_view polaritySign);
    static std::string FormatStatDelta(double value);
    static std::string FormatStatInterger(int value);
    static std::string FormatStatTime(double value);
    static std::string BuildingAttributeFormatter(double value);
    static std::string BuildingAttributeFormatter(double value, bool isPercentage);
    static std::string ChanceProbability(double value);
    /// False for the empty text.
    static bool HasWhitespaceOnly(std::string_view text);
    /// Whether a text holds an alliance's tag in brackets, as names are shown after one: "[OAR]Nemo", "Ne[OAR]mo".
    static bool HoldsAllianceTag(std::string_view text);

    /// The sign comes from the operation, never from the value.
    static std::string FormatModifier(double value, ModifierOperation modifierOperation,
                                      std::string_view modifierProperty, ModifierFormatOption formatOptions);
    static std::string FormatModifier(double value, ModifierFormatType formatType, std::string_view polaritySign);
    static std::string FormatModifier(double value, std::string_view modifierProperty,
                                      ModifierFormatOption formatOptions);
    static std::string FormatModifier(double value, ModifierFormatOption formatOptions);
    static std::string FormatModifier(double value, ModifierOperation modifierOperation,
                                      ModifierFormatOption formatOptions);
    /// Adds or subtracts, a value or a percentage.
    [[nodiscard]] static ModifierOperation OperationOf(bool isPercent, bool subtracts);

private:
    static std::string FormatDate(double dateTime);
};

}  // namespace tidecrown
