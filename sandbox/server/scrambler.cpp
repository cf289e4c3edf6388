/*
 * Scrambles a text by putting junk before it, encoding that as Base64, swapping the alphabet and
 * putting junk in front again. Unscramble undoes these steps in reverse and gives nothing as soon
 * as one fails.
 */
#include "server/scrambler.h"

#include "base/encoding.h"
#include "base/random.h"

namespace sandbox {
namespace {

constexpr std::string_view BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

std::string Substitute(std::string text, std::string_view from, std::string_view to) {
    std::array<char, 256> table{};
    for (size_t index = 0; index < from.size(); ++index) {
        // The settings' alphabet needs at least 65 characters, one for each in BASE64 with the
        // padding sign; at throws if it is shorter.
        table[static_cast<unsigned char>(from[index])] = to.at(index);
    }
    for (char& character : text) {
        character = table[static_cast<unsigned char>(character)];
    }
    return text;
}

}  // namespace

Scrambler::Scrambler(const Json& settings)
    : _alphabet(settings.at("alphabet")),
      _reference(settings.at("marker_reference")),
      _minJunk(settings.at("min_junk")),
      _maxJunk(settings.at("max_junk")) {}

std::string Scrambler::Scramble(const std::string& text) const {
    return Junk() + Substitute(base::EncodeBase64(Junk() + text), BASE64, _alphabet);
}

std::optional<std::string> Scrambler::Unscramble(const std::string& text) const {
    const auto substituted = WithoutJunk(text);
    const auto decoded = substituted ? base::DecodeBase64(Substitute(*substituted, _alphabet, BASE64)) : std::nullopt;
    return decoded ? WithoutJunk(*decoded) : std::nullopt;
}

std::string Scrambler::Junk() const {
    const int length = base::Random::Range(_minJunk, _maxJunk);
    // The first character carries the junk's length: with a reference of 65 and a length of 3 it
    // is 68, or D. WithoutJunk gets 3 back and drops four characters.
    std::string junk(1, static_cast<char>(_reference + length));
    for (int count = 0; count < length; ++count) {
        junk += _alphabet[base::Random::Range(0, static_cast<int>(_alphabet.size()))];
    }
    return junk;
}

std::optional<std::string> Scrambler::WithoutJunk(const std::string& text) const {
    const int length = text.empty() ? -1 : text[0] - _reference;
    // The text must hold the marker and all of its junk; nothing after them is fine and gives an
    // empty string.
    if (length < 0 || length >= _maxJunk || length >= std::ssize(text)) {
        return std::nullopt;
    }
    return text.substr(length + 1);
}

}  // namespace sandbox
