#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidecrown::Security {

/// Scrambles request and answer bodies and the design-data cache: junk in front, Base64 in an
/// alphabet of our own, and more junk in front of that. It deters the curious and keeps no secret.
/// Safe on any thread.
class Encryptor {
public:
    static constexpr std::string_view B64_EXT_ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    [[nodiscard]] static std::string Encrypt(std::string_view text);
    /// A text that does not start like a scrambled one, as JSON does not, comes back unchanged.
    /// None for one that starts like it but is damaged.
    [[nodiscard]] static std::optional<std::string> Decrypt(std::string_view text);
};

}  // namespace tidecrown::Security
