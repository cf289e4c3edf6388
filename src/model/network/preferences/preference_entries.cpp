/*
 * Converts preference values between raw bytes, JSON and a binary string stream. A map of entries
 * becomes JSON bytes, which can themselves be stored as one value, and `ApplyChanges` lays one
 * such map over another. The string record functions are inverses: a fixed header, a length of
 * variable size, the text and an end byte.
 */
#include "model/network/preferences/preference_entries.h"

#include <cstdint>

namespace tidecrown {
namespace {

using namespace std::string_view_literals;

// [MS-NRBF]: the stream's header (root id 1, header id -1, version 1.0), then a string record with id 1.
constexpr std::string_view STRING_STREAM_START = "\x00\x01\0\0\0\xff\xff\xff\xff\x01\0\0\0\0\0\0\0\x06\x01\0\0\0"sv;
constexpr char MESSAGE_END = 11;
// Five length bytes of seven bits each; a stream whose fifth byte still announces another is
// rejected.
constexpr int MAX_LENGTH_BITS = 35;

}  // namespace

void PreferenceBytes::ReadJson(base::json::Node node) {
    std::vector<std::uint8_t> values;
    base::json::Read(node, values);
    bytes.assign(values.begin(), values.end());
}

void PreferenceBytes::WriteJson(base::json::Writer& writer) const {
    // The unsigned type keeps a byte such as 0xff at 255, where a signed char would give -1.
    base::json::Write(writer, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

PreferenceBytes EncodeEntries(const PreferenceEntries& entries) {
    return {base::json::Encode(entries)};
}

PreferenceEntries DecodeEntries(std::string_view bytes) {
    return base::json::TryDecode<PreferenceEntries>(bytes).value_or(PreferenceEntries{});
}

void ApplyChanges(PreferenceEntries& entries, const PreferenceEntries& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            entries[key] = value;
        } else {
            entries.erase(key);
        }
    }
}

std::string EncodeStringRecord(std::string_view text) {
    std::string bytes(STRING_STREAM_START);
    // Seven bits of the length a byte, the lowest first; the top bit says that more follow.
    size_t length = text.size();
    // A text of 300 bytes gives 0xAC and then 0x02: 300 | 0x80 cut to one byte is 0xAC, and 300 >>
    // 7 is 2.
    for (; length >= 0x80; length >>= 7) {
        bytes += static_cast<char>(length | 0x80);
    }
    bytes += static_cast<char>(length);
    return bytes.append(text) + MESSAGE_END;
}

std::optional<std::string> DecodeStringRecord(std::string_view bytes) {
    if (!bytes.starts_with(STRING_STREAM_START) || !bytes.ends_with(MESSAGE_END)) {
        return std::nullopt;
    }
    bytes.remove_prefix(STRING_STREAM_START.size());
    bytes.remove_suffix(1);
    std::uint64_t length = 0;
    for (int shift = 0; shift < MAX_LENGTH_BITS && !bytes.empty(); shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        bytes.remove_prefix(1);
        length |= std::uint64_t{byte & 0x7fu} << shift;
        if (byte < 0x80) {
            // The length must match what is left exactly, so a truncated text or a further record
            // gives none.
            return length == bytes.size() ? std::optional<std::string>(bytes) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tidecrown
