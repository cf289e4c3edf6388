#include "view/kingdom/sea_layers.h"

#include <algorithm>
#include <span>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "base/random.h"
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

base::Mat4 TurnedToCamera() {
    return glm::mat4_cast(base::FromEuler({30, -135, 0}));
}

float ReachOf(const base::Ref<engine::Sprite>& sprite) {
    const base::Bounds bounds = sprite ? sprite->LocalBounds() : base::Bounds();
    return glm::length(glm::abs(bounds.center) + bounds.Extents());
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
    renderer->OwnMaterial()->SetTexture("_MainTex", sprites.front()->GetTexture());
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
    const bool land = values.GetFloat("_MapZoom") >= (ends.size() > 3 ? ends[3] : 0.0F);
    if (OceanMaterial->HasKeyword(LAND) != land) {
        OceanMaterial->SetKeyword(LAND, land);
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
