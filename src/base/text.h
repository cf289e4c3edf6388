#pragma once

#include <string>
#include <string_view>
#include <vector>

/// All text is UTF-8. A byte that is not counts as one U+FFFD.
namespace base {

[[nodiscard]] bool IsValidUtf8(std::string_view text);
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

/// The length that every limit in the game counts.
[[nodiscard]] int Utf16Length(std::string_view text);
/// The longest beginning that fits, never cutting a character.
[[nodiscard]] std::string TruncateUtf16(std::string_view text, int maxLength);

[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Dictionary order: negative, zero or positive.
[[nodiscard]] int Collate(std::string_view a, std::string_view b);

[[nodiscard]] bool IsLetter(char32_t character);
[[nodiscard]] bool IsDigit(char32_t character);
[[nodiscard]] bool IsWhiteSpace(char32_t character);
[[nodiscard]] bool IsControl(char32_t character);
/// The two-letter Unicode general category, such as "Lu" or "So".
[[nodiscard]] std::string_view GeneralCategory(char32_t character);

[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
/// Of the ASCII ones, which end a header line or a file name.
[[nodiscard]] bool HasControlCharacter(std::string_view text);
[[nodiscard]] std::string Trim(std::string_view text);
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so there is always at least one.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, std::string_view separator);
[[nodiscard]] std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

}  // namespace base
