#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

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

/// Makes the mesh of its node's `CloudRenderer`: clouds that all lie at the origin, for their shader to place.
/// Fields: instancesCount, size, minQuadSize, maxQuadSize, sprites (of one texture).
class CloudMeshGenerator final : public engine::Behaviour {
public:
    void GenerateNewMesh();
    void DescribeFields(engine::Fields& fields) override;

private:
    void WhenStarted() override { GenerateNewMesh(); }

    int instancesCount = 1000;
    float size = 5000;  // half the side of the clouded square
    float minQuadSize = 10;
    float maxQuadSize = 50;
    std::vector<base::Ref<engine::Sprite>> sprites;
};

/// Draws a mesh of clouds that drift over the map, which the shader of its material (Map/Clouds) lays at their height
/// and moves on, a quad of four corners each. It hands over only the clouds that lie in view, each as a drawing over
/// where it lies, so that neither the driver nor a rectangle drawn again takes the hundreds elsewhere on the map.
class CloudRenderer final : public engine::Renderer {
public:
    CloudRenderer() : Renderer(true) {}

    void SetMesh(base::Ref<engine::Mesh> mesh);
    /// Four corners a cloud, all at the origin but for their offsets on the map (`uv2`), as the shader takes them.
    [[nodiscard]] std::span<const engine::Vertex> Corners() const;

    [[nodiscard]] base::Bounds LocalBounds() const override;
    void Draw(engine::DrawList& list) override;

private:
    void EachFrame() override;
    [[nodiscard]] float ShaderTime() const;

    base::Ref<engine::Mesh> _mesh;
    std::vector<engine::Vertex> _placed;  // the corners placed by `_placedBy`
    base::Mat4 _placedBy{0};
    // The shader's times over which the clouds handed over last lie where they were said to, in seconds.
    float _heldFrom = 0;
    float _heldUntil = -1;
};

/// How the open sea colours its banks and deeps: the depths of its floor, middle and level, their colours, and the
/// scale of its noises from the world's units.
struct SeaDepths {
    std::array<float, 3> depths{};  // the floor, the middle, the level
    std::array<base::Color, 3> colors{};
    base::Vec2 scale{1};

    bool operator==(const SeaDepths&) const = default;

    /// Pixels a side of `Paint`'s picture, and where it lies on both axes of the world, in units: over the sea's
    /// 12,913 units about the middle of the map, with room for the filtering at its edges.
    static constexpr int SIDE = 512;
    static constexpr float FROM = -128;
    static constexpr float SPAN = 13056;

    /// The colour of the banks and deeps over the whole sea, which stay where they are: the open sea's shader
    /// (Map/Ocean) reads it as "_OceanDepths" rather than working out two noises at every pixel. Each pixel holds
    /// the colour at its middle; its top row is the least z, its first column the least x.
    [[nodiscard]] engine::Bitmap Paint() const;
    /// How the shader reaches the picture's pixels from the world's x and z: scales, then offsets.
    [[nodiscard]] static base::Vec4 Place() { return {1 / SPAN, 1 / SPAN, -FROM / SPAN, -FROM / SPAN}; }
};

/// Paints the ocean's banks and deeps for its shader from their depths and colours, and chooses the ocean's variant
/// that draws the land where the zoom shows it. Its fields are those values and the ocean's material.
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

    SeaDepths _painted;  // what `_depths` shows
    base::Ref<engine::Texture> _depths;
};

}  // namespace tidecrown
