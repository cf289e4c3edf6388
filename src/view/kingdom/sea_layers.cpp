#include "view/kingdom/sea_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "base/random.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/program.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_changes.h"
#include "model/kingdom/tiles/island_data.h"
#include "view/kingdom/kingdom_visual_data.h"

namespace tidecrown {

namespace {

using base::Vec2;
using base::Vec3;
using base::Vec4;

constexpr std::string_view LAND = "_LAND";
constexpr std::string_view STILL = "_STILL";
/// From this zoom on the open sea shows neither its swell nor its crests (Map/Ocean).
constexpr float STILL_FROM = 900;

base::Mat4 TurnedToCamera() {
    return glm::mat4_cast(base::FromEuler({30, -135, 0}));
}

float ReachOf(const base::Ref<engine::Sprite>& sprite) {
    const base::Bounds bounds = sprite ? sprite->LocalBounds() : base::Bounds();
    return glm::length(glm::abs(bounds.center) + bounds.Extents());
}

constexpr float MAP_SIDE = 12800;
/// How far the clouds drift along each axis of the map in a second of the shader's time: a round in 3600 s.
constexpr float DRIFT = MAP_SIDE / 3600.0F;
/// Seconds of the shader's time for which the clouds handed over hold: each is handed over with all that it sweeps
/// meanwhile, and then they are chosen anew.
constexpr float HELD = 1;
/// World units from the map's edge within which the driver's rounding may wrap a cloud to its other edge.
constexpr float NEAR_EDGE = 1;
/// Pixels around a cloud's corners for the driver's rounding, as the rasteriser's own reach is added later.
constexpr float SLACK = 1.5F;

/// Marks the cells of `box` in pixels.
void MarkBox(Vec2 min, Vec2 max, base::IVec2 cells, std::span<std::uint8_t> marked) {
    constexpr auto CELL = static_cast<float>(engine::Damage::CELL);
    const base::IVec2 first = glm::max(base::IVec2(glm::floor(min / CELL)), base::IVec2(0));
    const base::IVec2 last = glm::min(base::IVec2(glm::floor(max / CELL)), cells - 1);
    for (int row = first.y; row <= last.y && first.x <= last.x; ++row) {
        std::fill_n(marked.begin() + row * cells.x + first.x, last.x - first.x + 1, 1);
    }
}

/// Where the shader of Map/Clouds lays clouds in a list's target: each cloud at its place on the map, at the height of
/// the clouds, with its corners along the camera's right and up. The cameras of the map are orthographic, so a
/// corner's pixel is its place's pixel and its offset's, each in proportion.
class CloudView {
public:
    explicit CloudView(const engine::DrawList& list) : _half(Vec2(list.TargetSize()) / 2.0F) {
        const base::Mat4& toClip = list.ToClip();
        const base::Mat4 rows = glm::transpose(toClip);
        const auto along = [&](Vec3 way) { return Vec2(toClip * Vec4(way, 0)) * _half; };
        _alongRight = along(glm::normalize(Vec3(rows[0])));
        _alongUp = along(glm::normalize(Vec3(rows[1])));
        _alongX = along({1, 0, 0});
        _alongZ = along({0, 0, 1});
        _origin = (Vec2(base::TransformPoint(toClip, Vec3(0, 60, 0))) + 1.0F) * _half;
    }

    [[nodiscard]] Vec2 Screen() const { return 2.0F * _half; }

    /// The box of a cloud's corners, placed in the world, about its place on the map, in pixels.
    [[nodiscard]] std::pair<Vec2, Vec2> Reach(std::span<const engine::Vertex> corners) const {
        Vec2 min(std::numeric_limits<float>::max());
        Vec2 max(std::numeric_limits<float>::lowest());
        for (const engine::Vertex& corner : corners) {
            const Vec2 pixel = corner.position.x * _alongRight + corner.position.y * _alongUp;
            min = glm::min(min, pixel);
            max = glm::max(max, pixel);
        }
        return {min, max};
    }

    /// Calls `each` with the boxes, in pixels, around where the shader lays a cloud from `time` until `span` seconds
    /// later, `reach` about its place: one, and beside it the cloud wrapped to the map's other side along an axis where
    /// it comes so near an edge that the driver may wrap it otherwise.
    template <class Each>
    void Boxes(Vec2 offset, std::pair<Vec2, Vec2> reach, float time, float span, Each each) const {
        const Vec2 moved = offset + Vec2(-1, 1) * (time * MAP_SIDE / 3600.0F);
        const Vec2 from = moved - MAP_SIDE * glm::floor(moved / MAP_SIDE);
        const Vec2 until = from + Vec2(-1, 1) * (span * DRIFT);
        const Vec2 least = glm::min(from, until);
        const Vec2 most = glm::max(from, until);
        const auto wraps = [&](int axis) {
            return std::array{0.0F, least[axis] < NEAR_EDGE ? MAP_SIDE : 0.0F,
                              most[axis] > MAP_SIDE - NEAR_EDGE ? -MAP_SIDE : 0.0F};
        };
        const std::array<float, 3> acrossX = wraps(0);
        const std::array<float, 3> acrossZ = wraps(1);
        for (size_t x = 0; x < acrossX.size(); ++x) {
            for (size_t z = 0; z < acrossZ.size(); ++z) {
                if ((x > 0 && acrossX[x] == 0) || (z > 0 && acrossZ[z] == 0)) {
                    continue;
                }
                const Vec2 shift(acrossX[x], acrossZ[z]);
                const Vec2 one = Place(from + shift);
                const Vec2 other = Place(until + shift);
                each(glm::min(one, other) + reach.first - SLACK, glm::max(one, other) + reach.second + SLACK);
            }
        }
    }

private:
    [[nodiscard]] Vec2 Place(Vec2 ground) const { return _origin + ground.x * _alongX + ground.y * _alongZ; }

    Vec2 _half;
    Vec2 _alongRight;
    Vec2 _alongUp;
    Vec2 _alongX;
    Vec2 _alongZ;
    Vec2 _origin;
};

/// Where the clouds may be drawn at either of two times: each cloud is a quad of four corners that the shader of
/// Map/Clouds lays at the height of the clouds and drifts over the map.
class CloudSteps final : public engine::TimeChanges {
public:
    void Mark(const engine::DrawList& list, const engine::DrawList::Record& record, float before, float now,
              base::IVec2 cells, std::span<std::uint8_t> marked) const override {
        const CloudView view(list);
        const Vec2 screen = view.Screen();
        const std::span<const engine::Vertex> corners = list.Vertices().subspan(record.firstVertex, record.vertexCount);
        for (size_t cloud = 0; cloud + 4 <= corners.size(); cloud += 4) {
            const std::span<const engine::Vertex> quad = corners.subspan(cloud, 4);
            const std::pair<Vec2, Vec2> reach = view.Reach(quad);
            for (const float time : {before, now}) {
                view.Boxes(quad.front().uv2, reach, time, 0, [&](Vec2 min, Vec2 max) {
                    if (max.x >= 0 && max.y >= 0 && min.x <= screen.x && min.y <= screen.y) {
                        MarkBox(min, max, cells, marked);
                    }
                });
            }
        }
    }
};

/// The chance of a cell of the open sea's noise of its depths, as its shader worked it out (Map/Ocean).
float DepthChance(Vec2 cell) {
    Vec3 mixed = glm::fract(Vec3(cell.x, cell.y, cell.x) * 0.1031F);
    mixed += glm::dot(mixed, Vec3(mixed.y, mixed.z, mixed.x) + 33.33F);
    return glm::fract((mixed.x + mixed.y) * mixed.z);
}

/// That noise over the cells from `first` on along both axes, each cell's chance worked out once where they are few
/// enough to keep, and where it is read otherwise.
class Lattice {
public:
    Lattice(int first, int cells) : _first(first), _cells(cells) {
        constexpr int MOST_KEPT = 2048;  // a side, 16 MB of chances
        if (cells > MOST_KEPT) {
            return;
        }
        _chances.resize(size_t(cells) * cells);
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) {
                _chances[size_t(y) * cells + x] = DepthChance(Vec2(float(first + x), float(first + y)));
            }
        }
    }

    /// Its value noise at `place`, as the shader's `Noise`.
    [[nodiscard]] float Noise(Vec2 place) const {
        const Vec2 cell = glm::floor(place);
        const Vec2 fraction = place - cell;
        const Vec2 share = fraction * fraction * (3.0F - 2.0F * fraction);
        const int x = int(cell.x) - _first;
        const int y = int(cell.y) - _first;
        return glm::mix(glm::mix(At(x, y), At(x + 1, y), share.x), glm::mix(At(x, y + 1), At(x + 1, y + 1), share.x),
                        share.y);
    }

private:
    [[nodiscard]] float At(int x, int y) const {
        return _chances.empty() ? DepthChance(Vec2(float(_first + x), float(_first + y)))
                                : _chances.at((size_t(y) * _cells) + x);
    }

    int _first;
    int _cells;
    std::vector<float> _chances;
};

float Smoothstep(float value) {
    const float share = std::clamp(value, 0.0F, 1.0F);
    return share * share * (3.0F - 2.0F * share);
}

}  // namespace

void KingdomMapLowMesh::GenerateData(const std::vector<base::Ref<IslandData>>& islands,
                                     base::Ref<KingdomVisualData> visualData) {
    _visualData = std::move(visualData);
    for (const IslandDetail& kind : _visualData->islandsData) {
        _reach = std::max({_reach, ReachOf(kind.IslandSprite), ReachOf(kind.FoamSprite)});
    }
    const Vec3 up(TurnedToCamera()[1]);
    Vec3 min(0);
    Vec3 max(0);
    _islands.clear();
    for (const base::Ref<IslandData>& island : islands) {
        const Vec3 position = island->position;
        _islands.push_back({glm::dot(position, up), position, static_cast<size_t>(island->prefabId)});
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    std::ranges::sort(_islands, std::greater(), &Island::depth);
    _bounds = base::Bounds::FromCorners(min - _reach, max + _reach);
    InvalidateBounds();
}

void KingdomMapLowMesh::Draw(engine::DrawList& list) {
    base::Mat4 placement = TurnedToCamera();
    const Vec2 limit = 1.0F + _reach * Vec2((list.ToClip() * placement[0]).x, (list.ToClip() * placement[1]).y);
    const auto inView = [&](const Island& island) { return base::TransformPoint(list.ToClip(), island.position); };
    const auto first = std::ranges::partition_point(_islands, [&](auto& one) { return inView(one).y > limit.y; });
    const auto last = std::ranges::partition_point(_islands, [&](auto& one) { return inView(one).y > -limit.y; });

    const auto drawAll = [&](base::Ref<engine::Sprite> IslandDetail::* part, engine::Material* material) {
        for (const Island& island : std::ranges::subrange(first, last)) {
            const base::Ref<engine::Sprite>& sprite = _visualData->islandsData.at(island.kind).*part;
            if (sprite && std::abs(inView(island).x) <= limit.x) {
                placement[3] = Vec4(island.position, 1);
                // On the outline of what may show of it at any scale, where its picture has one: the surf's soft
                // edge leaves a fifth of its box clear, which the rasteriser then leaves alone.
                const engine::Sprite::Pieces pieces = sprite->PiecesAt(0, false);
                list.Add({pieces.corners, pieces.triangles, placement, sprite->GetTexture().Get(), material});
            }
        }
    };
    drawAll(&IslandDetail::FoamSprite, _visualData->foamBaseMaterial.Get());
    drawAll(&IslandDetail::IslandSprite, _visualData->islandBaseMaterial.Get());
}

void CloudMeshGenerator::GenerateNewMesh() {
    if (sprites.empty()) {
        return;
    }
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> triangles;
    for (int cloud = 0; cloud < instancesCount; ++cloud) {
        const auto& sprite = sprites[static_cast<size_t>(base::Random::Range(0, static_cast<int>(sprites.size())))];
        const Vec2 offset = size * Vec2{base::Random::Range(-1.0F, 1.0F), base::Random::Range(-1.0F, 1.0F)};
        const float scale = base::Random::Range(minQuadSize, maxQuadSize);
        const Vec3 extent = sprite->LocalBounds().size;
        for (const std::uint32_t corner : engine::QUAD_TRIANGLES) {
            triangles.push_back(static_cast<std::uint32_t>(vertices.size()) + corner);
        }
        for (engine::Vertex vertex : sprite->Quad()) {
            vertex.position = scale * Vec3(Vec2(vertex.position), std::max(extent.x, extent.y) / 100);
            vertex.uv2 = offset;
            vertices.push_back(vertex);
        }
    }
    const auto renderer = GetNode().Get<CloudRenderer>();
    renderer->SetMesh(base::Make<engine::Mesh>(std::move(vertices), std::move(triangles)));
    const base::Ref<engine::Material> material = renderer->OwnMaterial();
    material->SetTexture("_MainTex", sprites.front()->GetTexture());
    material->SetTimeChanges(std::make_shared<CloudSteps>());
}

void CloudMeshGenerator::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("instancesCount", instancesCount);
    fields.Add("size", size);
    fields.Add("minQuadSize", minQuadSize);
    fields.Add("maxQuadSize", maxQuadSize);
    fields.Add("sprites", sprites);
}

void CloudRenderer::SetMesh(base::Ref<engine::Mesh> mesh) {
    _mesh = std::move(mesh);
    _placed.clear();
    InvalidateBounds();
}

std::span<const engine::Vertex> CloudRenderer::Corners() const {
    return _mesh ? std::span<const engine::Vertex>(_mesh->Vertices()) : std::span<const engine::Vertex>();
}

base::Bounds CloudRenderer::LocalBounds() const {
    return base::Bounds::FromCorners(Vec3(0, 60, 0), Vec3(MAP_SIDE, 60, MAP_SIDE));
}

float CloudRenderer::ShaderTime() const {
    const engine::Material* material = GetMaterial().Get();
    return engine::Program::TimeInSteps(material && material->GetShader() ? material->GetShader()->TimeStep() : 0);
}

void CloudRenderer::EachFrame() {
    // What was handed over holds only while the clouds lie where it said.
    const float time = ShaderTime();
    if (_heldFrom <= _heldUntil && (time < _heldFrom || time > _heldUntil)) {
        _heldUntil = _heldFrom - 1;
        engine::SceneChanges::Mark();
    }
}

void CloudRenderer::Draw(engine::DrawList& list) {
    const base::Mat4& transform = GetNode().LocalToWorld();
    const std::span<const engine::Vertex> corners = Corners();
    if (_placed.size() != corners.size() || _placedBy != transform) {
        _placed.assign(corners.begin(), corners.end());
        for (engine::Vertex& corner : _placed) {
            corner.position = base::TransformPoint(transform, corner.position);
        }
        _placedBy = transform;
    }
    _heldFrom = ShaderTime();
    _heldUntil = _heldFrom + HELD;
    const CloudView view(list);
    const base::Rect screen = base::Rect::FromCorners(Vec2(0), view.Screen());
    for (size_t cloud = 0; cloud + 4 <= corners.size(); cloud += 4) {
        const std::span<const engine::Vertex> placed = std::span(_placed).subspan(cloud, 4);
        Vec2 min(std::numeric_limits<float>::max());
        Vec2 max(std::numeric_limits<float>::lowest());
        view.Boxes(placed.front().uv2, view.Reach(placed), _heldFrom, HELD, [&](Vec2 boxMin, Vec2 boxMax) {
            if (screen.Overlaps(base::Rect::FromCorners(boxMin, boxMax))) {
                min = glm::min(min, boxMin);
                max = glm::max(max, boxMax);
            }
        });
        if (min.x <= max.x) {
            list.Add({.vertices = corners.subspan(cloud, 4),
                      .transform = transform,
                      .material = GetMaterial().Get(),
                      .tint = GetColor(),
                      .placedWithin = base::Rect::FromCorners(min, max)});
        }
    }
}

engine::Bitmap SeaDepths::Paint() const {
    constexpr float TEXEL = SPAN / SIDE;
    constexpr float FINE = 3.1F;  // the scale of the finer noise against the broader
    // The cells that the two noises reach within the picture, with one to spare on each side.
    const auto lattice = [&](float octave) {
        const float least = std::min(FROM * scale.x, FROM * scale.y) * octave;
        const float most = std::max((FROM + SPAN) * scale.x, (FROM + SPAN) * scale.y) * octave;
        const int first = int(std::floor(least)) - 1;
        return Lattice(first, int(std::ceil(most)) + 2 - first);
    };
    const Lattice broad = lattice(1);
    const Lattice fine = lattice(FINE);
    const auto rgb = [](base::Color color) { return Vec3(color.r, color.g, color.b); };
    const auto channel = [](float value) { return std::uint8_t((std::clamp(value, 0.0F, 1.0F) * 255) + 0.5F); };
    engine::Bitmap picture{{SIDE, SIDE}, std::vector<engine::Color32>(size_t(SIDE) * SIDE)};
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const Vec2 world(FROM + (float(column) + 0.5F) * TEXEL, FROM + (float(row) + 0.5F) * TEXEL);
            const Vec2 ground = world * scale;
            const float depth =
                glm::mix(depths[0], depths[2], 0.7F * broad.Noise(ground) + 0.3F * fine.Noise(ground * FINE));
            Vec3 color = rgb(colors[0]);
            for (size_t band = 1; band < depths.size(); ++band) {
                const float width = depths[band] - depths[band - 1];  // a band of no width is a step
                const float share =
                    width != 0 ? Smoothstep((depth - depths[band - 1]) / width) : (depth >= depths[band] ? 1.0F : 0.0F);
                color = glm::mix(color, rgb(colors[band]), share);
            }
            picture.pixels[size_t(row) * SIDE + column] = {channel(color.r), channel(color.g), channel(color.b), 255};
        }
    }
    return picture;
}

void WorldViewGlobals::EachFrame() {
    const SeaDepths look{.depths = {OceanFloor, OceanMid, OceanLevel},
                         .colors = {OceanFloorColor, OceanMidColor, OceanLevelColor},
                         .scale = PlanarWorldUV_Scale};
    if (!_depths || look != _painted) {
        _depths = engine::Texture::FromBitmap(look.Paint());
        _painted = look;
    }
    engine::ShaderValues& values = engine::ShaderValues::Global();
    values.SetFloat("_OceanLevel", OceanLevel);
    values.SetFloat("_OceanMid", OceanMid);
    values.SetFloat("_OceanFloor", OceanFloor);
    values.SetColor("_OceanLevelColor", OceanLevelColor);
    values.SetColor("_OceanMidColor", OceanMidColor);
    values.SetColor("_OceanFloorColor", OceanFloorColor);
    values.SetVector("_PlanarWorldUV_Scale", {PlanarWorldUV_Scale, 0, 0});
    // The open sea reads its banks and deeps from these values painted once, rather than working them out at every
    // pixel.
    values.SetTexture("_OceanDepths", _depths);
    values.SetVector("_OceanDepthsPlace", SeaDepths::Place());
}

void WorldViewGlobals::AfterFrame() {
    if (!OceanMaterial) {
        return;
    }
    // The shader draws the land from the end of the fourth layer of the zoom on (an end never set reads as 0),
    // and only its variant with "_LAND" reads the chart. Chosen after the frame's work, with the zoom that it drew.
    const engine::ShaderValues& values = engine::ShaderValues::Global();
    const std::span<const float> ends = values.GetFloats("ZoomLevelMask");
    const float zoom = values.GetFloat("_MapZoom");
    const bool land = zoom >= (ends.size() > 3 ? ends[3] : 0.0F);
    if (OceanMaterial->HasKeyword(LAND) != land) {
        OceanMaterial->SetKeyword(LAND, land);
    }
    // Its variant without them reads no time, so that the sea's steps draw none of it again.
    const bool still = zoom >= STILL_FROM;
    if (OceanMaterial->HasKeyword(STILL) != still) {
        OceanMaterial->SetKeyword(STILL, still);
    }
}

void WorldViewGlobals::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("OceanMaterial", OceanMaterial);
    fields.Add("OceanLevel", OceanLevel);
    fields.Add("OceanMid", OceanMid);
    fields.Add("OceanFloor", OceanFloor);
    fields.Add("OceanLevelColor", OceanLevelColor);
    fields.Add("OceanMidColor", OceanMidColor);
    fields.Add("OceanFloorColor", OceanFloorColor);
    fields.Add("PlanarWorldUV_Scale", PlanarWorldUV_Scale);
}

}  // namespace tidecrown
