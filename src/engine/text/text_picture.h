#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/ref.h"
#include "engine/render/vertex.h"

namespace engine {

class Texture;

/// A text and its shadow composed once, pixel for pixel as their glyphs would be drawn, into a page that many
/// such pictures share: the text is then one quad to draw where its glyphs and their shadows are two each.
/// Texts that look alike share one picture.
class TextPicture final : public base::Object {
public:
    struct Look {
        /// The glyphs' quads as `GlyphAtlas::BuildQuads` gives them, all on `glyphPage`.
        std::span<const Vertex> quads;
        base::Ref<Texture> glyphPage;
        /// Of the glyphs, to a unit of the quads.
        float pixelsPerUnit = 1;
        Color color;
        /// Drawn first, `shadowDrop` units lower; none when clear.
        Color shadowColor = Color::CLEAR;
        float shadowDrop = 0;
    };

    /// Null when the picture would not fit a page.
    static base::Ref<TextPicture> Of(const Look& look);
    /// Lets go of the page that pictures are added to.
    static void Reset();

    TextPicture() = default;
    TextPicture(const TextPicture&) = delete;
    TextPicture& operator=(const TextPicture&) = delete;
    ~TextPicture() override;

    /// In the units of the glyphs' quads, corners as for `QUAD_TRIANGLES`, drawn white.
    [[nodiscard]] std::span<const Vertex> Quad() const { return _quad; }
    [[nodiscard]] Texture* GetTexture() const;

    class Page;

private:
    [[nodiscard]] bool Shows(const Look& look) const;

    std::array<Vertex, 4> _quad{};
    base::Ref<Page> _page;
    IVec2 _corner{0};  // of its block on the page, which has a clear edge around the picture
    IVec2 _size{0};
    // What it was composed from, to be found again by.
    size_t _hash = 0;
    std::vector<Vertex> _glyphQuads;
    base::Ref<Texture> _glyphPage;  // kept, so that no other page takes its address
    float _pixelsPerUnit = 1;
    Color32 _color;
    Color32 _shadowColor;
    float _shadowDrop = 0;
};

}  // namespace engine
