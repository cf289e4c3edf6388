#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers print and parse with "," between thousands and "." before decimals, in every locale.
namespace base {

/// A standard pattern ("N0", "F2", "D2", "P0") or a picture of "0", "#", "," and "." with literal
/// text around it ("#,##0.##", "00", "0.#K", "0%"); "plus;minus;zero" gives each its own picture.
/// Halves round away from zero, on 15 significant digits (7 for a float).
[[nodiscard]] std::string FormatNumber(double value, std::string_view pattern);
[[nodiscard]] std::string FormatNumber(float value, std::string_view pattern);
[[nodiscard]] std::string FormatNumber(std::int64_t value, std::string_view pattern);
[[nodiscard]] inline std::string FormatNumber(int value, std::string_view pattern) {
    return FormatNumber(std::int64_t{value}, pattern);
}

/// The plain form: up to 15 significant digits (7 for a float), no trailing zeros.
[[nodiscard]] std::string ToText(double value);
[[nodiscard]] std::string ToText(float value);
template <std::integral T>
[[nodiscard]] std::string ToText(T value) {
    return std::to_string(value);
}

/// The whole text must be the number, blanks around it and a sign aside.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
[[nodiscard]] std::optional<std::int64_t> ParseInt64(std::string_view text);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);

[[nodiscard]] double RoundHalfEven(double value, int decimals = 0);

/// Conversions that cannot overflow: they stop at the type's limits, and NaN is 0.
/// `ToInt` and `ToInt64` truncate; `RoundToInt` rounds halves to even.
[[nodiscard]] int ToInt(double value);
[[nodiscard]] std::int64_t ToInt64(double value);
[[nodiscard]] int RoundToInt(double value);
[[nodiscard]] int FloorToInt(double value);
[[nodiscard]] int CeilToInt(double value);

}  // namespace base
