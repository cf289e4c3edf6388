#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/render/vertex.h"

namespace engine {

class DrawList;
class ShapedText;
class TextLayout;
class Texture;

/// The glyphs that have been drawn, each at the pixel size at which it is seen. They share one page;
/// when that is full another is begun, and the old one lives as long as a text uses it.
class GlyphAtlas {
public:
    /// Replaces `quads` with those of a text, y up from the top left of its box. Scaled by
    /// `pixelsPerUnit` they lie on whole pixels. Gives the page that they are on.
    static base::Ref<Texture> BuildQuads(const ShapedText& text, const TextLayout& layout, float pixelsPerUnit,
                                         std::vector<Vertex>& quads);
    /// The glyphs' pixels to a unit of the quads that `BuildQuads` gives for these.
    [[nodiscard]] static float PixelsPerUnit(float fontSize, float pixelsPerUnit);
    /// Lets go of the page, and of the pictures made from glyphs.
    static void Reset();
};

/// Pixels to a unit of a node in a camera's view, rounded up to a half octave so that zooming needs
/// few sizes of glyphs.
[[nodiscard]] float GlyphScaleInWorld(const DrawList& list, const Mat4& localToWorld);

}  // namespace engine
