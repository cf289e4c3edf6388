#pragma once

#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/shaped_text.h"

namespace engine {

constexpr float UNLIMITED_WIDTH = std::numeric_limits<float>::infinity();

/// The box that a text is set in, and how.
struct TextBox {
    glm::vec2 size{};
    float fontSize = 14;
    float lineSpacing = 1;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalWrap horizontal = HorizontalWrap::Wrap;
    VerticalWrap vertical = VerticalWrap::Overflow;
};

/// The size of a text that wraps at `maxWidth`. An empty text is one line high.
[[nodiscard]] glm::vec2 MeasureText(const ShapedText& text, float fontSize, float maxWidth = UNLIMITED_WIDTH,
                                    float lineSpacing = 1);

/// The largest size in the range at which the text fits the box without a word being cut, or else
/// the smallest.
[[nodiscard]] int BestFitSize(const ShapedText& text, const TextBox& box, int smallest, int largest);

/// Where each character of a shaped text stands, from the top left of its box with y down.
class TextLayout {
public:
    struct Line {
        int begin = 0;
        int end = 0;  // past the blanks and the line break that close it
        float left = 0;
        float top = 0;
        float width = 0;  // without those blanks
    };

    /// The horizontal edges of a character in reading order: `from` is the greater in Arabic.
    struct Span {
        float from = 0;
        float to = 0;
    };

    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextBox& box);

    /// At least one; truncated lines are left out.
    [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
    [[nodiscard]] Span SpanOf(int character) const { return _spans.at(character); }
    [[nodiscard]] float FontSize() const { return _fontSize; }
    [[nodiscard]] float LineHeight() const { return _lineHeight; }

    [[nodiscard]] int LineOf(int caret) const;
    /// The top of a caret that stands before the character of that index.
    [[nodiscard]] glm::vec2 CaretPosition(int caret) const;
    [[nodiscard]] int CaretNearest(const ShapedText& text, glm::vec2 point) const;

private:
    void PlaceCharacters(const ShapedText& text, const Line& line);

    std::vector<Line> _lines;
    std::vector<Span> _spans;
    float _fontSize = 0;
    float _lineHeight = 0;
};

}  // namespace engine
