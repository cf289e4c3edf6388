#include <gtest/gtest.h>

#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"

namespace tidecrown {
namespace {

using engine::Vec3;

/// The open sea written plainly, as the game drew it before its shader did the same work in fewer steps.
constexpr const char* PLAIN_OCEAN =
    R"(// The open sea: banks and deeps, a swell, and crests that come and go. From far away it draws the land too.
#pragma time_step 0.2
uniform sampler2D _Chart;  // one pixel a tile, white for land
uniform float _MapZoom;
uniform float ZoomLevelMask[5];  // where each layer of the zoom ends; the islands' sprites end with the fourth
uniform float _OceanLevel, _OceanMid, _OceanFloor;
uniform vec4 _OceanLevelColor, _OceanMidColor, _OceanFloorColor, _PlanarWorldUV_Scale;

const float MAP_SIDE = 12800.0;

float Chance(vec2 cell) {
    vec3 mixed = fract(cell.xyx * 0.1031);
    mixed += dot(mixed, mixed.yzx + 33.33);
    return fract((mixed.x + mixed.y) * mixed.z);
}

float Noise(vec2 place) {
    vec2 cell = floor(place);
    vec2 share = smoothstep(0.0, 1.0, fract(place));
    return mix(mix(Chance(cell), Chance(cell + vec2(1, 0)), share.x),
               mix(Chance(cell + vec2(0, 1)), Chance(cell + 1.0), share.x), share.y);
}

#ifndef _STILL
// One small wave in each cell of a staggered grid, each with a time of its own.
float Crest(vec2 place) {
    const vec2 CELL = vec2(27.0, 13.0);
    vec2 grid = (place + vec2(_Time * 0.7, 0.0)) / CELL;
    grid.x += 0.37 * floor(grid.y);
    float chance = Chance(floor(grid));
    vec2 local = (fract(grid) - 0.5 + (vec2(chance, fract(chance * 9.0)) - 0.5) * 0.6) * CELL;
    float life = sin(_Time * 0.7 + chance * 40.0);
    float thickness = 0.42 * life * (1.0 - local.x * local.x / 18.0);
    return max(life, 0.0) * smoothstep(-0.1, 0.15, thickness - abs(local.y - 0.6 * abs(sin(local.x * 0.9))));
}
#endif

vec4 Shade() {
    vec2 place = vec2(v_world.z - v_world.x, (v_world.x + v_world.z) * 0.5) * 0.70711;
    vec2 ground = v_world.xz * _PlanarWorldUV_Scale.xy;
    float depth = mix(_OceanFloor, _OceanLevel, 0.7 * Noise(ground) + 0.3 * Noise(ground * 3.1));
    vec3 color = mix(_OceanFloorColor.rgb, _OceanMidColor.rgb, smoothstep(_OceanFloor, _OceanMid, depth));
    color = mix(color, _OceanLevelColor.rgb, smoothstep(_OceanMid, _OceanLevel, depth));

#ifndef _STILL
    // From 900 on neither shows, and the variant for those zooms reads no time: the sea's steps redraw none of it.
    float near = 1.0 - smoothstep(300.0, 900.0, _MapZoom);
    float swell = Noise(place * vec2(0.045, 0.16) + vec2(0.06, 0.12) * _Time);
    color += near * 0.022 * smoothstep(0.52, 0.6, swell);
    color = mix(color, vec3(1.0), near * 0.5 * Crest(place));
#endif

    vec2 chart = v_world.xz / MAP_SIDE;
    float inside = step(max(abs(chart.x - 0.5), abs(chart.y - 0.5)), 0.5);
#ifdef _LAND
    // Only the variant with the land reads the chart: nearer, every pixel would read it to learn that it is sea.
    float land = texture(_Chart, chart).r * inside * step(ZoomLevelMask[3], _MapZoom);
    color = mix(color, vec3(0.55, 0.9, 0.85), smoothstep(0.0, 0.3, land));
    color = mix(color, vec3(0.61, 0.76, 0.34), smoothstep(0.3, 0.6, land));
#endif
    return vec4(color * mix(0.78, 1.0, inside), 1.0);
}
)";

/// The open sea of the map seen as the map's camera sees it, at a zoom, drawn by the game's shader or the plain one.
class OceanShader : public testing::Test {
protected:
    OceanShader() {
        engine::ShaderValues& values = engine::ShaderValues::Global();
        values.SetFloat("_OceanLevel", 0);
        values.SetFloat("_OceanMid", -5);
        values.SetFloat("_OceanFloor", -10);
        values.SetColor("_OceanLevelColor", base::Color::Rgb(0x27b4d0));
        values.SetColor("_OceanMidColor", base::Color::Rgb(0x1b96c8));
        values.SetColor("_OceanFloorColor", base::Color::Rgb(0x1678b8));
        values.SetVector("_PlanarWorldUV_Scale", {0.004F, 0.004F, 0, 0});
        values.SetFloats("ZoomLevelMask", std::array{100.0F, 300.0F, 900.0F, 2200.0F, 4000.0F});
        sea->SetMesh(engine::Resources::Load<engine::Mesh>("Ground"));
        sea->GetNode().SetPosition({6400, 0, 6400});
        sea->GetNode().SetLocalScale({12913, 1, 12913});
        camera->GetNode().SetLocalEuler({30, -135, 0});
        camera->farPlane = 20000;
    }

    /// Looking at `place` on the sea from `zoom`, the shader's variant `keyword` (or none).
    engine::Bitmap Shot(base::Ref<engine::Shader> shader, float zoom, Vec3 place, std::string_view keyword) {
        const auto material = engine::Resources::Load<engine::Material>("Map/Materials/Ocean")->Copy();
        material->SetShader(std::move(shader));
        for (const std::string_view variant : {"_LAND", "_STILL"}) {
            material->SetKeyword(variant, variant == keyword);
        }
        sea->SetMaterial(material);
        engine::ShaderValues::Global().SetFloat("_MapZoom", zoom);
        camera->size = zoom;
        camera->GetNode().SetPosition(place - camera->GetNode().Forward() * 8000.0F);
        loop.RedrawAll();
        loop.Step();
        return loop.Screenshot();
    }

    engine::Loop loop{{.mode = engine::LoopMode::OffScreen,
                       .size = engine::IVec2(360, 640),
                       .resources = {test::BuiltInResources()}}};
    base::Ref<engine::Camera> camera = engine::Node::Create("Camera")->Add<engine::Camera>();
    base::Ref<engine::MeshRenderer> sea = engine::Node::Create("Sea")->Add<engine::MeshRenderer>();
    base::Ref<engine::Shader> plain = base::Make<engine::Shader>("PlainOcean.glsl", PLAIN_OCEAN);
};

TEST_F(OceanShader, DrawsEveryPixelThatThePlainlyWrittenSeaDrawsAtEveryZoomAndTime) {
    const auto game = engine::Shader::Find("Map/Ocean");
    struct Case {
        float zoom;
        Vec3 place;
        std::string_view keyword;
    };
    // The zooms of play, where the swell fades, the far sea, and the map's edge where the sea darkens.
    const Case cases[] = {{90, {6400, 0, 6400}, ""},          {170, {3000, 0, 9000}, ""},
                          {420, {6400, 0, 6400}, ""},         {880, {12700, 0, 6400}, ""},
                          {1200, {6400, 0, 12800}, "_STILL"}, {2600, {6400, 0, 6400}, "_LAND"}};
    for (const Case& shown : cases) {
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(testing::Message() << "zoom " << shown.zoom << ", step " << step);
            const engine::Bitmap before = Shot(plain, shown.zoom, shown.place, shown.keyword);
            const engine::Bitmap flat{before.size, std::vector(before.pixels.size(), before.At(0, 0))};
            ASSERT_GT(test::Compare(before, flat).pixels, 10000) << "no sea drawn";
            EXPECT_EQ(test::Compare(before, Shot(game, shown.zoom, shown.place, shown.keyword)).pixels, 0);
            loop.StepFor(1.3);
        }
    }
}

}  // namespace
}  // namespace tidecrown
