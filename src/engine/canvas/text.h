#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/text/text_layout.h"

namespace engine {

class Font;

/// Plain text in a rectangle; nothing in it is markup. It is shaped once for each change of the text
/// or the font, and only when it is measured or seen. Sizes are canvas units at any window scale.
/// Fields: text, font, fontSize, style, alignment, horizontalWrap, verticalWrap, lineSpacing, bestFit,
/// minSize, maxSize, shadowColor, shadowOffset.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    /// Null stands for `Font::Default`.
    [[nodiscard]] const base::Ref<Font>& GetFont() const { return _font; }
    void SetFont(base::Ref<Font> font);
    [[nodiscard]] int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    [[nodiscard]] FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style);

    [[nodiscard]] Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    [[nodiscard]] HorizontalWrap GetHorizontalWrap() const { return _horizontalWrap; }
    void SetHorizontalWrap(HorizontalWrap wrap);
    [[nodiscard]] VerticalWrap GetVerticalWrap() const { return _verticalWrap; }
    void SetVerticalWrap(VerticalWrap wrap);
    void SetLineSpacing(float factor);

    /// Draws at the largest size that fits the rectangle, from the minimum up to the maximum.
    [[nodiscard]] bool IsBestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit);
    void SetMinSize(int size);
    /// 0, as at first, stands for the font size.
    void SetMaxSize(int size);

    /// Keeps light text legible over the scene. A clear colour draws none.
    void SetShadow(Color color, Vec2 offset = {0, -2});

    /// These are at the font size: the width without wrapping, and the height at the current width.
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight();
    /// The size that another text would have in this style, wrapped at a width.
    [[nodiscard]] Vec2 Measure(std::string_view text, float maxWidth = UNLIMITED_WIDTH) const;
    /// As it is drawn.
    [[nodiscard]] int LineCount() { return static_cast<int>(GetLayout().Lines().size()); }

    [[nodiscard]] const ShapedText& Shaped();
    [[nodiscard]] const TextLayout& GetLayout();
    /// Shifts what is drawn and cuts it to the rectangle, as a text field needs. y is down.
    void SetScroll(Vec2 scroll) { _scroll = scroll; }

    [[nodiscard]] float PreferredSize(Axis axis) override;
    [[nodiscard]] Rect Reach() const override;
    [[nodiscard]] Drawing GetDrawing(float pixelsPerUnit) override;
    void Draw(DrawList& list, float pixelsPerUnit) override;
    void DescribeFields(Fields& fields) override;

protected:
    void BuildMesh(CanvasMesh& mesh) override;
    [[nodiscard]] Texture* GetTexture() const override { return _glyphPage.Get(); }
    void WhenFieldsChanged() override;

private:
    template <class T>
    void Change(T& field, T value);
    void Invalidate();

    std::string _text;
    base::Ref<Font> _font;
    int _fontSize = 14;
    FontStyle _style = FontStyle::Normal;
    Alignment _alignment = Alignment::UpperLeft;
    HorizontalWrap _horizontalWrap = HorizontalWrap::Wrap;
    VerticalWrap _verticalWrap = VerticalWrap::Truncate;
    float _lineSpacing = 1;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 0;
    Color _shadowColor = Color::CLEAR;
    Vec2 _shadowOffset{0, -2};
    std::optional<Vec2> _scroll;

    // Apart, and made only once the text is measured or seen: most texts of a long list never are.
    std::unique_ptr<ShapedText> _shaped;
    std::unique_ptr<TextLayout> _layout;
    Vec2 _layoutSize{0};
    float _meshScale = 0;
    base::Ref<Texture> _glyphPage;
};

}  // namespace engine
