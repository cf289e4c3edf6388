/*
 * Breaks a shaped text into lines, aligns them in a box and gives each character a span, from
 * which caret questions are answered. Measuring and layout both use `BreakLines`, so they agree on
 * where lines end; it works in ems, and its callers multiply by the font size. The constructor
 * chooses the lines, shifts them for the alignment and then places their characters. The caret
 * methods only read the result and rely on there being at least one line.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <unicode/ubidi.h>

namespace engine {
namespace {

using Character = ShapedText::Character;

/// A box that was sized to a text must hold it despite rounding.
constexpr float TOLERANCE = 0.01F;

bool IsLineBreak(char32_t code) {
    return code == U'\n' || code == U'\u2028' || code == U'\u2029';
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\r' || code == U'\u3000' || IsLineBreak(code);
}

struct BrokenLine {
    int end = 0;
    float width = 0;  // ems
    bool cutsWord = false;
};

/// The longest line that starts at `begin`. Blanks at its end may hang over the edge.
BrokenLine BreakLine(const std::vector<Character>& characters, int begin, float maxWidth) {
    BrokenLine atWord{begin};
    float pen = 0;
    float width = 0;
    for (int i = begin; i < std::ssize(characters); ++i) {
        const Character& character = characters[i];
        if (IsLineBreak(character.code)) {
            return {i + 1, width};
        }
        if (character.lineMayBreak) {
            atWord = {i, width};
        }
        pen += character.advance;
        if (IsBlank(character.code)) {
            continue;
        }
        // With characters 0.5 wide and room for 2, "ab cd" ends before `c` with a width of 1: the
        // space moves the pen, but neither counts as width nor overflows.
        if (pen > maxWidth && atWord.end > begin) {
            return atWord;
        }
        // A word too long for a line is cut, though not inside a cluster or before an accent. `i >
        // begin` gives every line at least one character, without which `BreakLines` would not
        // advance.
        if (pen > maxWidth && i > begin && character.startsCluster && character.caretMayStop) {
            return {i, width, true};
        }
        width = pen;
    }
    return {static_cast<int>(characters.size()), width};
}

/// Calls `visit(begin, line)` for each line. A break at the very end opens one more, empty line.
template <class Visit>
void BreakLines(const ShapedText& text, float fontSize, float maxWidth, Visit visit) {
    const std::vector<Character>& characters = text.Characters();
    const float maxEms = (maxWidth + TOLERANCE) / std::max(fontSize, TOLERANCE);
    for (int begin = 0;;) {
        const BrokenLine line = BreakLine(characters, begin, maxEms);
        visit(begin, line);
        // After "a" and a line break, the first line ends at 2, and an empty one from 2 to 2
        // follows and ends the loop. An empty text gives one empty line; `line.end == begin` comes
        // first because `back()` needs a character.
        if (line.end == text.Length() && (line.end == begin || !IsLineBreak(characters.back().code))) {
            return;
        }
        begin = line.end;
    }
}

float HeightOf(int lines, float lineHeight, float lineSpacing) {
    return lineHeight * (1 + static_cast<float>(lines - 1) * lineSpacing);
}

float WrapWidth(const TextBox& box) {
    return box.horizontal == HorizontalWrap::Wrap ? box.size.x : UNLIMITED_WIDTH;
}

struct Extent {
    glm::vec2 size{};
    bool cutsWord = false;
};

Extent ExtentOf(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing) {
    Extent extent;
    int lines = 0;
    BreakLines(text, fontSize, maxWidth, [&](int, const BrokenLine& line) {
        ++lines;
        extent.size.x = std::max(extent.size.x, line.width * fontSize);
        extent.cutsWord |= line.cutsWord;
    });
    extent.size.y = HeightOf(lines, text.LineHeight() * fontSize, lineSpacing);
    return extent;
}

/// The characters `begin` to `end` of one line, from left to right.
std::vector<int> VisualOrder(const std::vector<Character>& characters, int begin, int end) {
    std::vector<int> order(end - begin);
    std::vector<UBiDiLevel> levels(end - begin);
    std::transform(characters.begin() + begin, characters.begin() + end, levels.begin(),
                   [](const Character& character) { return character.level; });
    // Gives the character at each place from the left: levels 0, 1, 1 give 0, 2, 1.
    ubidi_reorderVisual(levels.data(), end - begin, order.data());
    for (int& index : order) {
        index += begin;
    }
    return order;
}

}  // namespace

glm::vec2 MeasureText(const ShapedText& text, float fontSize, float maxWidth, float lineSpacing) {
    return ExtentOf(text, fontSize, maxWidth, lineSpacing).size;
}

int BestFitSize(const ShapedText& text, const TextBox& box, int smallest, int largest) {
    const auto fits = [&](int size) {
        const Extent extent = ExtentOf(text, static_cast<float>(size), WrapWidth(box), box.lineSpacing);
        return !extent.cutsWord && extent.size.x <= box.size.x + TOLERANCE && extent.size.y <= box.size.y + TOLERANCE;
    };
    if (largest <= smallest || fits(largest)) {
        return largest;
    }
    // From here `largest` is known not to fit, and `smallest` is returned unmeasured when no size
    // above it fits. Between 10 and 14, with 12 the last that fits, 12 and then 13 are tried.
    while (largest - smallest > 1) {
        const int middle = std::midpoint(smallest, largest);
        (fits(middle) ? smallest : largest) = middle;
    }
    return smallest;
}

TextLayout::TextLayout(const ShapedText& text, const TextBox& box)
    : _spans(text.Characters().size()), _fontSize(box.fontSize), _lineHeight(text.LineHeight() * box.fontSize) {
    const glm::vec2 share = LeadingShare(box.alignment);
    BreakLines(text, _fontSize, WrapWidth(box), [&](int begin, const BrokenLine& line) {
        const float top = static_cast<float>(_lines.size()) * _lineHeight * box.lineSpacing;
        // The first line stays however low the box is, so `_lines` is never empty. A dropped line
        // does not move `top` on, so those after it are dropped too.
        if (_lines.empty() || box.vertical == VerticalWrap::Overflow || top + _lineHeight <= box.size.y + TOLERANCE) {
            const float width = line.width * _fontSize;
            _lines.push_back({begin, line.end, (box.size.x - width) * share.x, top, width});
        }
    });
    const float above = (box.size.y - _lines.back().top - _lineHeight) * share.y;
    for (Line& line : _lines) {
        line.top += above;
        PlaceCharacters(text, line);
    }
}

void TextLayout::PlaceCharacters(const ShapedText& text, const Line& line) {
    const std::vector<Character>& characters = text.Characters();
    int inkEnd = line.end;
    while (inkEnd > line.begin && IsBlank(characters[inkEnd - 1].code)) {
        --inkEnd;
    }
    float pen = line.left;
    for (const int i : VisualOrder(characters, line.begin, inkEnd)) {
        const float right = pen + characters[i].advance * _fontSize;
        // `from` is the edge at which reading enters the character, so it is the right one at odd
        // levels.
        _spans[i] = characters[i].level % 2 == 0 ? Span{pen, right} : Span{right, pen};
        pen = right;
    }
    // Blanks at the end take no part in the alignment. They go on in the paragraph's direction:
    // leftwards from `line.left` when it is right-to-left, and otherwise after the last character.
    const bool leftwards = inkEnd < line.end && characters[inkEnd].paragraphLevel % 2 != 0;
    pen = leftwards ? line.left : pen;
    for (int i = inkEnd; i < line.end; ++i) {
        _spans[i] = {pen, pen + characters[i].advance * (leftwards ? -_fontSize : _fontSize)};
        pen = _spans[i].to;
    }
}

int TextLayout::LineOf(int caret) const {
    const auto next = std::ranges::upper_bound(_lines, caret, {}, &Line::begin);
    return std::max(0, static_cast<int>(next - _lines.begin()) - 1);
}

glm::vec2 TextLayout::CaretPosition(int caret) const {
    const Line& line = _lines.at(LineOf(caret));
    if (line.begin == line.end) {
        return {line.left, line.top};
    }
    return {caret < line.end ? _spans[std::max(caret, 0)].from : _spans[line.end - 1].to, line.top};
}

int TextLayout::CaretNearest(const ShapedText& text, glm::vec2 point) const {
    // The last line is not tested, so a point below the text falls to it.
    const auto line = std::find_if(_lines.begin(), _lines.end() - 1,
                                   [&](const Line& candidate) { return point.y < candidate.top + _lineHeight; });
    // `LineOf` puts a caret at `line->end` on the next line, so only the last line offers its end.
    const int last = line == _lines.end() - 1 ? line->end : line->end - 1;
    int nearest = line->begin;
    for (int caret = line->begin + 1; caret <= last; ++caret) {
        const bool mayStop = caret == text.Length() || text.Characters()[caret].caretMayStop;
        if (mayStop && std::abs(CaretPosition(caret).x - point.x) < std::abs(CaretPosition(nearest).x - point.x)) {
            nearest = caret;
        }
    }
    return nearest;
}

}  // namespace engine
