#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

/// Texts kept one after another as the parser keeps the texts that it has read: each its length in four bytes, its
/// bytes and a zero byte. An object's texts lie so, one after another, in the parser's own copy of them, so that
/// they are packed with one copy for the whole object.
namespace base::json::packed {

inline constexpr size_t LENGTH = sizeof(std::uint32_t);

/// The room that a text of `size` bytes takes.
constexpr size_t RoomFor(size_t size) {
    return LENGTH + size + 1;
}

/// The length of the text at `at`.
[[gnu::always_inline]] inline std::uint32_t LengthAt(const char* at) {
    std::uint32_t length = 0;
    std::memcpy(&length, at, sizeof(length));
    return length;
}

/// Writes the text and returns its end.
inline char* Pack(char* at, std::string_view text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    std::memcpy(at, &length, sizeof(length));
    std::memcpy(at + LENGTH, text.data(), text.size());
    at[LENGTH + text.size()] = '\0';
    return at + RoomFor(text.size());
}

/// Takes the next text off the front of `rest`.
inline std::string_view Unpack(std::string_view& rest) {
    const std::uint32_t length = LengthAt(rest.data());
    const std::string_view text = rest.substr(LENGTH, length);
    rest.remove_prefix(RoomFor(length));
    return text;
}

}  // namespace base::json::packed
