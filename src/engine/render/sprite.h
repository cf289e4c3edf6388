#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/ordered_map.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine {

/// A part of a texture, with a size of its own: art may be stored at several pixels to the canvas unit.
class Sprite final : public Asset {
public:
    struct Shape {
        Rect rect;                  // texture pixels, from the top left
        Vec2 pivot{0.5F};           // 0..1 from the bottom left
        Vec4 border{0};             // left, bottom, right, top, in canvas units
        float scale = 1;            // texture pixels to a canvas unit
        float pixelsPerUnit = 100;  // canvas units to a world unit
        /// Convex pieces that hold every pixel that a drawing of it may show, each its corners in texture pixels from
        /// the rect's top left; none for the whole rect.
        std::vector<std::vector<Vec2>> outline;
        /// The same for a drawing at `NEAR_SCALE` or larger, which reads less far around its opaque pixels; none for
        /// `outline` at every scale.
        std::vector<std::vector<Vec2>> nearOutline;
        /// The same for a drawing at `FIRST_LEVEL_SCALE` or larger by a shader that reads it half a level sharper,
        /// which reads its first level alone; none for `nearOutline` there.
        std::vector<std::vector<Vec2>> firstLevelOutline;
    };

    /// Screen pixels to a pixel of the picture, the least of any direction, from which `nearOutline` serves. Drawn at
    /// half its size, a shader that samples without a bias has a level of detail of 1 (and `Sample()`'s bias only
    /// lowers it), so that the filtering reads the two largest levels, whose reach around an opaque pixel is under 2
    /// of its pixels; the smallest reads under 5. A sixteenth of a level to spare for the driver's arithmetic.
    static constexpr float NEAR_SCALE = 0.522F;  // 2 to the -15/16
    /// The same from which `firstLevelOutline` serves, for a shader that reads the picture as `Sample()` does: there a
    /// pixel spans at most the square root of two of the picture's pixels, so that, half a level sharper, the
    /// filtering reads the largest level alone, whose reach around an opaque pixel is under 1 of its pixels. A
    /// sixteenth of a level to spare.
    static constexpr float FIRST_LEVEL_SCALE = 0.738F;  // 2 to the -7/16

    /// Corners and their triangles; no triangles for the quad's four corners.
    struct Pieces {
        std::span<const Vertex> corners;
        std::span<const std::uint32_t> triangles;
    };

    /// From whichever atlas lists the path, or else the whole of a ".png".
    static base::Ref<Sprite> Read(AssetSource& source, const std::string& path);

    Sprite(base::Ref<Texture> texture, const Shape& shape);
    explicit Sprite(const base::Ref<Texture>& whole);

    [[nodiscard]] const base::Ref<Texture>& GetTexture() const { return _texture; }
    [[nodiscard]] const Shape& GetShape() const { return _shape; }
    /// In canvas units.
    [[nodiscard]] Vec2 Size() const { return _shape.rect.Size() / _shape.scale; }
    [[nodiscard]] Vec4 Border() const { return _shape.border; }
    [[nodiscard]] Vec2 Pivot() const { return _shape.pivot; }
    /// The texture coordinate of a point given as 0..1 from the sprite's bottom left.
    [[nodiscard]] Vec2 Uv(Vec2 point) const;

    /// In world units around the pivot.
    [[nodiscard]] Bounds LocalBounds() const;
    /// The same as white corners, in the order of `QUAD_TRIANGLES`.
    [[nodiscard]] const std::array<Vertex, 4>& Quad() const { return _quad; }
    /// What to draw of it at `scale` screen pixels to a pixel of its picture, the least of any direction (0 where it
    /// is not known), by a shader that reads it as `Sample()` does or not (`sharper`): the pieces of the outline that
    /// serves there, or the quad when it has no outline. Within the quad, they show what it shows.
    [[nodiscard]] Pieces PiecesAt(float scale, bool sharper) const;

private:
    struct Outline {
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> triangles;
    };

    [[nodiscard]] Vertex CornerAt(Vec2 point) const;
    [[nodiscard]] Outline TrianglesOf(const std::vector<std::vector<Vec2>>& pieces, std::string_view field) const;

    base::Ref<Texture> _texture;
    Shape _shape;
    std::array<Vertex, 4> _quad;
    Outline _outline;
    Outline _nearOutline;
    Outline _firstLevelOutline;
};

/// The sprites of one ".atlas.json".
class Atlas final : public Asset {
public:
    static base::Ref<Atlas> Read(AssetSource& source, const std::string& path);

    /// By full path or by last step; null when absent.
    [[nodiscard]] base::Ref<Sprite> Find(std::string_view name) const;
    /// In lower case.
    [[nodiscard]] std::vector<std::string> Paths() const { return _sprites.Keys(); }
    [[nodiscard]] std::vector<base::Ref<Sprite>> Sprites() const { return _sprites.Values(); }

private:
    base::OrderedMap<std::string, base::Ref<Sprite>> _sprites;  // by lower-case path
};

}  // namespace engine
