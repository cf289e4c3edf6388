/*
 * Cuts sprites out of pictures and readies the geometry to draw them with. `Atlas::Read` checks
 * each entry of an atlas against its picture and makes a `Sprite` of it, whose constructor works
 * out the quad of the whole rect and the triangles of up to three outlines. `PiecesAt` then only
 * chooses among these for the scale at hand. Errors gain their context on the way up: the sprite
 * names the field, and the atlas adds the entry and the file.
 */
#include "engine/render/sprite.h"

#include <limits>
#include <span>

#include "base/json.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace {

// One sprite of an atlas file. `rect` is in pixels of the picture and `pivot` is a share of the
// rect, by default its middle. The outlines are lists of convex pieces, with points in pixels from
// the rect's top left corner. `scale` and `pixelsPerUnit` stand in for the atlas's own where they
// are given.
struct SpriteEntry {
    Rect rect;
    Vec2 pivot{0.5F};
    Vec4 border{0};
    std::optional<float> scale;
    std::optional<float> pixelsPerUnit;
    std::vector<std::vector<Vec2>> outline;
    std::vector<std::vector<Vec2>> nearOutline;
    std::vector<std::vector<Vec2>> firstLevelOutline;
};
JSON_FIELDS(SpriteEntry, rect, pivot, border, scale, pixelsPerUnit, outline, nearOutline, firstLevelOutline);

struct AtlasFile {
    std::string texture;
    float scale = 1;
    float pixelsPerUnit = 100;
    bool sixteenBits = false;  // see `Texture::HoldInSixteenBits`
    base::OrderedMap<std::string, SpriteEntry> sprites;
};
JSON_FIELDS(AtlasFile, texture, scale, pixelsPerUnit, sixteenBits, sprites);

/// The triangles of a convex piece whose cuts across it are the shortest in all. The rasteriser shades a block of
/// pixels that an edge crosses once for each triangle that reaches into it, so that a cut costs the blocks along it
/// twice; a fan's, all from one corner, run the length of a long band.
std::vector<std::array<std::uint32_t, 3>> ShortestCuts(std::span<const Vec2> piece) {
    // Needs three corners or more, which `TrianglesOf` makes sure of; with none, `count - 1` below
    // would wrap around.
    const size_t count = piece.size();
    // cost[from][to]: the least length of cuts within the corners from..to, the side from-to not counted.
    std::vector<std::vector<float>> cost(count, std::vector<float>(count, 0));
    std::vector<std::vector<size_t>> apex(count, std::vector<size_t>(count, 0));
    // Neighbouring corners, and the last with the first, are joined by a side of the piece, which
    // is there anyway and costs nothing.
    const auto cut = [&](size_t from, size_t to) {
        return to - from == 1 || (from == 0 && to == count - 1) ? 0.0F : glm::distance(piece[from], piece[to]);
    };
    // Short ranges come first, as each longer one is put together from two shorter ones that must
    // be finished. The work grows with the cube of the number of corners.
    for (size_t span = 2; span < count; ++span) {
        for (size_t from = 0; from + span < count; ++from) {
            const size_t to = from + span;
            cost[from][to] = std::numeric_limits<float>::max();
            // Tries each corner between as the third of the triangle on the side from-to. For (0,
            // 1), (5, 2), (10, 1), (5, 0), the range 0..3 costs 2 by way of corner 1 and 10 by way
            // of corner 2, so the short cut wins and the triangles are 0 1 3 and 1 2 3.
            for (size_t middle = from + 1; middle < to; ++middle) {
                const float total = cost[from][middle] + cost[middle][to] + cut(from, middle) + cut(middle, to);
                if (total < cost[from][to]) {
                    cost[from][to] = total;
                    apex[from][to] = middle;
                }
            }
        }
    }
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // Follows the chosen corners down from the whole piece, with a stack instead of recursion. A
    // range of two corners is a mere side and ends there, so n corners give n - 2 triangles, each
    // with its corners in the piece's own order.
    std::vector<std::pair<size_t, size_t>> open{{0, count - 1}};
    while (!open.empty()) {
        const auto [from, to] = open.back();
        open.pop_back();
        if (to - from < 2) {
            continue;
        }
        const size_t middle = apex[from][to];
        triangles.push_back({std::uint32_t(from), std::uint32_t(middle), std::uint32_t(to)});
        open.emplace_back(from, middle);
        open.emplace_back(middle, to);
    }
    return triangles;
}

Rect WholeOf(const Texture& texture) {
    return Rect::FromCorners(Vec2(0), texture.Size());
}

}  // namespace

base::Ref<Sprite> Sprite::Read(AssetSource& source, const std::string& path) {
    // An atlas that claims the path decides: when it has no such sprite the result is null, and a
    // picture of that name is not tried.
    if (const std::optional<std::string> atlas = source.FindAtlasOf(path)) {
        return source.Load<Atlas>(*atlas)->Find(path);
    }
    const std::optional<std::string> picture = source.FindFile(path, {".png"});
    return picture ? base::Make<Sprite>(source.Load<Texture>(*picture)) : nullptr;
}

Sprite::Sprite(base::Ref<Texture> texture, const Shape& shape) : _texture(std::move(texture)), _shape(shape) {
    // From the lower left corner up, across and down again. `LocalBounds` relies on 0 and 2 being
    // opposite corners.
    constexpr std::array<Vec2, 4> CORNERS = {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    for (size_t index = 0; index < CORNERS.size(); ++index) {
        _quad[index] = CornerAt(CORNERS[index]);
    }
    _outline = TrianglesOf(shape.outline, "outline");
    _nearOutline = TrianglesOf(shape.nearOutline, "nearOutline");
    _firstLevelOutline = TrianglesOf(shape.firstLevelOutline, "firstLevelOutline");
}

// Convexity is not checked but taken as given by `ShortestCuts`. The message starts with the
// field's name, so that `Atlas::Read` can put the path of the entry before it.
Sprite::Outline Sprite::TrianglesOf(const std::vector<std::vector<Vec2>>& pieces, std::string_view field) const {
    const Vec2 pixels = _shape.rect.Size();
    Outline outline;
    for (const std::vector<Vec2>& piece : pieces) {
        if (piece.size() < 3 || std::ranges::any_of(piece, [&](Vec2 point) {
                return glm::any(glm::lessThan(point, Vec2(0))) || glm::any(glm::greaterThan(point, pixels));
            })) {
            throw std::invalid_argument(
                fmt::format("{}: each piece needs three corners or more within the rect", field));
        }
        // All pieces share one list of corners, so each piece's indices are moved past the corners
        // before it: after a first piece of four, the triangle 0 1 2 becomes 4 5 6.
        const auto first = static_cast<std::uint32_t>(outline.corners.size());
        for (const Vec2 corner : piece) {
            // Outline points count y downwards from the top and `CornerAt` counts it upwards, both
            // within the rect. In a rect of 32 by 32, the point (16, 8) becomes (0.5, 0.75).
            outline.corners.push_back(CornerAt({corner.x / pixels.x, 1 - corner.y / pixels.y}));
        }
        for (const std::array<std::uint32_t, 3>& triangle : ShortestCuts(piece)) {
            outline.triangles.insert(outline.triangles.end(),
                                     {first + triangle[0], first + triangle[1], first + triangle[2]});
        }
    }
    return outline;
}

Sprite::Pieces Sprite::PiecesAt(float scale, bool sharper) const {
    // From the most demanding outline to the least: one that is missing, or whose scale is not
    // reached, gives way to the next. If the one left is empty too, the whole quad is returned,
    // with no triangles of its own.
    const Outline& outline = sharper && scale >= FIRST_LEVEL_SCALE && !_firstLevelOutline.corners.empty()
                                 ? _firstLevelOutline
                             : scale >= NEAR_SCALE && !_nearOutline.corners.empty() ? _nearOutline
                                                                                    : _outline;
    if (outline.corners.empty()) {
        return {_quad, {}};
    }
    return {outline.corners, outline.triangles};
}

// `point` is a share of the rect from its lower left corner. The pivot lands on the origin: with a
// pivot of 0.5, a width of 200 and 100 pixels to a unit, the right edge lies at x = 1.
Vertex Sprite::CornerAt(Vec2 point) const {
    return {Vec3((point - _shape.pivot) * Size() / _shape.pixelsPerUnit, 0), Uv(point)};
}

// `whole` must not be null, as its size is read here.
Sprite::Sprite(const base::Ref<Texture>& whole) : Sprite(whole, {.rect = WholeOf(*whole)}) {}

Vec2 Sprite::Uv(Vec2 point) const {
    // The picture's y runs down, so the point's is turned over. For a rect from (64, 64) to (128,
    // 128) in a picture of 256 by 256, the lower left corner gives (0.25, 0.5).
    return (_shape.rect.Min() + Vec2(point.x, 1 - point.y) * _shape.rect.Size()) / Vec2(_texture->Size());
}

Bounds Sprite::LocalBounds() const {
    // Spans the whole rect, whichever outline is drawn, so the bounds do not change with the
    // scale.
    return Bounds::FromCorners(_quad[0].position, _quad[2].position);
}

base::Ref<Atlas> Atlas::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".atlas.json"});
    if (!file) {
        return nullptr;
    }
    AtlasFile content;
    AssetSource::ReadJson(*file, [&](base::json::Node json) { base::json::Read(json, content); });
    // The texture is named relative to the atlas. For a file in no folder, rfind gives npos, and
    // adding 1 wraps to 0, which leaves an empty folder.
    const std::string folder = file->name.substr(0, file->name.rfind('/') + 1);
    const base::Ref<Texture> texture = source.Load<Texture>(folder + content.texture);
    if (!texture) {
        throw AssetError(file->name, fmt::format("texture: there is no picture \"{}\"", content.texture));
    }
    if (content.sixteenBits) {
        // Holds for the whole picture, and so for all sprites cut from it.
        texture->HoldInSixteenBits();
    }

    base::Ref<Atlas> atlas = base::Make<Atlas>();
    for (auto& [name, entry] : content.sprites) {
        Sprite::Shape shape{entry.rect,
                            entry.pivot,
                            entry.border,
                            entry.scale.value_or(content.scale),
                            entry.pixelsPerUnit.value_or(content.pixelsPerUnit),
                            std::move(entry.outline),
                            std::move(entry.nearOutline),
                            std::move(entry.firstLevelOutline)};
        // A rect lies within the picture exactly when cutting it to the picture leaves it as it
        // is.
        if (shape.rect.IsEmpty() || shape.rect.Intersection(WholeOf(*texture)) != shape.rect) {
            throw AssetError(file->name, fmt::format("sprites.{}.rect: it must lie within the picture", name));
        }
        // Both are divisors later: `CornerAt` divides by pixelsPerUnit, and `SpriteRenderer::Draw`
        // by the product of the two.
        if (shape.scale <= 0 || shape.pixelsPerUnit <= 0) {
            throw AssetError(file->name, fmt::format("sprites.{}: scale and pixelsPerUnit must be above 0", name));
        }
        base::Ref<Sprite> sprite;
        try {
            sprite = base::Make<Sprite>(texture, shape);
        } catch (const std::invalid_argument& error) {
            throw AssetError(file->name, fmt::format("sprites.{}.{}", name, error.what()));
        }
        sprite->SetName(AssetSource::NameOf(name));
        // Stored under the same key form that `Find` looks up. Of two names with one key, the
        // later entry stays.
        atlas->_sprites[PathKey(name)] = sprite;
    }
    return atlas;
}

base::Ref<Sprite> Atlas::Find(std::string_view name) const {
    const std::string key = PathKey(name);
    // A view into `key`, which must therefore outlive it.
    const std::string_view stem = WithoutExtension(key);
    // The full key goes first, then the key without its extension. Only when both fail does the
    // slower walk below compare the name of each entry, and there the first match in the map's
    // order wins.
    if (base::Ref<Sprite> sprite = _sprites.ValueOr(key, _sprites.ValueOr(stem))) {
        return sprite;
    }
    const auto* found =
        std::ranges::find_if(_sprites, [&](auto& entry) { return AssetSource::NameOf(entry.first) == stem; });
    return found == _sprites.end() ? nullptr : found->second;
}

}  // namespace engine
