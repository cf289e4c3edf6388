/*
 * Turns a string and its style into glyph quads in two cached steps: shaping, which hangs on text,
 * font and style, and layout, which hangs on sizes, wrapping and the rectangle as well. Setters
 * drop what a new value makes stale, and `Shaped` and `GetLayout` rebuild it when next asked.
 * `BuildMesh` pulls both in at the scale that `GetDrawing` last noted. Place, scroll and shadow go
 * into the drawing's matrix and tint, so they leave the mesh alone.
 */
#include "engine/canvas/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

/// Moves a drawing by local units. At the scale of its glyphs it lands on whole pixels, to stay crisp.
void Shift(Drawing& drawing, Vec2 offset, float glyphScale) {
    Mat4& matrix = drawing.transform;
    // The offset runs along the matrix's own axes, so it follows scale and rotation: at scale 2,
    // an offset of (3, 0) moves the drawing by 6.
    matrix[3] += matrix[0] * offset.x + matrix[1] * offset.y;
    if (std::abs(matrix[0].x - glyphScale) < glyphScale * 1e-3F) {
        // An exact half goes down: 10.5 becomes floor(10.999) = 10, while 10.6 becomes 11. The w
        // of 1 passes through unharmed, as floor(1.499) is 1.
        matrix[3] = glm::floor(matrix[3] + 0.499F);
    }
}

}  // namespace

Text::Text() = default;

Text::~Text() = default;

template <class T>
void Text::Change(T& field, T value) {
    // Setting the same value again keeps the caches, so a caller may set everything anew each
    // frame at the cost of a comparison.
    if (field != value) {
        field = std::move(value);
        Invalidate();
    }
}

void Text::SetText(std::string text) {
    Change(_text, std::move(text));
}

void Text::SetFont(base::Ref<Font> font) {
    Change(_font, std::move(font));
}

void Text::SetFontSize(int size) {
    Change(_fontSize, size);
}

void Text::SetStyle(FontStyle style) {
    Change(_style, style);
}

void Text::SetAlignment(Alignment alignment) {
    Change(_alignment, alignment);
}

void Text::SetHorizontalWrap(HorizontalWrap wrap) {
    Change(_horizontalWrap, wrap);
}

void Text::SetVerticalWrap(VerticalWrap wrap) {
    Change(_verticalWrap, wrap);
}

void Text::SetLineSpacing(float factor) {
    Change(_lineSpacing, factor);
}

void Text::SetBestFit(bool bestFit) {
    Change(_bestFit, bestFit);
}

void Text::SetMinSize(int size) {
    Change(_minSize, size);
}

void Text::SetMaxSize(int size) {
    Change(_maxSize, size);
}

void Text::SetShadow(Color color, Vec2 offset) {
    // Neither value is part of the mesh and `Draw` reads both afresh, so nothing needs to be
    // invalidated.
    _shadowColor = color;
    _shadowOffset = offset;
}

float Text::PreferredWidth() {
    return MeasureText(Shaped(), static_cast<float>(_fontSize)).x;
}

float Text::PreferredHeight() {
    const float width = _horizontalWrap == HorizontalWrap::Wrap ? GetRect().Width() : UNLIMITED_WIDTH;
    return MeasureText(Shaped(), static_cast<float>(_fontSize), width, _lineSpacing).y;
}

Vec2 Text::Measure(std::string_view text, float maxWidth) const {
    // Shapes the given text anew on each call and leaves this text's own caches alone.
    return MeasureText(ShapedText(text, _font, _style), static_cast<float>(_fontSize), maxWidth, _lineSpacing);
}

const ShapedText& Text::Shaped() {
    if (!_shaped) {
        _shaped = std::make_unique<ShapedText>(_text, _font, _style);
    }
    return *_shaped;
}

const TextLayout& Text::GetLayout() {
    // A resize does not pass through `Change`, so the size that the layout was made for is
    // compared here.
    if (!_layout || _layoutSize != GetRect().Size()) {
        _layoutSize = GetRect().Size();
        TextBox box{_layoutSize,  static_cast<float>(_fontSize), _lineSpacing, _alignment, _horizontalWrap,
                    _verticalWrap};
        if (_bestFit) {
            box.fontSize =
                static_cast<float>(BestFitSize(Shaped(), box, _minSize, _maxSize > 0 ? _maxSize : _fontSize));
        }
        _layout = std::make_unique<TextLayout>(Shaped(), box);
    }
    return *_layout;
}

float Text::PreferredSize(Axis axis) {
    return axis == HORIZONTAL ? PreferredWidth() : PreferredHeight();
}

/// A generous guess, so that a text which is scrolled out of sight need not be shaped.
Rect Text::Reach() const {
    const Rect rect = GetRect().LocalRect();
    // Each byte is taken to be a full em wide. 20 bytes at size 14 give a length of 280; wrapped
    // in a rectangle 100 wide and 30 high with vertical overflow, that makes 5.6 wraps, a height
    // of 14 * 1.2 * 6.6 = 110.88 and a spill of 80.88.
    const auto em = static_cast<float>(std::max(_fontSize, _bestFit ? _maxSize : 0));
    const float length = static_cast<float>(_text.size()) * em;
    Vec2 spill(0, _lineSpacing * em);
    if (_horizontalWrap == HorizontalWrap::Overflow) {
        spill.x = std::max(0.0F, length - rect.width);
    }
    if (_verticalWrap == VerticalWrap::Overflow) {
        // A rectangle narrower than one em counts as one em, which keeps a width of zero from
        // dividing by zero.
        const float wraps = _horizontalWrap == HorizontalWrap::Wrap ? 2 * length / std::max(rect.width, em) : 0;
        spill.y *= 1.2F * (1 + wraps + static_cast<float>(std::ranges::count(_text, '\n')));
    }
    spill.y = std::max(0.0F, spill.y - rect.height);
    return _scroll ? rect : Rect::FromCorners(rect.Min() - spill, rect.Max() + spill);
}

Drawing Text::GetDrawing(float pixelsPerUnit) {
    // The new scale must be stored before the base class is asked for the drawing, since
    // `BuildMesh` reads it. It starts at 0, so the first real scale counts as a change.
    if (std::exchange(_meshScale, pixelsPerUnit) != pixelsPerUnit) {
        InvalidateMesh();
    }
    Drawing drawing = Graphic::GetDrawing(pixelsPerUnit);
    const Rect rect = GetRect().LocalRect();
    const Vec2 scroll = _scroll.value_or(Vec2(0));
    // The layout starts at the rectangle's top left corner. Local y is up and scroll y is down, so
    // a scroll of 20 raises the text by 20.
    Shift(drawing, {rect.x - scroll.x, rect.Max().y + scroll.y}, pixelsPerUnit);
    return drawing;
}

void Text::Draw(DrawList& list, float pixelsPerUnit) {
    if (_text.empty()) {
        return;
    }
    const Drawing drawing = GetDrawing(pixelsPerUnit);
    // `LineCount` goes through `GetLayout`, so `_layout` is there by the time its line height is
    // read.
    if (_scroll) {
        // A single line keeps its accents and tails, however low the rectangle is.
        const Vec2 slack(1, LineCount() == 1 ? _layout->LineHeight() : 0);
        const Rect rect = GetRect().LocalRect();
        list.PushClip(GetRect().ToScreen(Rect::FromCorners(rect.Min() - slack, rect.Max() + slack)));
    }
    if (_shadowColor.a > 0) {
        Drawing shadow = drawing;
        // The shadow fades along with the text: a shadow alpha of 0.5 under a tint alpha of 0.4
        // gives 0.2.
        shadow.tint = _shadowColor.WithAlpha(_shadowColor.a * drawing.tint.a);
        Shift(shadow, _shadowOffset, pixelsPerUnit);
        list.Add(shadow);
    }
    list.Add(drawing);
    if (_scroll) {
        list.PopClip();
    }
}

void Text::DescribeFields(Fields& fields) {
    Graphic::DescribeFields(fields);
    fields.Add("text", _text);
    fields.Add("font", _font);
    fields.Add("fontSize", _fontSize);
    fields.Add("style", _style);
    fields.Add("alignment", _alignment);
    fields.Add("horizontalWrap", _horizontalWrap);
    fields.Add("verticalWrap", _verticalWrap);
    fields.Add("lineSpacing", _lineSpacing);
    fields.Add("bestFit", _bestFit);
    fields.Add("minSize", _minSize);
    fields.Add("maxSize", _maxSize);
    fields.Add("shadowColor", _shadowColor);
    fields.Add("shadowOffset", _shadowOffset);
}

void Text::BuildMesh(CanvasMesh& mesh) {
    // The page that comes back is what `GetTexture` hands out, so it must be stored with each new
    // mesh.
    _glyphPage = GlyphAtlas::BuildQuads(Shaped(), GetLayout(), _meshScale, mesh.vertices);
}

void Text::WhenFieldsChanged() {
    Graphic::WhenFieldsChanged();
    // The fields were written without the setters, so any of them may have changed.
    Invalidate();
}

void Text::Invalidate() {
    // A change of size, wrapping or alignment keeps the shaping, the part that depends on none of
    // them, and drops the layout alone.
    if (_shaped && !_shaped->WasShapedFrom(_text, _font, _style)) {
        _shaped.reset();
    }
    _layout.reset();
    InvalidateContent();
}

}  // namespace engine
