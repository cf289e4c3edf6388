#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

/// Texts kept one after another, each after its length: one byte below `LONG_TEXT`, or that byte and four more.
/// Packing writes whole words, so the room it packs into has `SLACK` bytes to spare after the last text.
namespace base::json::packed {

inline constexpr unsigned char LONG_TEXT = 0xFF;
inline constexpr size_t SLACK = 16;

/// The most room that a text of `size` bytes takes, its slack included.
constexpr size_t MostRoomFor(size_t size) {
    return 1 + sizeof(std::uint32_t) + size + SLACK;
}

/// Writes the length of a text of `size` bytes and returns where its bytes go.
[[gnu::always_inline]] inline char* PackLength(char* at, size_t size) {
    if (size < LONG_TEXT) [[likely]] {
        *at = static_cast<char>(size);
        return at + 1;
    }
    const auto length = static_cast<std::uint32_t>(size);
    *at = static_cast<char>(LONG_TEXT);
    std::memcpy(at + 1, &length, sizeof(length));
    return at + 1 + sizeof(length);
}

/// Writes the text after its length and returns its end, reading and writing `SLACK` bytes of it as two words:
/// the bytes after a short text are read too, so they must be there to read.
[[gnu::always_inline]] inline char* PackReadingOn(char* at, const char* text, size_t size) {
    char* const bytes = PackLength(at, size);
    if (size <= SLACK) [[likely]] {
        std::uint64_t words[2];
        std::memcpy(words, text, SLACK);
        std::memcpy(bytes, words, SLACK);
    } else {
        std::memcpy(bytes, text, size);
    }
    return bytes + size;
}

/// `PackReadingOn` for a key and its value that are both `SLACK` bytes or shorter.
[[gnu::always_inline]] inline char* PackShortPair(char* at, const char* key, size_t keySize, const char* value,
                                                  size_t valueSize) {
    std::uint64_t words[2];
    *at = static_cast<char>(keySize);
    std::memcpy(words, key, SLACK);
    std::memcpy(at + 1, words, SLACK);
    at += 1 + keySize;
    *at = static_cast<char>(valueSize);
    std::memcpy(words, value, SLACK);
    std::memcpy(at + 1, words, SLACK);
    return at + 1 + valueSize;
}

/// Takes the next text off the front of `rest`.
inline std::string_view Unpack(std::string_view& rest) {
    size_t length = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    if (length == LONG_TEXT) {
        std::uint32_t longer = 0;
        std::memcpy(&longer, rest.data(), sizeof(longer));
        rest.remove_prefix(sizeof(longer));
        length = longer;
    }
    const std::string_view text = rest.substr(0, length);
    rest.remove_prefix(length);
    return text;
}

}  // namespace base::json::packed
