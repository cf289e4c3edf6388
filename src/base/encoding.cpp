/*
 * Turns bytes into text forms and back: hexadecimal, digests, random ids, Base64 and percent
 * escapes. Digests and random bytes are made raw in a string and then pass through ToHex, so their
 * text is twice as long as the data. Failures of the crypto library throw, whereas malformed
 * Base64 gives an empty optional.
 */
#include "base/encoding.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace base {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string DigestHex(std::string_view bytes, const EVP_MD* algorithm) {
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (EVP_Digest(bytes.data(), bytes.size(), Buffer(digest), nullptr, algorithm, nullptr) != 1) {
        throw std::runtime_error("The digest is not available");
    }
    return ToHex(digest);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_md5());
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

std::string SecureRandomHex(size_t byteCount) {
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(Buffer(bytes), static_cast<int>(byteCount)) != 1) {
        throw std::runtime_error("The system gives no random bytes");
    }
    return ToHex(bytes);
}

std::string NewGuid() {
    std::string hex = SecureRandomHex(16);
    hex[12] = '4';                                                    // a random id, by its version
    // Takes the random digit modulo 4 to pick one of the four allowed: e is 14, 14 % 4 is 2, so it
    // becomes a.
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) % 4];  // and its variant
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

std::string EncodeBase64(std::string_view bytes) {
    // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a closing
    // zero, hence the 1. For 4 bytes that is 9, which the resize cuts to the 8 returned.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    const size_t padding = text.size() - std::min(text.find('='), text.size());
    // Padding counts everything from the first '=' on. With two characters there, the last must
    // also be '=', which refuses "ab=c".
    if (text.size() % 4 != 0 || padding > 2 || (padding == 2 && text.back() != '=')) {
        return std::nullopt;
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Buffer(bytes), Bytes(text), static_cast<int>(text.size())) != std::ssize(bytes)) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, of which 2 are
    // dropped.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // The range test keeps isalnum to ASCII whatever the locale, so each byte of a UTF-8
        // letter is escaped. Escapes use upper-case digits, unlike ToHex.
        const bool plain =
            (byte < 0x80 && std::isalnum(byte)) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        encoded += plain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

}  // namespace base
