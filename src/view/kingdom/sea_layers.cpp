#include "view/kingdom/sea_layers.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "base/random.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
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

/// Takes a point of the world to the pixels of a list's target, from its bottom left.
Vec2 ToPixels(const engine::DrawList& list, Vec3 world) {
    return (Vec2(base::TransformPoint(list.ToClip(), world)) + 1.0F) * Vec2(list.TargetSize()) / 2.0F;
}

/// Marks the cells of `box` in pixels, a pixel's breadth wider each way for rounding.
void MarkBox(Vec2 min, Vec2 max, base::IVec2 cells, std::span<std::uint8_t> marked) {
    constexpr float SLACK = 1.5F;
    constexpr auto CELL = static_cast<float>(engine::Damage::CELL);
    const base::IVec2 first = glm::max(base::IVec2(glm::floor((min - SLACK) / CELL)), base::IVec2(0));
    const base::IVec2 last = glm::min(base::IVec2(glm::floor((max + SLACK) / CELL)), cells - 1);
    for (int row = first.y; row <= last.y && first.x <= last.x; ++row) {
        std::fill_n(marked.begin() + row * cells.x + first.x, last.x - first.x + 1, 1);
    }
}

/// Where the clouds may be drawn at either of two times: each cloud is a quad of four corners that the shader of
/// Map/Clouds lays at the height of the clouds and drifts over the map.
class CloudSteps final : public engine::TimeChanges {
public:
    void Mark(const engine::DrawList& list, const engine::DrawList::Record& record, float before, float now,
              base::IVec2 cells, std::span<std::uint8_t> marked) const override {
        const base::Mat4 rows = glm::transpose(list.ToClip());
        const Vec3 right = glm::normalize(Vec3(rows[0]));
        const Vec3 up = glm::normalize(Vec3(rows[1]));
        const std::span<const engine::Vertex> corners = list.Vertices().subspan(record.firstVertex, record.vertexCount);
        const Vec2 screen(list.TargetSize());
        for (const float time : {before, now}) {
            const Vec2 drift = Vec2(-1, 1) * (time * MAP_SIDE / 3600.0F);
            for (size_t cloud = 0; cloud + 4 <= corners.size(); cloud += 4) {
                Vec2 min(std::numeric_limits<float>::max());
                Vec2 max(std::numeric_limits<float>::lowest());
                for (const engine::Vertex& corner : corners.subspan(cloud, 4)) {
                    const Vec2 moved = corner.uv2 + drift;
                    const Vec2 ground = moved - MAP_SIDE * glm::floor(moved / MAP_SIDE);
                    const Vec3 world =
                        Vec3(ground.x, 60, ground.y) + right * corner.position.x + up * corner.position.y;
                    const Vec2 pixel = ToPixels(list, world);
                    min = glm::min(min, pixel);
                    max = glm::max(max, pixel);
                }
                if (max.x >= 0 && max.y >= 0 && min.x <= screen.x && min.y <= screen.y) {
                    MarkBox(min, max, cells, marked);
                }
            }
        }
    }
};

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
                list.Add({sprite->Quad(), {}, placement, sprite->GetTexture().Get(), material});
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
    const auto renderer = GetNode().Get<engine::MeshRenderer>();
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

void WorldViewGlobals::EachFrame() {
    engine::ShaderValues& values = engine::ShaderValues::Global();
    values.SetFloat("_OceanLevel", OceanLevel);
    values.SetFloat("_OceanMid", OceanMid);
    values.SetFloat("_OceanFloor", OceanFloor);
    values.SetColor("_OceanLevelColor", OceanLevelColor);
    values.SetColor("_OceanMidColor", OceanMidColor);
    values.SetColor("_OceanFloorColor", OceanFloorColor);
    values.SetVector("_PlanarWorldUV_Scale", {PlanarWorldUV_Scale, 0, 0});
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
