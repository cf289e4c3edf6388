/*
 * Writes numbers by pattern, reads them from text, and converts doubles to integers without
 * overflow. For formatting, a value becomes a `Decimal`, a pattern section becomes a `Picture`,
 * and `Draw` scales, rounds and lays out the digits. Rounding there works on decimal digits, with
 * halves going away from zero, while `RoundHalfEven` and `RoundToInt` work in binary and send
 * halves to the even neighbour.
 */
#include "base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/text.h"

namespace base {
namespace {

// Few enough digits to hide binary noise: 0.1 + 0.2 shows as 0.3.
constexpr int DOUBLE_DIGITS = 15;
constexpr int FLOAT_DIGITS = 7;

/// A number as 0.`digits` times ten to the power of `point`, so that it rounds as it reads.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 has the digits "12345" and point 3; 0.05 has "5" and point -1.
    int point = 0;

    static Decimal Of(double value, int significantDigits) {
        // 1234.5 prints as "1.23450000000000e+03": the digits are joined around the dot and the
        // exponent 3 becomes point 4. At least two significant digits are needed, or there would
        // be no dot to skip.
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
        const size_t exponent = text.find('e');
        return {value < 0, text[0] + text.substr(2, exponent - 2), std::stoi(text.substr(exponent + 1)) + 1};
    }

    static Decimal Of(std::int64_t value) {
        // The sign is cut from the text instead of negating the value, because the lowest int64
        // has no positive counterpart.
        const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
        return {value < 0, digits, static_cast<int>(digits.size())};
    }

    [[nodiscard]] bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

    [[nodiscard]] char DigitAt(int index) const {
        // Places outside the stored digits read as zero. That supplies the padding on both sides
        // and lets `Round` drop trailing digits freely.
        return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
    }

    // Rounds the magnitude, with halves going up: 2.345 to two decimals keeps "234", sees the 5
    // and becomes "235". The deciding digit must be read before the resize discards it. `kept` may
    // be zero or negative for small numbers, which leaves no digits.
    void Round(int decimals) {
        const int kept = point + decimals;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::clamp<size_t>(std::max(kept, 0), 0, digits.size()));
        if (!up) {
            return;
        }
        // Carries over nines, which can be dropped because missing digits read as zero. 9.99 to
        // one decimal keeps "99", runs empty and becomes "1" with the point moved from 1 to 2,
        // which is 10.
        while (!digits.empty() && digits.back() == '9') {
            digits.pop_back();
        }
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }
};

/// One section of a pattern.
struct Picture {
    std::string prefix;
    std::string suffix;
    int minWhole = 0;
    // Decimals between the minimum and the maximum appear only as far as the last one that is not
    // zero.
    int minDecimals = 0;
    int maxDecimals = 0;
    int scale = 0;  // powers of ten
    bool grouped = false;
    // False for a section of plain text, which `Draw` returns without any number.
    bool hasDigits = true;
};

// Takes one letter followed by nothing but digits, such as "N2"; anything else is left to
// `ParsePicture`.
std::optional<Picture> ParseStandard(std::string_view pattern) {
    if (pattern.empty() || !Contains("NFDPnfdp", pattern.substr(0, 1)) ||
        pattern.find_first_not_of("0123456789", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const char kind = static_cast<char>(std::toupper(pattern[0]));
    // A missing precision, or one too large for an int, falls back to 1 for D and 2 for the rest.
    const int precision = std::min(ParseInt(pattern.substr(1)).value_or(kind == 'D' ? 1 : 2), 99);
    if (kind == 'D') {
        // For D the precision is the least count of whole digits: "D3" writes 7 as "007".
        return Picture{.minWhole = std::max(precision, 1)};
    }
    // "P1" writes 0.256 as "25.6 %".
    return Picture{.suffix = kind == 'P' ? " %" : "",
                   .minWhole = 1,
                   .minDecimals = precision,
                   .maxDecimals = precision,
                   .scale = kind == 'P' ? 2 : 0,
                   .grouped = kind != 'F'};
}

// The first run of digit signs, dots and commas is the number; the text around it becomes prefix
// and suffix. A percent sign stays in that text and also multiplies by a hundred.
Picture ParsePicture(std::string_view pattern) {
    const size_t begin = pattern.find_first_of("0#.");
    if (begin == std::string_view::npos) {
        return {.prefix = std::string(pattern), .hasDigits = false};
    }
    const size_t end = std::min(pattern.find_first_not_of("0#.,", begin), pattern.size());
    Picture picture{std::string(pattern.substr(0, begin)), std::string(pattern.substr(end))};
    picture.scale = Contains(pattern, "%") ? 2 : 0;

    const std::string_view digits = pattern.substr(begin, end - begin);
    std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    // Each comma at the end of the whole part divides by a thousand, so "0,," writes 1234567 as
    // "1". They must go before the next line, which would take them for grouping.
    for (; whole.ends_with(','); whole.remove_suffix(1)) {
        picture.scale -= 3;
    }
    picture.grouped = Contains(whole, ",");
    // From the first '0' on, each place is padded, even one marked '#'. "#,##0" asks for one digit
    // and "0,000" for four.
    const std::string_view padded = whole.substr(std::min(whole.find('0'), whole.size()));
    picture.minWhole = static_cast<int>(std::ssize(padded) - std::ranges::count(padded, ','));
    // Finding no '0' gives npos, and adding 1 wraps that to 0. "0.0#" has at least one decimal and
    // at most two.
    picture.minDecimals = static_cast<int>(decimals.rfind('0') + 1);
    picture.maxDecimals = static_cast<int>(decimals.size());
    return picture;
}

Decimal Fitted(Decimal number, const Picture& picture) {
    // Scaling comes before rounding, so that 0.256 as a whole percentage is 26 and not 0.
    number.point += picture.scale;
    number.Round(picture.maxDecimals);
    return number;
}

std::string Draw(Decimal number, const Picture& picture, bool withSign) {
    if (!picture.hasDigits) {
        return picture.prefix;
    }
    number = Fitted(number, picture);
    // The minus stands before the prefix, as in "-$5", and is left out when rounding has left only
    // zeros.
    std::string text = withSign && number.negative && !number.IsZero() ? "-" : "";
    text += picture.prefix;
    // `place` counts down to 1 at the units. Zero has no whole digits of its own, so "#" draws
    // nothing for it. Padding comes from negative indices: 7 with three places reads indices -2,
    // -1 and 0.
    for (int place = std::max(number.IsZero() ? 0 : number.point, picture.minWhole); place > 0; --place) {
        text += number.DigitAt(number.point - place);
        // A comma follows places 4, 7 and so on: "1,234,567".
        if (picture.grouped && place > 1 && place % 3 == 1) {
            text += ',';
        }
    }
    std::string decimals;
    for (int place = 0; place < picture.maxDecimals; ++place) {
        decimals += number.DigitAt(number.point + place);
    }
    decimals.resize(std::max<size_t>(decimals.find_last_not_of('0') + 1, picture.minDecimals));
    return text + (decimals.empty() ? "" : "." + decimals) + picture.suffix;
}

// Sections are for positive, negative and zero values. A negative section brings its own sign, so
// "0;(0)" writes -5 as "(5)".
std::string Format(const Decimal& number, std::string_view pattern) {
    if (const std::optional<Picture> standard = ParseStandard(pattern)) {
        return Draw(number, *standard, true);
    }
    const std::vector<std::string> sections = Split(pattern, ";");
    const bool hasOwnMinus = number.negative && sections.size() > 1 && !sections[1].empty();
    const Picture picture = ParsePicture(sections[hasOwnMinus ? 1 : 0]);
    // Decided after rounding: under "0;(0)", -0.4 comes out as "0", not "(0)". With two sections,
    // zero uses the first.
    if (sections.size() > 1 && Fitted(number, picture).IsZero()) {
        return Draw({}, ParsePicture(sections[sections.size() > 2 ? 2 : 0]), false);
    }
    return Draw(number, picture, !hasOwnMinus);
}

std::string NonFiniteText(double value) {
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

std::string PlainText(double value, int significantDigits) {
    // Adding 0.0 turns negative zero into plain zero, which would otherwise print as "-0".
    return std::isfinite(value) ? fmt::format("{:.{}G}", value + 0.0, significantDigits) : NonFiniteText(value);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    const std::string trimmed = Trim(text);
    const char* end = trimmed.data() + trimmed.size();
    // `from_chars` accepts no plus sign, so one is skipped here. "+-5" keeps its plus and is
    // therefore refused.
    const bool plus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    T value{};
    const auto [stop, error] = std::from_chars(trimmed.data() + (plus ? 1 : 0), end, value);
    // The whole text must be used, so "12px" fails. "inf" and "nan" are read by `from_chars` for
    // floating types and are rejected by the last test.
    return error == std::errc() && stop == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    // Converting a double that does not fit is undefined, so the ends are handled first. The
    // comparison includes equality because the greatest int64 becomes 2^63 as a double, one too
    // many. NaN passes both tests and ends as 0.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return std::isnan(value) ? 0 : static_cast<T>(value);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    return std::isfinite(value) ? Format(Decimal::Of(value, DOUBLE_DIGITS), pattern) : NonFiniteText(value);
}

std::string FormatNumber(float value, std::string_view pattern) {
    return std::isfinite(value) ? Format(Decimal::Of(value, FLOAT_DIGITS), pattern) : NonFiniteText(value);
}

std::string FormatNumber(std::int64_t value, std::string_view pattern) {
    // Skips the double, which could not hold all digits of a large int64.
    return Format(Decimal::Of(value), pattern);
}

std::string ToText(double value) {
    return PlainText(value, DOUBLE_DIGITS);
}

std::string ToText(float value) {
    return PlainText(value, FLOAT_DIGITS);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

double RoundHalfEven(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // `nearbyint` sends halves to the even neighbour in the default rounding mode: 0.125 to two
    // decimals is 12.5, then 12, giving 0.12. Doubles from 1e16 up have no fraction and are
    // returned as they are, as are NaN and infinities.
    return std::abs(value) < 1e16 ? std::nearbyint(value * factor) / factor : value;
}

// Cuts towards zero: -2.7 gives -2, where `FloorToInt` gives -3.
int ToInt(double value) {
    return Saturate<int>(value);
}

std::int64_t ToInt64(double value) {
    return Saturate<std::int64_t>(value);
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

}  // namespace base
