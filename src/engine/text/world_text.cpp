/*
 * Draws a text from glyph quads laid out at the pixel size that the camera calls for or, without a
 * material, from one picture of them. Setters and field edits only drop what they make stale;
 * shaping, measuring and building wait until they are needed. `BuildAhead` and `Draw` both go
 * through `Build`, which keeps the quads while the em stays the same.
 */
#include "engine/text/world_text.h"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/fields.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_picture.h"

namespace engine {
namespace {

constexpr float SHADOW_DROP = 0.07F;  // ems

}  // namespace

WorldText::WorldText() : Renderer(true) {
    SetBuildsAhead();
}

WorldText::~WorldText() = default;

void WorldText::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        WhenFieldsChanged();
    }
}

void WorldText::SetFont(base::Ref<Font> font, FontStyle style) {
    _font = std::move(font);
    _style = style;
    WhenFieldsChanged();
}

// The shaping serves every size, so it stays. The quads need no reset either: the size enters
// `EmToWorld`, and `Build` compares the em that comes of it.
void WorldText::SetSize(float size) {
    _size = size;
    _localSize.reset();
    InvalidateBounds();
}

void WorldText::SetAnchor(Alignment anchor) {
    _anchor = anchor;
    WhenFieldsChanged();
}

Vec3 WorldText::MeasuredSize() const {
    return Vec3(LocalSize(), 0) * glm::abs(GetNode().WorldScale());
}

// The node lies at the anchor and y runs up: a 4 by 2 text has its centre at (2, -1) when anchored
// UpperLeft, at (-2, 1) when LowerRight.
Bounds WorldText::LocalBounds() const {
    const Vec2 size = LocalSize();
    const Vec2 share = LeadingShare(_anchor);
    return {Vec3(size.x * (0.5F - share.x), size.y * (share.y - 0.5F), 0), Vec3(size, 0)};
}

Mat4 WorldText::EmToWorld() const {
    return glm::scale(GetNode().LocalToWorld(), Vec3(_size));
}

Color WorldText::ShadowOf(Color color) const {
    return _shadowColor.a > 0 ? _shadowColor.WithAlpha(_shadowColor.a * color.a) : Color::CLEAR;
}

bool WorldText::Build(float em, Color color) {
    bool built = false;
    if (std::exchange(_quadsEm, em) != em) {
        // The box keeps its default size of zero, so the text is placed about the origin, and
        // overflow stops that zero width from wrapping it.
        const TextLayout layout(Shaped(),
                                {.fontSize = em, .alignment = _anchor, .horizontal = HorizontalWrap::Overflow});
        _glyphPage = GlyphAtlas::BuildQuads(Shaped(), layout, 1, _quads);
        _picture = nullptr;
        built = true;
    }
    const Color shadowColor = ShadowOf(color);
    // A material of its own may read the glyphs' page itself, so only plain text is drawn from a picture.
    if (!GetMaterial() && _glyphPage && (!_picture || _pictureColor != color || _pictureShadow != shadowColor)) {
        // Null when the picture would not fit a page; `Draw` then uses the glyphs. The drop is in
        // the quads' pixels: 7 at an em of 100.
        _picture = TextPicture::Of({.quads = _quads,
                                    .glyphPage = _glyphPage,
                                    .pixelsPerUnit = GlyphAtlas::PixelsPerUnit(em, 1),
                                    .color = color,
                                    .shadowColor = shadowColor,
                                    .shadowDrop = SHADOW_DROP * em});
        _pictureColor = color;
        _pictureShadow = shadowColor;
        built = true;
    }
    return built;
}

bool WorldText::BuildAhead(const DrawList& list) {
    const float em = GlyphScaleInWorld(list, EmToWorld());
    const Color color = GetColor();
    // Only one not built at this size yet: a text whose colour moves (a fade) is composed again by its drawing alone,
    // not into pictures that nobody sees.
    return Drawable(em, color) && em != _quadsEm && Build(em, color);
}

void WorldText::Draw(DrawList& list) {
    const Mat4 emToWorld = EmToWorld();
    const float em = GlyphScaleInWorld(list, emToWorld);
    const Color color = GetColor();
    if (!Drawable(em, color)) {
        return;
    }
    Build(em, color);
    const Color shadowColor = ShadowOf(color);
    // The quads are in pixels: at an em of 50, a corner at 25 comes to half an em.
    const Mat4 quadsToWorld = glm::scale(emToWorld, Vec3(1 / em));
    // The material is asked for again because a picture made before it was set may still be held.
    if (_picture && !GetMaterial()) {
        list.Add({_picture->Quad(), {}, quadsToWorld, _picture->GetTexture(), nullptr, Color::WHITE});
        return;
    }
    const Drawing drawing{_quads, {}, quadsToWorld, _glyphPage.Get(), GetMaterial().Get(), color};
    if (shadowColor.a > 0) {
        Drawing shadow = drawing;
        // Column 1 is one em upwards in the world, so the shadow drops within the text's plane
        // however the node is turned.
        shadow.transform[3] -= emToWorld[1] * SHADOW_DROP;
        shadow.tint = shadowColor;
        list.Add(shadow);
    }
    list.Add(drawing);
}

void WorldText::DescribeFields(Fields& fields) {
    Renderer::DescribeFields(fields);
    fields.Add("text", _text);
    fields.Add("font", _font);
    fields.Add("style", _style);
    fields.Add("size", _size);
    fields.Add("anchor", _anchor);
    fields.Add("shadowColor", _shadowColor);
}

void WorldText::WhenFieldsChanged() {
    if (_shaped && !_shaped->WasShapedFrom(_text, _font, _style)) {
        _shaped.reset();
    }
    // `Drawable` refuses an em of zero, so the next `Build` sees a different em and lays the quads
    // out anew.
    _quadsEm = 0;
    _localSize.reset();
    InvalidateBounds();
}

const ShapedText& WorldText::Shaped() const {
    if (!_shaped) {
        _shaped.emplace(_text, _font, _style);
    }
    return *_shaped;
}

// An empty text is zero here, where `MeasureText` would make it one line high.
Vec2 WorldText::LocalSize() const {
    if (!_localSize) {
        _localSize = _text.empty() ? Vec2(0) : MeasureText(Shaped(), _size);
    }
    return *_localSize;
}

}  // namespace engine
