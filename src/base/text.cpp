/*
 * Handles UTF-8 text by character rather than by byte, with ICU supplying the decoding, case
 * mapping, ordering and character properties. Functions that need characters walk the bytes with a
 * position that Next moves on, and malformed input reaches them as U+FFFD. Searching, splitting
 * and joining work on the bytes directly. Nothing here changes its input, and results that are
 * strings are new copies.
 */
#include "base/text.h"

#include <algorithm>

#include <fmt/format.h>
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace base {
namespace {

/// Reads the character at `position` and moves past it; negative for bytes that are none.
UChar32 NextOrInvalid(std::string_view text, size_t& position) {
    // The position must be before the end on entry. It moves on even for malformed bytes, which is
    // what ends the callers' loops.
    UChar32 character = 0;
    U8_NEXT(text.data(), position, text.size(), character);
    return character;
}

char32_t Next(std::string_view text, size_t& position) {
    const UChar32 character = NextOrInvalid(text, position);
    return character < 0 ? U'\uFFFD' : static_cast<char32_t>(character);
}

icu::StringPiece Piece(std::string_view text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}

/// One character for one, so lengths and positions hold.
std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
    // Mappings that need more than one character are not made, so "ß" stays as it is in upper
    // case. The length in bytes may still change.
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters) {
        character = static_cast<char32_t>(map(static_cast<UChar32>(character)));
    }
    return EncodeUtf8(characters);
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        if (NextOrInvalid(text, position) < 0) {
            return false;
        }
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    // Replacing can lengthen the text, as U+FFFD takes three bytes: "a" and one stray byte become
    // four bytes.
    return IsValidUtf8(text) ? std::string(text) : EncodeUtf8(DecodeUtf8(text));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        characters += Next(text, position);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    // Room for the longest encoding of each character, because the append below checks no bounds.
    // "aé" gets 8 bytes, of which 3 are kept.
    std::string bytes(text.size() * U8_MAX_LENGTH, '\0');
    size_t length = 0;
    for (const char32_t character : text) {
        // Surrogates and values above U+10FFFF have no UTF-8 form.
        const bool valid = character <= UCHAR_MAX_VALUE && !U_IS_SURROGATE(character);
        U8_APPEND_UNSAFE(bytes.data(), length, valid ? character : U'\uFFFD');
    }
    bytes.resize(length);
    return bytes;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (size_t position = 0; position < text.size();) {
        // Characters above U+FFFF count as two: "a😀" is five bytes long and has length 3.
        length += U16_LENGTH(Next(text, position));
    }
    return length;
}

std::string TruncateUtf16(std::string_view text, int maxLength) {
    size_t end = 0;
    // The break skips `end = position`, so `end` stays behind the last character that fitted. With
    // "a😀b" and a limit of 2, "a" leaves 1 and the emoji leaves -1, which gives "a". Malformed
    // bytes within the limit are kept unchanged.
    for (size_t position = 0; position < text.size(); end = position) {
        maxLength -= U16_LENGTH(Next(text, position));
        if (maxLength < 0) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, u_toupper);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, u_tolower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto fold = [](char32_t character) {
        return u_foldCase(static_cast<UChar32>(character), U_FOLD_CASE_DEFAULT);
    };
    size_t inA = 0;
    size_t inB = 0;
    // Each side has its own position, since letters that fold alike may differ in byte length.
    // Folding is one to one, so "ß" does not equal "ss".
    while (inA < a.size() && inB < b.size()) {
        if (fold(Next(a, inA)) != fold(Next(b, inB))) {
            return false;
        }
    }
    // Unequal when one text is only the beginning of the other.
    return inA == a.size() && inB == b.size();
}

int Collate(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    // Made once, on the first call. The root locale keeps the order independent of the machine's
    // language; without a collator the bytes are compared.
    static const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return collator ? collator->compareUTF8(Piece(a), Piece(b), status) : a.compare(b);
}

bool IsLetter(char32_t character) {
    return u_isalpha(static_cast<UChar32>(character));
}

bool IsDigit(char32_t character) {
    // True for decimal digits of every script, not only 0 to 9.
    return u_isdigit(static_cast<UChar32>(character));
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

bool IsControl(char32_t character) {
    // Includes U+0080 to U+009F, which HasControlCharacter does not look for.
    return u_charType(static_cast<UChar32>(character)) == U_CONTROL_CHAR;
}

std::string_view GeneralCategory(char32_t character) {
    return u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, u_charType(static_cast<UChar32>(character)),
                                  U_SHORT_PROPERTY_NAME);
}

bool HasControlCharacter(std::string_view text) {
    // Bytes of multi-byte characters are 0x80 or more and cannot match. As signed chars they would
    // be negative and pass for less than 0x20.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; });
}

std::string Trim(std::string_view text) {
    // These starting values give an empty result when no visible character is found. For " a b "
    // they become 1 and 4, which keeps "a b".
    size_t begin = text.size();
    size_t end = 0;
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        if (!IsWhiteSpace(Next(text, position))) {
            begin = std::min(begin, start);
            end = position;
        }
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba". An empty
    // `from` leaves the text unchanged.
    return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it yields the whole text as one piece.
    for (size_t found = 0; !separator.empty() && (found = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

}  // namespace base
