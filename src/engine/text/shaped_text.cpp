/*
 * Turns UTF-8 text into glyphs measured in ems, with ICU for directions and boundaries and
 * HarfBuzz for shaping. The constructor does all the work, and its order matters: levels and caret
 * stops come first, because runs are split by them; each run is then shaped and its cluster widths
 * are shared out. `_characters` has one entry for each decoded character, so an index means the
 * same character in every step. ICU counts UTF-16 units instead, so its steps walk a unit offset
 * beside the characters.
 */
#include "engine/text/shaped_text.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "base/text.h"
#include "engine/text/font.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

constexpr char32_t FIRST_COMBINING_MARK = 0x300;
// Characters beyond 16 bits pass this test as well, since their surrogates start at 0xD800.
constexpr char32_t FIRST_RIGHT_TO_LEFT = 0x590;
/// Fonts reserve room for stacked accents, which would spread the lines of a label too far.
constexpr float MAX_LINE_HEIGHT = 1.2F;

std::u16string ToUtf16(const std::u32string& codes) {
    std::u16string units;
    for (const char32_t code : codes) {
        if (U16_LENGTH(code) == 2) {
            units += {U16_LEAD(code), U16_TRAIL(code)};
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

icu::LocalUBreakIteratorPointer OpenBreaker(UBreakIteratorType type) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUBreakIteratorPointer breaker(ubrk_open(type, "en", nullptr, 0, &status));
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot load the text boundary rules: ") + u_errorName(status));
    }
    return breaker;
}

/// Sets a flag of each character to whether a boundary lies before it.
void MarkBoundaries(UBreakIterator* breaker, const std::u16string& units, std::span<ShapedText::Character> characters,
                    bool ShapedText::Character::* flag) {
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaker, units.data(), static_cast<int>(units.size()), &status);
    int boundary = ubrk_first(breaker);
    int unit = 0;
    // Characters and boundaries both go forwards, so one pass is enough. In "ab c" lines may break
    // at units 0, 3 and 4, which flags `a` and `c`; the boundary at the end has no character to
    // flag.
    for (ShapedText::Character& character : characters) {
        character.*flag = unit == boundary;
        if (unit == boundary) {
            boundary = ubrk_next(breaker);
        }
        unit += U16_LENGTH(character.code);
    }
}

// Spaces, digits and punctuation serve many scripts, and accents take that of their letter, so
// these need not split a run.
bool IsSharedScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

}  // namespace

/// Characters of one typeface, script and direction.
struct ShapedText::Run {
    int begin = 0;
    int end = 0;
    const Typeface* typeface = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    std::uint8_t level = 0;
};

ShapedText::ShapedText(std::string_view text, const base::Ref<Font>& font, FontStyle style)
    : _source(text), _font(font), _typefaces((font ? font : Font::Default())->Typefaces(style)), _style(style) {
    const Typeface& first = *_typefaces.front();
    const float natural = first.Ascent() + first.Descent();
    _lineHeight = std::min(natural, MAX_LINE_HEIGHT);
    // Half of the height that is cut comes off the top: an ascent of 1.1 and a descent of 0.3 give
    // a line height of 1.2 and an ascent of 1.0.
    _ascent = first.Ascent() - (natural - _lineHeight) / 2;

    std::u32string codes = base::DecodeUtf8(text);
    // One character replaces another, so indexes hold. A tab left as it is would count as a
    // control character and get no width.
    std::ranges::replace(codes, U'\t', U' ');
    _characters.resize(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        _characters[i].code = codes[i];
    }
    const std::u16string units = ToUtf16(codes);
    FindDirections(units);
    FindBoundaries(units);
    _glyphs.reserve(codes.size());
    for (const Run& run : SplitIntoRuns()) {
        Shape(run, codes);
        ShareClusterWidths(run);
    }
}

void ShapedText::FindDirections(const std::u16string& units) {
    if (std::ranges::all_of(units, [](char16_t unit) { return unit < FIRST_RIGHT_TO_LEFT; })) {
        return;
    }
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    // Each paragraph takes its direction from its first strongly directed character, and runs left
    // to right without one.
    ubidi_setPara(bidi.getAlias(), units.data(), static_cast<int>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    int unit = 0;
    int paragraphEnd = 0;
    UBiDiLevel paragraphLevel = 0;
    for (Character& character : _characters) {
        if (unit >= paragraphEnd) {
            ubidi_getParagraph(bidi.getAlias(), unit, nullptr, &paragraphEnd, &paragraphLevel, &status);
        }
        character.level = ubidi_getLevelAt(bidi.getAlias(), unit);
        character.paragraphLevel = paragraphLevel;
        unit += U16_LENGTH(character.code);
    }
}

void ShapedText::FindBoundaries(const std::u16string& units) {
    static const icu::LocalUBreakIteratorPointer lines = OpenBreaker(UBRK_LINE);
    MarkBoundaries(lines.getAlias(), units, _characters, &Character::lineMayBreak);
    // Without combining marks `caretMayStop` keeps its default, true, and the grapheme rules need
    // not be loaded.
    if (std::ranges::any_of(units, [](char16_t unit) { return unit >= FIRST_COMBINING_MARK; })) {
        static const icu::LocalUBreakIteratorPointer graphemes = OpenBreaker(UBRK_CHARACTER);
        MarkBoundaries(graphemes.getAlias(), units, _characters, &Character::caretMayStop);
    }
}

const Typeface* ShapedText::TypefaceFor(char32_t code) {
    const auto found = std::ranges::find_if(_typefaces, [code](const auto& typeface) { return typeface->Has(code); });
    if (found != _typefaces.end()) {
        return found->Get();
    }
    if (base::Ref<Typeface> covering = (_font ? _font : Font::Default())->Covering(code)) {
        // Kept in `_typefaces` because runs and glyphs hold plain pointers to it, and so that the
        // next character that it has is found without asking `Covering`.
        return _typefaces.emplace_back(std::move(covering)).Get();
    }
    return _typefaces.front().Get();
}

std::vector<ShapedText::Run> ShapedText::SplitIntoRuns() {
    std::vector<Run> runs;
    for (int i = 0; i < Length(); ++i) {
        const Character& character = _characters[i];
        if (u_charType(static_cast<UChar32>(character.code)) == U_CONTROL_CHAR) {
            // Line breaks and other control characters join no run, so they get no glyph and no
            // width, and the run before them ends.
            continue;
        }
        Run* open =
            !runs.empty() && runs.back().end == i && runs.back().level == character.level ? &runs.back() : nullptr;
        // An invisible joiner or selector that no font has stays with the characters that it joins.
        const bool joins =
            open && !character.caretMayStop &&
            (open->typeface->Has(character.code) ||
             u_hasBinaryProperty(static_cast<UChar32>(character.code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT));
        const Typeface* typeface = joins ? open->typeface : TypefaceFor(character.code);
        const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character.code);
        if (open && open->typeface == typeface &&
            (script == open->script || IsSharedScript(script) || IsSharedScript(open->script))) {
            open->end = i + 1;
            // A run that opens with shared characters takes the script of the first letter after
            // them: a digit and then a Cyrillic letter make one Cyrillic run.
            open->script = IsSharedScript(script) ? open->script : script;
        } else {
            runs.push_back({i, i + 1, typeface, script, character.level});
        }
    }
    return runs;
}

void ShapedText::Shape(const Run& run, const std::u32string& codes) {
    static const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> shared(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = shared.get();
    hb_buffer_clear_contents(buffer);
    // The whole text is passed so that HarfBuzz sees the letters around the run, which decide how
    // Arabic ones join. Cluster numbers therefore count from the start of the text and index
    // `_characters`.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(codes.data()), Length(), run.begin,
                        run.end - run.begin);
    hb_buffer_set_direction(buffer, run.level % 2 == 0 ? HB_DIRECTION_LTR : HB_DIRECTION_RTL);
    hb_buffer_set_script(buffer, run.script);
    hb_shape(run.typeface->Shaper(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float unitsPerEm = run.typeface->UnitsPerEm();
    for (unsigned i = 0; i < count; ++i) {
        Character& owner = _characters[glyphs[i].cluster];
        // A cluster's glyphs come one after another, so a first index and a count describe them.
        // `owner.advance` serves as the pen within the cluster: at 1000 units to an em, a letter
        // 600 wide and then an accent offset by -300 put the accent at 0.3.
        if (owner.glyphCount++ == 0) {
            owner.firstGlyph = static_cast<std::uint32_t>(_glyphs.size());
        }
        const glm::vec2 offset = glm::vec2(positions[i].x_offset, positions[i].y_offset) / unitsPerEm;
        _glyphs.push_back({run.typeface, glyphs[i].codepoint, offset + glm::vec2(owner.advance, 0)});
        owner.advance += static_cast<float>(positions[i].x_advance) / unitsPerEm;
    }
}

// `Shape` leaves a cluster's whole width with its first character. An "ffi" ligature 0.9 wide
// becomes three letters of 0.3, so that the caret can stop between them, while an accent is not
// counted and gets 0. Clearing `startsCluster` keeps `TextLayout` from cutting a word inside the
// cluster.
void ShapedText::ShareClusterWidths(const Run& run) {
    for (int begin = run.begin, end = begin; begin < run.end; begin = end) {
        int letters = 1;
        for (end = begin + 1; end < run.end && _characters[end].glyphCount == 0; ++end) {
            letters += _characters[end].caretMayStop ? 1 : 0;
        }
        _characters[begin].advance /= static_cast<float>(letters);
        for (int i = begin + 1; i < end; ++i) {
            _characters[i].startsCluster = false;
            _characters[i].advance = _characters[i].caretMayStop ? _characters[begin].advance : 0;
        }
    }
}

}  // namespace engine
