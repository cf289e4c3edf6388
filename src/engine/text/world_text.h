#pragma once

#include <optional>

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace engine {

class Font;
class Texture;
class TextPicture;

/// Unwrapped text in its node's x-y plane, drawn by the cameras and sharp at every zoom.
/// Fields: text, font, style, size, anchor, shadowColor, and those of `Renderer`.
class WorldText final : public Renderer {
public:
    WorldText();
    ~WorldText() override;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetFont(base::Ref<Font> font, FontStyle style = FontStyle::Normal);
    /// The height of an em, in the node's units.
    void SetSize(float size);
    /// The point of the text that lies on the node.
    void SetAnchor(Alignment anchor);
    void SetShadowColor(Color color) {
        _shadowColor = color;
        SceneChanges::Mark();
    }

    /// In the world, as if the node were not rotated. Zero for an empty text.
    [[nodiscard]] Vec3 MeasuredSize() const;

    [[nodiscard]] Bounds LocalBounds() const override;
    void Draw(DrawList& list) override;
    bool BuildAhead(const DrawList& list) override;
    void DescribeFields(Fields& fields) override;

private:
    void WhenFieldsChanged() override;
    [[nodiscard]] Mat4 EmToWorld() const;
    [[nodiscard]] bool Drawable(float em, Color color) const { return !_text.empty() && em != 0 && color.a > 0; }
    [[nodiscard]] Color ShadowOf(Color color) const;
    /// The glyphs' quads at `em` pixels and their picture in `color`, where they are not built yet; true when it built
    /// either.
    bool Build(float em, Color color);
    [[nodiscard]] const ShapedText& Shaped() const;
    [[nodiscard]] Vec2 LocalSize() const;

    std::string _text;
    base::Ref<Font> _font;
    FontStyle _style = FontStyle::Normal;
    float _size = 1;
    Alignment _anchor = Alignment::MiddleCenter;
    Color _shadowColor = Color::CLEAR;

    mutable std::optional<ShapedText> _shaped;
    mutable std::optional<Vec2> _localSize;  // measured once for each text, font and size
    std::vector<Vertex> _quads;              // in pixels of `_quadsEm`
    float _quadsEm = 0;
    base::Ref<Texture> _glyphPage;
    base::Ref<TextPicture> _picture;  // of `_quads`, when it can stand for them
    Color _pictureColor = Color::CLEAR;
    Color _pictureShadow = Color::CLEAR;
};

}  // namespace engine
