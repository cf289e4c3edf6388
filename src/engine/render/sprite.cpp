#include "engine/render/sprite.h"

#include "base/json.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace {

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

Rect WholeOf(const Texture& texture) {
    return Rect::FromCorners(Vec2(0), texture.Size());
}

}  // namespace

base::Ref<Sprite> Sprite::Read(AssetSource& source, const std::string& path) {
    if (const std::optional<std::string> atlas = source.FindAtlasOf(path)) {
        return source.Load<Atlas>(*atlas)->Find(path);
    }
    const std::optional<std::string> picture = source.FindFile(path, {".png"});
    return picture ? base::Make<Sprite>(source.Load<Texture>(*picture)) : nullptr;
}

Sprite::Sprite(base::Ref<Texture> texture, const Shape& shape) : _texture(std::move(texture)), _shape(shape) {
    constexpr std::array<Vec2, 4> CORNERS = {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
    for (size_t index = 0; index < CORNERS.size(); ++index) {
        _quad[index] = CornerAt(CORNERS[index]);
    }
    _outline = FanOf(shape.outline, "outline");
    _nearOutline = FanOf(shape.nearOutline, "nearOutline");
    _firstLevelOutline = FanOf(shape.firstLevelOutline, "firstLevelOutline");
}

Sprite::Outline Sprite::FanOf(const std::vector<std::vector<Vec2>>& pieces, std::string_view field) const {
    const Vec2 pixels = _shape.rect.Size();
    Outline outline;
    for (const std::vector<Vec2>& piece : pieces) {
        if (piece.size() < 3 || std::ranges::any_of(piece, [&](Vec2 point) {
                return glm::any(glm::lessThan(point, Vec2(0))) || glm::any(glm::greaterThan(point, pixels));
            })) {
            throw std::invalid_argument(
                fmt::format("{}: each piece needs three corners or more within the rect", field));
        }
        // A fan, as the piece is convex.
        const auto first = static_cast<std::uint32_t>(outline.corners.size());
        for (size_t corner = 0; corner < piece.size(); ++corner) {
            outline.corners.push_back(CornerAt({piece[corner].x / pixels.x, 1 - piece[corner].y / pixels.y}));
            if (corner >= 2) {
                outline.triangles.insert(outline.triangles.end(),
                                         {first, first + std::uint32_t(corner) - 1, first + std::uint32_t(corner)});
            }
        }
    }
    return outline;
}

Sprite::Pieces Sprite::PiecesAt(float scale, bool sharper) const {
    const Outline& outline = sharper && scale >= FIRST_LEVEL_SCALE && !_firstLevelOutline.corners.empty()
                                 ? _firstLevelOutline
                             : scale >= NEAR_SCALE && !_nearOutline.corners.empty() ? _nearOutline
                                                                                    : _outline;
    if (outline.corners.empty()) {
        return {_quad, {}};
    }
    return {outline.corners, outline.triangles};
}

Vertex Sprite::CornerAt(Vec2 point) const {
    return {Vec3((point - _shape.pivot) * Size() / _shape.pixelsPerUnit, 0), Uv(point)};
}

Sprite::Sprite(const base::Ref<Texture>& whole) : Sprite(whole, {.rect = WholeOf(*whole)}) {}

Vec2 Sprite::Uv(Vec2 point) const {
    return (_shape.rect.Min() + Vec2(point.x, 1 - point.y) * _shape.rect.Size()) / Vec2(_texture->Size());
}

Bounds Sprite::LocalBounds() const {
    return Bounds::FromCorners(_quad[0].position, _quad[2].position);
}

base::Ref<Atlas> Atlas::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".atlas.json"});
    if (!file) {
        return nullptr;
    }
    AtlasFile content;
    AssetSource::ReadJson(*file, [&](base::json::Node json) { base::json::Read(json, content); });
    const std::string folder = file->name.substr(0, file->name.rfind('/') + 1);
    const base::Ref<Texture> texture = source.Load<Texture>(folder + content.texture);
    if (!texture) {
        throw AssetError(file->name, fmt::format("texture: there is no picture \"{}\"", content.texture));
    }
    if (content.sixteenBits) {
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
        if (shape.rect.IsEmpty() || shape.rect.Intersection(WholeOf(*texture)) != shape.rect) {
            throw AssetError(file->name, fmt::format("sprites.{}.rect: it must lie within the picture", name));
        }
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
        atlas->_sprites[PathKey(name)] = sprite;
    }
    return atlas;
}

base::Ref<Sprite> Atlas::Find(std::string_view name) const {
    const std::string key = PathKey(name);
    const std::string_view stem = WithoutExtension(key);
    if (base::Ref<Sprite> sprite = _sprites.ValueOr(key, _sprites.ValueOr(stem))) {
        return sprite;
    }
    const auto* found =
        std::ranges::find_if(_sprites, [&](auto& entry) { return AssetSource::NameOf(entry.first) == stem; });
    return found == _sprites.end() ? nullptr : found->second;
}

}  // namespace engine
