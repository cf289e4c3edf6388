/*
 * Hides a text by putting random junk before it, encoding both as Base64, swapping the characters
 * for those of the settings' alphabet and putting more junk in front. Decrypting undoes these
 * steps in reverse order. Each run of junk opens with a marker character that tells its length, so
 * both directions need the same scrambler settings.
 */
#include "model/network/encryptor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "base/encoding.h"
#include "base/json/stream.h"
#include "model/game/game_settings.h"

namespace tidecrown::Security {
namespace {

/// Each character of `from` becomes the one at its position in `to`, and any other becomes '\0'.
std::string Substitute(std::string_view text, std::string_view from, std::string_view to) {
    std::array<char, 256> table{};
    for (size_t i = 0; i < from.size(); ++i) {
        // The cast keeps characters above 127 from becoming negative indexes. `at` throws if `to`
        // is shorter than `from`.
        table[static_cast<unsigned char>(from[i])] = to.at(i);
    }
    std::string result(text.size(), '\0');
    std::ranges::transform(text, result.begin(), [&table](unsigned char c) { return table[c]; });
    return result;
}

/// Base64 in the scrambled alphabet, whose last character pads, read in one pass. None for any other text.
std::optional<std::string> Decode(std::string_view text, std::string_view alphabet) {
    constexpr int DIGITS = 64;
    // Base64 comes in groups of four, so 6 characters are refused, while an empty text decodes to
    // an empty one.
    if (text.empty() || text.size() % 4 != 0) {
        return text.empty() ? std::optional<std::string>("") : std::nullopt;
    }
    std::array<std::int8_t, 256> values{};
    // Marks characters outside the alphabet. The padding character is not entered below, so it is
    // refused anywhere but at the end.
    values.fill(-1);
    for (int digit = 0; digit < DIGITS; ++digit) {
        values[static_cast<unsigned char>(alphabet.at(digit))] = static_cast<std::int8_t>(digit);
    }
    std::string last(text.substr(text.size() - 4));
    const size_t padding = last.ends_with(std::string(2, alphabet.at(DIGITS))) ? 2
                           : last.back() == alphabet.at(DIGITS)                ? 1
                                                                               : 0;
    // Padding becomes the digit 0, so the last group decodes like the others; the surplus bytes
    // are cut off at the end. 8 characters with one pad give 6 bytes, then 5.
    last.replace(4 - padding, padding, padding, alphabet.front());

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + base::json::PARSING_ROOM);  // so that the answer is parsed where it lies
    bytes.resize(text.size() / 4 * 3);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const auto decode = [&](std::string_view group) {
        const auto* in = reinterpret_cast<const unsigned char*>(group.data());
        const std::int8_t a = values[in[0]];
        const std::int8_t b = values[in[1]];
        const std::int8_t c = values[in[2]];
        const std::int8_t d = values[in[3]];
        const auto bits = [](std::int8_t digit, int shift) { return static_cast<std::uint32_t>(digit) << shift; };
        // Four digits of 6 bits make three bytes: 0, 1, 2, 3 give 0x001083, thus 0x00, 0x10, 0x83.
        const std::uint32_t word = bits(a, 18) | bits(b, 12) | bits(c, 6) | bits(d, 0);
        *out++ = static_cast<unsigned char>(word >> 16);
        *out++ = static_cast<unsigned char>(word >> 8);
        *out++ = static_cast<unsigned char>(word);
        // A single -1 makes the combined value negative.
        return (a | b | c | d) >= 0;
    };
    bool valid = true;
    // Stops before the last group, which is decoded from its patched copy. That must come after
    // the loop, as `out` moves on with each group.
    for (size_t at = 0; at + 4 < text.size(); at += 4) {
        valid &= decode(text.substr(at, 4));
    }
    if (!decode(last) || !valid) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

/// The game's own generator belongs to the main thread.
int Draw(int min, int maxExcluded) {
    thread_local std::minstd_rand generator{std::random_device{}()};
    // The distribution includes its upper bound, hence the -1: `Draw(3, 8)` gives 3 to 7. `min`
    // must be below `maxExcluded`.
    return std::uniform_int_distribution(min, maxExcluded - 1)(generator);
}

std::string MakeJunk(int minLength, const ScramblerSettings& settings) {
    const int length = Draw(minLength, settings.max_junk);
    // For a length of 5 the marker is the reference plus 5, and the whole junk is 6 characters
    // long. The sum must fit into one byte, since `JunkSize` reads it back as an unsigned one.
    std::string junk(1, static_cast<char>(settings.marker_reference + length));
    for (int i = 0; i < length; ++i) {
        junk += settings.alphabet[Draw(0, static_cast<int>(settings.alphabet.size()))];
    }
    return junk;
}

/// With its marker; none when the text cannot hold what the marker announces.
std::optional<size_t> JunkSize(std::string_view text, const ScramblerSettings& settings) {
    const int length = text.empty() ? -1 : static_cast<unsigned char>(text.front()) - settings.marker_reference;
    // A marker that announces 5 needs at least 6 characters, itself included.
    if (length < 0 || static_cast<size_t>(length) >= text.size()) {
        return std::nullopt;
    }
    return length + 1;
}

}  // namespace

std::string Encryptor::Encrypt(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const ScramblerSettings& settings = GameSettings::Current().scrambler;
    // The inner junk may be one character shorter than the outer, so `min_junk` must be at least 1
    // to keep its length from going negative.
    const std::string encoded = base::EncodeBase64(MakeJunk(settings.min_junk - 1, settings).append(text));
    return MakeJunk(settings.min_junk, settings) + Substitute(encoded, B64_EXT_ALPHABET, settings.alphabet);
}

std::optional<std::string> Encryptor::Decrypt(std::string_view text) {
    // A text that starts with a plain Base64 character is taken as not scrambled and returned as
    // it is. The settings must therefore keep the outer marker outside that alphabet.
    if (text.empty() || B64_EXT_ALPHABET.find(text.front()) == std::string_view::npos) {
        return std::string(text);
    }
    const ScramblerSettings& settings = GameSettings::Current().scrambler;
    const std::optional<size_t> outerJunk = JunkSize(text, settings);
    if (!outerJunk) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = Decode(text.substr(*outerJunk), settings.alphabet);
    // None if the decoding failed or if the decoded text has no valid marker.
    const std::optional<size_t> innerJunk = decoded ? JunkSize(*decoded, settings) : std::nullopt;
    if (!innerJunk) {
        return std::nullopt;
    }
    // Erasing in place keeps the spare capacity that `Decode` reserved for the parser.
    decoded->erase(0, *innerJunk);
    return decoded;
}

}  // namespace tidecrown::Security
