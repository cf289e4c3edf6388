/*
 * Builds the mesh of a sprite that is stretched, sliced, tiled or partly filled, and of a whole
 * texture. Straight shapes are cut into strips along each axis on its own, cropped to the fill,
 * and crossed into a grid of quads; radial fills become a fan of indexed triangles instead. Custom
 * vertices replace both. Setters only mark the mesh stale, and those that alter the preferred size
 * also tell the layout.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/trigonometric.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

/// Along one axis; beyond it the tiles grow.
constexpr float MAX_TILES = 128;

/// A stretch of the rectangle along one axis, and the share of the sprite that it shows.
struct Strip {
    float from = 0;
    float to = 0;
    float spriteFrom = 0;
    float spriteTo = 1;
};
using Strips = std::vector<Strip>;

Vec2 BorderTotal(const Sprite& sprite) {
    // The border holds the low sides in x and y and the high sides in z and w, so an axis finds
    // its two at `axis` and `axis + 2`.
    const Vec4 border = sprite.Border();
    return {border.x + border.z, border.y + border.w};
}

Vec2 UvOf(const Sprite* sprite, Vec2 point) {
    // Points have y upwards and texture coordinates have it downwards, hence the flip when there
    // is no sprite to do the mapping.
    return sprite ? sprite->Uv(point) : Vec2(point.x, 1 - point.y);
}

/// Borders that do not fit shrink alike on both axes, which keeps round corners round.
float BorderScale(const Sprite& sprite, const Rect& rect) {
    // Borders totalling 40 by 20 in a rectangle of 20 by 100 leave room for 0.5 and 5, so both
    // axes take 0.5. The small floor avoids dividing by zero where there is no border.
    const Vec2 room = rect.Size() / glm::max(BorderTotal(sprite), Vec2(1e-3F));
    return std::min({1.0F, room.x, room.y});
}

void AddTiles(Strips& strips, const Strip& middle, float tileSize) {
    const float length = middle.to - middle.from;
    // A length of 1280 with tiles of 5 would need 256, so they grow to 10. This also gives a
    // usable step when the borders leave the sprite no middle and the tile size is 0.
    const float tile = std::max(tileSize, length / MAX_TILES);
    for (float index = 0; index * tile < length; ++index) {
        const float from = middle.from + index * tile;
        // The last tile is cut, not squeezed: tiles of 40 over a length of 100 start at 0, 40 and
        // 80, and the third shows half its share of the sprite.
        const float share = std::min(1.0F, (middle.to - from) / tile);
        strips.push_back(
            {from, from + tile * share, middle.spriteFrom, std::lerp(middle.spriteFrom, middle.spriteTo, share)});
    }
}

Strips SliceAxis(const Sprite& sprite, const Rect& rect, Axis axis, bool tiled) {
    const float low = sprite.Border()[axis];
    const float high = sprite.Border()[axis + 2];
    const float size = sprite.Size()[axis];
    const float scale = BorderScale(sprite, rect);
    // A sprite 30 wide with borders of 10, over 0..100, has its middle at 10..90 showing 1/3..2/3
    // of the sprite. The ends keep their size while the middle stretches, or repeats in eight
    // tiles of 10.
    const Strip middle{rect.Min()[axis] + low * scale, rect.Max()[axis] - high * scale, low / size, 1 - high / size};
    Strips strips{{rect.Min()[axis], middle.from, 0, middle.spriteFrom},
                  {middle.to, rect.Max()[axis], middle.spriteTo, 1}};
    if (tiled) {
        AddTiles(strips, middle, size - low - high);
    } else {
        strips.push_back(middle);
    }
    // Sides without a border, and a middle squeezed out by shrunken borders, leave strips of no
    // length.
    std::erase_if(strips, [](const Strip& strip) { return strip.to <= strip.from; });
    return strips;
}

void Crop(Strips& strips, float from, float to) {
    // Strips that only touch the range go too, so none of zero length is left to interpolate over.
    std::erase_if(strips, [&](const Strip& strip) { return std::min(strip.to, to) <= std::max(strip.from, from); });
    for (Strip& strip : strips) {
        const auto spriteAt = [strip](float at) {
            return std::lerp(strip.spriteFrom, strip.spriteTo, InverseLerp(strip.from, strip.to, at));
        };
        // The sprite is cut along with the strip: 0..100 showing all of it, cropped to 0..25,
        // shows its first quarter.
        strip = {std::max(strip.from, from), std::min(strip.to, to), spriteAt(from), spriteAt(to)};
    }
}

void AddGrid(CanvasMesh& mesh, const Sprite* sprite, const Strips& columns, const Strips& rows) {
    for (const Strip& row : rows) {
        for (const Strip& column : columns) {
            mesh.AddQuad(Rect::FromCorners({column.from, row.from}, {column.to, row.to}),
                         Rect::FromCorners(UvOf(sprite, {column.spriteFrom, row.spriteFrom}),
                                           UvOf(sprite, {column.spriteTo, row.spriteTo})));
        }
    }
}

/// A full radial fill in the unit square; angles are degrees, anticlockwise from the right.
struct Sector {
    Vec2 center;
    float start;
    float sweep;
};

Sector SectorOf(FillMethod method, int origin) {
    constexpr std::array<std::array<Sector, 4>, 3> SECTORS{{
        {{{{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}}},
        {{{{0.5F, 0}, 0, 180}, {{0, 0.5F}, 270, 180}, {{0.5F, 1}, 180, 180}, {{1, 0.5F}, 90, 180}}},
        {{{{0.5F, 0.5F}, 270, 360}, {{0.5F, 0.5F}, 0, 360}, {{0.5F, 0.5F}, 90, 360}, {{0.5F, 0.5F}, 180, 360}}},
    }};
    // The rows follow the order of `FillMethod` from `Radial90` on, and an earlier method makes
    // `at` throw. The mask wraps the origin, so 5 reads as 1.
    return SECTORS.at(static_cast<int>(method) - static_cast<int>(FillMethod::Radial90)).at(origin & 3);
}

/// A fan whose spokes are 45 degrees apart, so that one meets each corner.
void AddFan(CanvasMesh& mesh, const Sprite* sprite, const Rect& rect, Vec2 center, float start, float sweep) {
    const auto add = [&](Vec2 point) {
        mesh.vertices.push_back({Vec3(rect.Min() + rect.Size() * point, 0), UvOf(sprite, point)});
    };
    // How far the unit square reaches from the centre on each axis: 1 from a corner, 0.5 from the
    // middle.
    const Vec2 extent = glm::max(center, 1.0F - center);
    // A sweep of 60 takes two triangles, with spokes at 0, 45 and 60 degrees.
    const auto spokes = static_cast<std::uint32_t>(std::ceil(std::abs(sweep) / 45));
    add(center);
    for (std::uint32_t spoke = 0; spoke <= spokes; ++spoke) {
        const float turned = std::min(static_cast<float>(spoke) * 45, std::abs(sweep));
        const float angle = glm::radians(start + std::copysign(turned, sweep));
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the point out to the edge of the square. From
        // the middle, 45 degrees gives (1, 1) times 0.5, which is the upper right corner.
        add(center + extent * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        if (spoke > 0) {
            // Vertex 0 is the centre and spoke n is vertex n + 1, so each triangle joins the
            // centre, the previous spoke and this one. That holds only if the mesh was empty
            // before.
            mesh.indices.insert(mesh.indices.end(), {0, spoke, spoke + 1});
        }
    }
}

}  // namespace

Image::Image() = default;

Image::~Image() = default;

template <class T>
void Image::Change(T& field, T value) {
    // Setting the same value again costs no rebuild, which matters for a fill amount that is set
    // repeatedly.
    if (field != value) {
        field = std::move(value);
        InvalidateMesh();
    }
}

void Image::SetSprite(base::Ref<Sprite> sprite) {
    if (sprite != _sprite) {
        _sprite = std::move(sprite);
        InvalidateContent();
        ShowsPicture();
    }
}

void Image::SetType(ImageType type) {
    Change(_type, type);
    // The preferred size depends on the type, as sliced and tiled images ask only for their
    // borders.
    Layout::MarkContentChanged(GetRect());
}

void Image::SetPreserveAspect(bool preserve) {
    Change(_preserveAspect, preserve);
}

void Image::SetFillMethod(FillMethod method) {
    Change(_fillMethod, method);
}

void Image::SetFillOrigin(int origin) {
    Change(_fillOrigin, origin);
}

void Image::SetFillClockwise(bool clockwise) {
    Change(_fillClockwise, clockwise);
}

void Image::SetFillAmount(float amount) {
    Change(_fillAmount, Clamp01(amount));
}

void Image::SetCustomVertices(std::optional<std::vector<Vertex>> vertices) {
    _customVertices = vertices ? std::make_unique<std::vector<Vertex>>(std::move(*vertices)) : nullptr;
    InvalidateContent();
}

void Image::SetNativeSize() {
    if (_sprite) {
        GetRect().SetSize(HORIZONTAL, _sprite->Size().x);
        GetRect().SetSize(VERTICAL, _sprite->Size().y);
    }
}

float Image::PreferredSize(Axis axis) {
    if (!_sprite) {
        return 0;
    }
    return (_type == ImageType::Sliced || _type == ImageType::Tiled ? BorderTotal(*_sprite) : _sprite->Size())[axis];
}

Rect Image::Reach() const {
    if (!_customVertices) {
        return Graphic::Reach();
    }
    // The box starts as a point at the node's origin, so it includes the origin wherever the
    // vertices lie.
    Vec2 min(0);
    Vec2 max(0);
    for (const Vertex& vertex : *_customVertices) {
        min = glm::min(min, Vec2(vertex.position));
        max = glm::max(max, Vec2(vertex.position));
    }
    return Rect::FromCorners(min, max);
}

void Image::DescribeFields(Fields& fields) {
    Graphic::DescribeFields(fields);
    fields.Add("sprite", _sprite);
    fields.Add("type", _type);
    fields.Add("preserveAspect", _preserveAspect);
    fields.Add("fillMethod", _fillMethod);
    fields.Add("fillOrigin", _fillOrigin);
    fields.Add("fillClockwise", _fillClockwise);
    fields.Add("fillAmount", _fillAmount);
}

void Image::BuildMesh(CanvasMesh& mesh) {
    if (_customVertices) {
        mesh.vertices = *_customVertices;
        // Drops an incomplete last triangle: 7 vertices become 6. The indices are then simply 0,
        // 1, 2 and so on, for without them the vertices would be taken as quads.
        mesh.vertices.resize(mesh.vertices.size() / 3 * 3);
        mesh.indices.resize(mesh.vertices.size());
        std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
        return;
    }
    const Rect rect = SpriteRect();
    const float amount = _type == ImageType::Filled ? Clamp01(_fillAmount) : 1;
    if (rect.IsEmpty() || amount == 0) {
        return;
    }
    if (_type == ImageType::Filled && _fillMethod >= FillMethod::Radial90) {
        const Sector full = SectorOf(_fillMethod, _fillOrigin);
        // Clockwise starts at the far end of the sector and turns back. Half of a `Radial90` from
        // the bottom left runs from 90 down to 45 degrees, and anticlockwise from 0 up to 45.
        AddFan(mesh, _sprite.Get(), rect, full.center, full.start + (_fillClockwise ? full.sweep : 0),
               full.sweep * (_fillClockwise ? -amount : amount));
    } else {
        BuildStrips(mesh, rect, amount);
    }
}

void Image::BuildStrips(CanvasMesh& mesh, const Rect& rect, float amount) const {
    std::array<Strips, 2> strips;
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        // A bar that fills keeps its sliced ends.
        strips.at(axis) = _sprite && _type != ImageType::Simple
                              ? SliceAxis(*_sprite, rect, axis, _type == ImageType::Tiled)
                              : Strips{{rect.Min()[axis], rect.Max()[axis]}};
    }
    if (amount < 1) {
        const Axis axis = _fillMethod == FillMethod::Horizontal ? HORIZONTAL : VERTICAL;
        const float length = rect.Size()[axis] * amount;
        // With origin 1 the fill is held at the high end: a quarter of 0..200 is 150..200. Any
        // other origin fills from the low end.
        const float from = _fillOrigin == 1 ? rect.Max()[axis] - length : rect.Min()[axis];
        Crop(strips.at(axis), from, from + length);
    }
    AddGrid(mesh, _sprite.Get(), strips[HORIZONTAL], strips[VERTICAL]);
}

Texture* Image::GetTexture() const {
    return _sprite ? _sprite->GetTexture().Get() : nullptr;
}

Rect Image::SpriteRect() const {
    const Rect rect = GetRect().LocalRect();
    if (!_preserveAspect || !_sprite || _type == ImageType::Tiled ||
        (_type == ImageType::Sliced && BorderTotal(*_sprite) != Vec2(0))) {
        return rect;
    }
    // The tighter axis decides: a sprite of 100 by 50 in a square of 200 has room for 2 and 4, so
    // it is drawn at 200 by 100, centred.
    const Vec2 room = rect.Size() / _sprite->Size();
    const Vec2 half = _sprite->Size() * std::min(room.x, room.y) / 2.0F;
    return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

TextureImage::TextureImage() = default;

TextureImage::~TextureImage() = default;

void TextureImage::SetTexture(base::Ref<Texture> texture) {
    // The mesh stays valid, since its quad does not depend on the texture, which is asked for at
    // each drawing.
    _texture = std::move(texture);
    ShowsPicture();
}

void TextureImage::DescribeFields(Fields& fields) {
    Graphic::DescribeFields(fields);
    fields.Add("texture", _texture);
}

}  // namespace engine
