/*
 * Turns amounts, stats and probabilities into display text. The methods keep no state and lean on
 * one another: counts and currency share the grouped whole-number form, and long resource amounts
 * start in that form and change to the suffixed one when they grow too large. Stats pick between a
 * percentage and a plain number by comparing the value with 1.
 */
#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "base/numbers.h"
#include "base/text.h"
#include "model/text/formatter.h"

namespace tidecrown {

std::string Formatter::FormatNumber(std::int64_t value) {
    return base::ToText(value);
}

std::string Formatter::FormatGameEventPoints(std::int64_t points) {
    return FormatNumber(points);
}

std::string Formatter::FormatNumberWithSeparators(double value) {
    return base::FormatNumber(value, "N0");
}

std::string Formatter::FormatUnitsCount(float value) {
    return base::FormatNumber(value, "N0");
}

std::string Formatter::FormatHardCurrency(double amount) {
    return FormatNumberWithSeparators(amount);
}

// Limits are inclusive, so with the default limit 999 stays in full, 1500 becomes "1.5K" and
// exactly 1,000,000 still reads "1000K". Negative amounts fall under the first limit and are shown
// in full.
std::string Formatter::FormatResourceAmount(double amount, double maxExplicitAmount) {
    if (amount <= maxExplicitAmount) {
        return base::FormatNumber(amount, RESOURCE_FORMAT);
    }
    if (amount <= 1e6) {
        return base::FormatNumber(amount / 1e3, TRUNK_FORMAT) + "K";
    }
    if (amount <= 1e9) {
        return base::FormatNumber(amount / 1e6, TRUNK_FORMAT) + "M";
    }
    return base::FormatNumber(amount / 1e9, TRUNK_FORMAT) + "B";
}

// Grouped digits are used below 100 billion; from there on 250,000,000,000 reads "250B".
std::string Formatter::LongFormatResourceAmount(double amount) {
    return amount < 1e11 ? FormatNumberWithSeparators(amount) : FormatResourceAmount(amount);
}

std::string Formatter::FormatStat(double value) {
    return value < 1 ? base::ToText(base::RoundToInt(value * 100)) + " %" : base::ToText(base::ToInt64(value));
}

// The sign goes in first, then the magnitude, whose own sign is dropped: -2.5 with "{0}{1:0.##} %"
// and "-" gives "-2.5 %".
std::string Formatter::FormatStat(double value, std::string_view format, std::string_view polaritySign) {
    std::string text = base::ReplaceAll(format, "{0}", polaritySign);
    const size_t open = text.find("{1");
    const size_t close = text.find('}', open);
    // A format without "{1" ends here too, because a search that starts at npos finds nothing.
    if (close == std::string::npos) {
        return text;
    }
    const size_t colon = text.find(':', open);
    const double magnitude = std::abs(value);
    const std::string number = colon < close ? base::FormatNumber(magnitude, text.substr(colon + 1, close - colon - 1))
                                             : base::ToText(magnitude);
    return text.replace(open, close - open + 1, number);
}

// Below 1 the value is a fraction, rounded to a tenth of a percent: 0.125 gives "+12.5%".
std::string Formatter::FormatStatDelta(double value) {
    if (value >= 1) {
        return "+" + base::ToText(base::ToInt64(value));
    }
    const double percent = base::RoundHalfEven(value * 1000) / 10;
    return fmt::format("{0}{1}%", percent < 0 ? "-" : "+", base::FormatNumber(std::abs(percent), "0.#"));
}

std::string Formatter::FormatStatInterger(int value) {
    return fmt::format("{:+}", value);
}

std::string Formatter::FormatStatTime(double value) {
    return (value >= 0 ? "+" : "-") + FormatFlexibleTimeString(std::abs(value));
}

std::string Formatter::BuildingAttributeFormatter(double value) {
    return BuildingAttributeFormatter(value, std::abs(value) < 1);
}

std::string Formatter::BuildingAttributeFormatter(double value, bool isPercentage) {
    return isPercentage ? base::FormatNumber(value * 100, "0.#") + "%" : base::ToText(value);
}

std::string Formatter::ChanceProbability(double value) {
    return base::FormatNumber(value * 100, "0.0000") + "%";
}

bool Formatter::HasWhitespaceOnly(std::string_view text) {
    return !text.empty() && std::ranges::all_of(base::DecodeUtf8(text), base::IsWhiteSpace);
}

// The closing bracket must follow the opening one, so "]a[" holds no tag.
bool Formatter::HoldsAllianceTag(std::string_view text) {
    const size_t open = text.find('[');
    return open != std::string_view::npos && text.find(']', open + 1) != std::string_view::npos;
}

}  // namespace tidecrown
