#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/ref.h"
#include "engine/text/text_style.h"

namespace engine {

class Font;
class Typeface;

/// A text turned into glyphs. Lengths are in ems, so it is shaped once for every size and width.
class ShapedText {
public:
    struct Glyph {
        const Typeface* typeface = nullptr;
        std::uint32_t index = 0;
        glm::vec2 offset{};  // from the left edge of its cluster, y up
    };

    /// Characters that are drawn as one form a cluster, whose first character holds the glyphs.
    struct Character {
        char32_t code = 0;
        float advance = 0;  // a ligature's width is shared among its letters
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        std::uint8_t level = 0;  // odd in right-to-left runs
        std::uint8_t paragraphLevel = 0;
        bool startsCluster = true;
        bool caretMayStop = true;   // before this character
        bool lineMayBreak = false;  // likewise
    };

    /// A null font stands for the default one.
    ShapedText(std::string_view text, const base::Ref<Font>& font, FontStyle style);

    [[nodiscard]] bool WasShapedFrom(std::string_view text, const base::Ref<Font>& font, FontStyle style) const {
        return text == _source && font == _font && style == _style;
    }

    [[nodiscard]] const std::vector<Character>& Characters() const { return _characters; }
    [[nodiscard]] const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    [[nodiscard]] int Length() const { return static_cast<int>(_characters.size()); }
    [[nodiscard]] FontStyle Style() const { return _style; }
    [[nodiscard]] float LineHeight() const { return _lineHeight; }
    /// From the top of a line to its baseline.
    [[nodiscard]] float Ascent() const { return _ascent; }

private:
    struct Run;

    void FindDirections(const std::u16string& units);
    void FindBoundaries(const std::u16string& units);
    [[nodiscard]] std::vector<Run> SplitIntoRuns();
    [[nodiscard]] const Typeface* TypefaceFor(char32_t code);
    void Shape(const Run& run, const std::u32string& codes);
    void ShareClusterWidths(const Run& run);

    std::string _source;
    base::Ref<Font> _font;
    std::vector<base::Ref<Typeface>> _typefaces;  // the font's, then those of its coverage that were needed
    std::vector<Character> _characters;
    std::vector<Glyph> _glyphs;
    FontStyle _style = FontStyle::Normal;
    float _lineHeight = 0;
    float _ascent = 0;
};

}  // namespace engine
