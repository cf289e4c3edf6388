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
    /// What to draw of it: the corners of its outline's pieces and their triangles, or the quad's corners and no
    /// triangles when it has no outline. Within the quad, they show what it shows.
    [[nodiscard]] std::span<const Vertex> Corners() const {
        return _outline.empty() ? std::span<const Vertex>(_quad) : std::span<const Vertex>(_outline);
    }
    [[nodiscard]] std::span<const std::uint32_t> Triangles() const { return _triangles; }

private:
    [[nodiscard]] Vertex CornerAt(Vec2 point) const;

    base::Ref<Texture> _texture;
    Shape _shape;
    std::array<Vertex, 4> _quad;
    std::vector<Vertex> _outline;
    std::vector<std::uint32_t> _triangles;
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
