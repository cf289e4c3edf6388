/*
 * Scrambles texts and reads them back. Encrypt puts junk before the text, encodes both as Base64,
 * swaps the characters for those of the settings' alphabet and puts a second run of junk in front.
 * Decrypt undoes these steps in reverse order. Both take the current ScramblerSettings, so a text
 * reads back as it was if the alphabet and marker_reference are still those it was made with.
 */
#include "network/encryptor.h"

#include <algorithm>
#include <array>
#include <random>

#include "base/encoding.h"
#include "core/game_settings.h"

namespace tidecrown::Security {
namespace {

/// Each character of `from` becomes the one at its position in `to`, and any other becomes '\0'.
std::string Substitute(std::string_view text, std::string_view from, std::string_view to) {
    std::array<char, 256> table{};
    for (size_t i = 0; i < from.size(); ++i) {
        // The index goes through unsigned char because a negative char would fall outside the
        // table. at() throws when `to` is shorter than `from`.
        table[static_cast<unsigned char>(from[i])] = to.at(i);
    }
    std::string result(text.size(), '\0');
    std::ranges::transform(text, result.begin(), [&table](unsigned char c) { return table[c]; });
    return result;
}

/// Piece by piece, so that a large answer is never copied whole on the way.
std::optional<std::string> Decode(std::string_view scrambled, const ScramblerSettings& settings) {
    // Four Base64 characters stand for three bytes, so a full piece of 16384 characters decodes by
    // itself to 12288 bytes.
    constexpr size_t PIECE_SIZE = 16 * 1024;  // whole Base64 groups
    std::string bytes;
    bytes.reserve(scrambled.size() / 4 * 3);
    for (size_t start = 0; start < scrambled.size(); start += PIECE_SIZE) {
        const std::optional<std::string> piece = base::DecodeBase64(
            Substitute(scrambled.substr(start, PIECE_SIZE), settings.alphabet, Encryptor::B64_EXT_ALPHABET));
        if (!piece) {
            return std::nullopt;
        }
        bytes += *piece;
    }
    return bytes;
}

/// The game's own generator belongs to the main thread.
int Draw(int min, int maxExcluded) {
    thread_local std::minstd_rand generator{std::random_device{}()};
    return std::uniform_int_distribution(min, maxExcluded - 1)(generator);
}

std::string MakeJunk(int minLength, const ScramblerSettings& settings) {
    const int length = Draw(minLength, settings.max_junk);
    // With a marker_reference of 65 and a length of 5, the marker is character 70 and five
    // characters follow; JunkSize then returns 6.
    std::string junk(1, static_cast<char>(settings.marker_reference + length));
    for (int i = 0; i < length; ++i) {
        junk += settings.alphabet[Draw(0, static_cast<int>(settings.alphabet.size()))];
    }
    return junk;
}

/// With its marker; none when the text cannot hold what the marker announces.
std::optional<size_t> JunkSize(std::string_view text, const ScramblerSettings& settings) {
    const int length = text.empty() ? -1 : static_cast<unsigned char>(text.front()) - settings.marker_reference;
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
    // min_junk must be at least 1: from 0, a drawn length of -1 would give a marker that JunkSize
    // turns down.
    const std::string encoded = base::EncodeBase64(MakeJunk(settings.min_junk - 1, settings).append(text));
    return MakeJunk(settings.min_junk, settings) + Substitute(encoded, B64_EXT_ALPHABET, settings.alphabet);
}

std::optional<std::string> Encryptor::Decrypt(std::string_view text) {
    // A first character outside B64_EXT_ALPHABET means a plain text, which comes back unchanged.
    // The outer marker must therefore lie within that alphabet for a scrambled text to be
    // recognised.
    if (text.empty() || B64_EXT_ALPHABET.find(text.front()) == std::string_view::npos) {
        return std::string(text);
    }
    const ScramblerSettings& settings = GameSettings::Current().scrambler;
    const std::optional<size_t> outerJunk = JunkSize(text, settings);
    if (!outerJunk) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = Decode(text.substr(*outerJunk), settings);
    const std::optional<size_t> innerJunk = decoded ? JunkSize(*decoded, settings) : std::nullopt;
    if (!innerJunk) {
        return std::nullopt;
    }
    decoded->erase(0, *innerJunk);
    return decoded;
}

}  // namespace tidecrown::Security
