#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Bytes travel in strings. Hexadecimal is lower case.
namespace base {

[[nodiscard]] std::string ToHex(std::string_view bytes);
[[nodiscard]] std::string Md5Hex(std::string_view bytes);
[[nodiscard]] std::string Sha256Hex(std::string_view bytes);
/// `byteCount` bytes fit for a secret.
[[nodiscard]] std::string SecureRandomHex(size_t byteCount);
/// A random id of 36 lower-case characters: 8-4-4-4-12 hexadecimal digits.
[[nodiscard]] std::string NewGuid();

[[nodiscard]] std::string EncodeBase64(std::string_view bytes);
[[nodiscard]] std::optional<std::string> DecodeBase64(std::string_view text);

/// Escapes all but letters, digits and "-._~".
[[nodiscard]] std::string PercentEncode(std::string_view text);

}  // namespace base
