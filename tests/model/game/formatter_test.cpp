/*
 * Pins down the exact texts the formatter gives for times, amounts, stats and modifiers. Most
 * tests list pairs of a formatted value and its expected text and hand them to ExpectTexts, which
 * reports a mismatch by its row. The rows sit on or beside the limits where a unit, a rounding or
 * a sign changes, so a changed limit shows up as a changed text.
 */
#include "model/text/formatter.h"

#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using F = Formatter;
using enum ModifierOperation;
using enum Formatter::ModifierFormatOption;

/// Each row is what was formatted and what it should read.
void ExpectTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Rows are counted from 0 in the failure message. The texts are formatted while the list is
    // built, so an exception there ends the test before a row is compared.
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].first, rows[row].second) << "row " << row;
    }
}

TEST(Formatter, CustomStylesDropTheUnitsThatAreNotListed) {
    // Time in an unlisted unit is dropped, not carried into a smaller one: 3725 seconds are 1h 2m
    // 5s, and minutes alone read 2m, not 62m. Listed units stay even at zero, fractions of a
    // second are cut, and the style's letter case does not matter.
    ExpectTexts({
        {F::FormatCustom(3725.9, "abr_dhms"), "0d 1h 2m 5s"},
        {F::FormatCustom(3725, "ABR_M"), "2m"},
        {F::FormatCustom(3720, "FULL_HMS"), "1 hour 2 minutes 0 seconds"},
        {F::FormatCustom(3725, "NUM_MS"), "02:05"},
        {F::FormatCustom(90061, "NUM_HMS"), "01:01:01"},
    });
    // In turn: a style without units, an unknown style, an unknown unit and an empty text.
    for (const char* malformed : {"NUM", "LONG_HMS", "NUM_HX", ""}) {
        EXPECT_THROW(F::FormatCustom(1, malformed), std::invalid_argument) << malformed;
    }
}

TEST(Formatter, CountdownsChangeTheirFormAtTheHourAndTheDay) {
    // The two countdowns round differently: the task timer takes 0.4 up to a full second, while
    // the other cuts 3599.9 down to 59:59. The second also stops at 99 days, although 9,000,000
    // seconds are a little over 104.
    ExpectTexts({
        {F::FormatTaskTimer(0.4), "00:01"},
        {F::FormatTaskTimer(3600), "01:00:00"},
        {F::FormatTaskTimer(86400), "1d 0h"},
        {F::FormatTaskTimer(8'640'000), "100d"},
        {F::GetTimersTimeText(0), "00:00"},
        {F::GetTimersTimeText(3599.9), "59:59"},
        {F::GetTimersTimeText(86399), "23:59:59"},
        {F::GetTimersTimeText(9'000'000), "99d"},
    });
}

TEST(Formatter, FlexibleTimesShowOnlyTheUnitsThatAreNeeded) {
    // A single unit is spelled out and several are abbreviated. Zero units at the end are dropped,
    // but one in between stays, as in 1d 0h 1m. The end time is in UTC with the day before the
    // month, so 8/6 is the 8th of June.
    ExpectTexts({
        {F::FormatFlexibleTimeString(0), "0 seconds"},
        {F::FormatFlexibleTimeString(60), "1 minute"},
        {F::FormatFlexibleTimeString(90), "1m 30s"},
        {F::FormatFlexibleTimeString(3720), "1h 2m"},
        {F::FormatFlexibleTimeString(86460), "1d 0h 1m"},
        {F::FormatFlexibleTimeString(90061), "1d 1h 1m 1s"},
        {F::FormatAbbrTimeString(86400), "1d"},
        {F::GetDeliveryTimeText(0), ""},
        {F::GetDeliveryTimeText(0, false), "0 seconds ago"},
        {F::GetDeliveryTimeText(119), "1 minute ago"},
        {F::GetGameEventEndTimeText(1'560'000'005), "8/6/2019 - 13:20:05"},
    });
}

TEST(Formatter, TimeSpansKeepTheirZeroHoursAfterDays) {
    // The columns differ below an hour in how far they pad with zeros, and agree from there on.
    // 59.9996 must round before it is split into units, or it would read as 59 seconds.
    const std::tuple<double, const char*, const char*, const char*> rows[] = {
        {5, "5", "00:05", "00:00:05"},
        {59.9996, "01:00", "01:00", "00:01:00"},
        {3725, "1:02:05", "1:02:05", "1:02:05"},
        {86400, "1d 0:00:00", "1d 0:00:00", "1d 0:00:00"},
    };
    for (const auto& [seconds, plain, upgrade, task] : rows) {
        EXPECT_EQ(F::FormatTimeSpan(seconds), plain);
        EXPECT_EQ(F::FormatTimeSpanForUpgrade(seconds), upgrade);
        EXPECT_EQ(F::FormatTimeForTask(seconds), task);
    }
}

TEST(Formatter, EveryBoundaryBelongsToTheSmallerUnit) {
    // A limit itself still uses the smaller unit: 1e6 is 1000K, and for shields 3600 is 60
    // minutes, not 1 hour. Anything above it moves on, so 999.4 is already 1K. The second argument
    // of 100 lowers the first limit, which turns 500 into .5K.
    ExpectTexts({
        {F::FormatResourceAmount(999), "999"},
        {F::FormatResourceAmount(999.4), "1K"},
        {F::FormatResourceAmount(500, 100), ".5K"},
        {F::FormatResourceAmount(1e6), "1000K"},
        {F::FormatResourceAmount(1'250'000), "1.25M"},
        {F::FormatResourceAmount(2.5e9), "2.5B"},
        {F::LongFormatResourceAmount(99'999'999'999), "99,999,999,999"},
        {F::LongFormatResourceAmount(1e11), "100B"},
        {F::FormatValueForItems(60), "60"},
        {F::FormatValueForItems(1440), "24"},
        {F::FormatValueForItems(3725), "2"},
        {F::FormatValueForShieldItems(60), "1"},
        {F::FormatValueForShieldItems(3600), "60"},
        {F::FormatValueForShieldItems(86400), "24"},
    });
}

TEST(Formatter, StatsBelowOneArePercentages) {
    // Percentages are rounded, as 99.9 gives 100, though 12.5 comes out as 12. Values from one
    // upwards are cut instead, so 5.7 gives 5 and 2.9 gives +2. Exactly 1 is a plain number for a
    // building attribute, not 100%.
    ExpectTexts({
        {F::FormatStat(0.125), "12 %"},
        {F::FormatStat(0.999), "100 %"},
        {F::FormatStat(-0.5), "-50 %"},
        {F::FormatStat(5.7), "5"},
        {F::FormatStatDelta(0.1234), "+12.3%"},
        {F::FormatStatDelta(0.0005), "+0%"},
        {F::FormatStatDelta(-0.05), "-5%"},
        {F::FormatStatDelta(2.9), "+2"},
        {F::FormatStatTime(-90), "-1m 30s"},
        {F::BuildingAttributeFormatter(0.1), "10%"},
        {F::BuildingAttributeFormatter(0), "0%"},
        {F::BuildingAttributeFormatter(1), "1"},
        {F::ChanceProbability(0.05), "5.0000%"},
    });
}

TEST(Formatter, AModifierTakesItsSignFromItsOperation) {
    const auto stat = base::Make<StatData>();
    stat->format = "Percentage";
    // The operation decides the sign, not the number: -2500 that is added reads +2,500. Without
    // the percentage conversion 0.15 is not multiplied by 100. Multiplying has no sign, and 1200
    // of build_time is read as seconds, hence 20m.
    ExpectTexts({
        {F::FormatModifier(0.15, OP_ADD_PERCENT, CONVERT_PERCENTAGE), "+15 %"},
        {F::FormatModifier(0.15, OP_SUB_PERCENT, NONE), "-0.15 %"},
        {F::FormatModifier(-2500, OP_ADD_VALUE, ADD_POLARITY), "+2,500"},
        {F::FormatModifier(2, OP_MULT_VALUE, BOTH), "2"},
        {F::FormatModifier(0.5, BOTH), "+1"},
        {F::FormatModifier(1200, OP_SUB_VALUE, "build_time", ADD_POLARITY), "-20m"},
        {StatsData::Format(-0.25, stat, BOTH), "-25 %"},
        {ModifiersData::FormatBuildingModifier(-0.05), "-5 %"},
        {ModifiersData::FormatBuildingModifier(1), "+100 %"},
        {ModifiersData::FormatBuildingModifier(-500), "500"},
    });
}

TEST(Formatter, WhiteSpaceAloneNeedsACharacter) {
    // The no-break space takes two bytes in UTF-8, so a test of single bytes would miss it.
    EXPECT_TRUE(F::HasWhitespaceOnly(" \t\u00A0"));
    EXPECT_FALSE(F::HasWhitespaceOnly(""));
    EXPECT_FALSE(F::HasWhitespaceOnly(" a"));
}

}  // namespace
}  // namespace tidecrown
