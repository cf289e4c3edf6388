#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace tidecrown {

class IslandData;
class KingdomVisualData;

/// Every island with its surf, as one renderer that finds those in view by a search. What it draws changes only with
/// `GenerateData` and the materials of the visual data, which mark their changes.
class KingdomMapLowMesh final : public engine::Renderer {
public:
    KingdomMapLowMesh() : Renderer(true) {}

    void GenerateData(const std::vector<base::Ref<IslandData>>& islands, base::Ref<KingdomVisualData> visualData);

    [[nodiscard]] base::Bounds LocalBounds() const override { return _bounds; }
    void Draw(engine::DrawList& list) override;

private:
    struct Island {
        float depth;  // up the screen, in world units
        base::Vec3 position;
        size_t kind;
    };

    base::Ref<KingdomVisualData> _visualData;
    std::vector<Island> _islands;  // from far to near
    base::Bounds _bounds;
    float _reach = 0;  // of the largest sprite, from its pivot
};

/// Clouds that drift over the map, which the shader of its material (Map/Clouds) lays at their height and moves on.
/// It hands over only the clouds that lie in view, each as a drawing over where it lies, so that neither the driver
/// nor a rectangle drawn again takes the hundreds elsewhere on the map.
/// Fields: instancesCount, size, minQuadSize, maxQuadSize, sprites (of one texture).
class CloudRenderer final : public engine::Renderer {
public:
    CloudRenderer() : Renderer(true) {}

    /// Scatters the clouds anew.
    void Scatter();
    /// Four corners a cloud, all at the origin but for their offsets on the map (`uv2`), as the shader takes them.
    [[nodiscard]] const std::vector<engine::Vertex>& Corners() const { return _corners; }

    [[nodiscard]] base::Bounds LocalBounds() const override;
    void Draw(engine::DrawList& list) override;
    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenStarted() override { Scatter(); }
    void EachFrame() override;
    [[nodiscard]] float ShaderTime() const;

    int instancesCount = 1000;
    float size = 5000;  // half the side of the clouded square
    float minQuadSize = 10;
    float maxQuadSize = 50;
    std::vector<base::Ref<engine::Sprite>> sprites;

    std::vector<engine::Vertex> _corners;
    std::vector<engine::Vertex> _placed;  // the corners placed by `_placedBy`
    base::Mat4 _placedBy{0};
    // The shader's times over which the clouds handed over last lie where they were said to, in seconds.
    float _heldFrom = 0;
    float _heldUntil = -1;
};

/// Hands the ocean's depths and colours to the shaders, and chooses the ocean's variant that draws the land where
/// the zoom shows it. Its fields are those values and the ocean's material.
class WorldViewGlobals final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

private:
    void EachFrame() override;
    void AfterFrame() override;

    base::Ref<engine::Material> OceanMaterial;

    float OceanLevel = 0;
    float OceanMid = -5;
    float OceanFloor = -10;
    base::Color OceanLevelColor = base::Color::WHITE;
    base::Color OceanMidColor{0.5F, 0.5F, 0.5F};
    base::Color OceanFloorColor = base::Color::BLACK;
    base::Vec2 PlanarWorldUV_Scale{1};
};

}  // namespace tidecrown
