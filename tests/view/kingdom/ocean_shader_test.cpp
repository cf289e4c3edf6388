#include <gtest/gtest.h>

#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"
#include "view/kingdom/sea_layers.h"

namespace tidecrown {
namespace {

using engine::Vec3;

/// The open sea written plainly, as the game drew it before its shader read the banks and deeps from a picture: its
/// declarations and its noises of the depths here, then the game's own swell and crests, then its depths and waves
/// here, then the game's chart of the map (neither of the game's parts changed).
constexpr const char* PLAIN_OCEAN_DECLARATIONS =
    R"(// The open sea: banks and deeps, a swell, and crests that come and go. From far away it draws the land too.
#pragma time_step 0.2
uniform sampler2D _Chart;  // one pixel a tile, white for land
uniform float _MapZoom;
uniform float ZoomLevelMask[5];  // where each layer of the zoom ends; the islands' sprites end with the fourth
uniform float _OceanLevel, _OceanMid, _OceanFloor;
uniform vec4 _OceanLevelColor, _OceanMidColor, _OceanFloorColor, _PlanarWorldUV_Scale;
#define v_waves vec4(0.022 * (1.0 - smoothstep(300.0, 900.0, _MapZoom)), 0.5 * (1.0 - smoothstep(300.0, 900.0, _MapZoom)), _Time * 0.7, _Time)

float DepthChance(vec2 cell) {
    vec3 mixed = fract(cell.xyx * 0.1031);
    mixed += dot(mixed, mixed.yzx + 33.33);
    return fract((mixed.x + mixed.y) * mixed.z);
}

float DepthNoise(vec2 place) {
    vec2 cell = floor(place);
    vec2 share = smoothstep(0.0, 1.0, fract(place));
    return mix(mix(DepthChance(cell), DepthChance(cell + vec2(1, 0)), share.x),
               mix(DepthChance(cell + vec2(0, 1)), DepthChance(cell + 1.0), share.x), share.y);
}

)";

/// What lies between the swell and crests and the chart of the map.
constexpr const char* PLAIN_OCEAN_DEPTHS = R"(
vec4 Shade() {
    vec2 place = vec2(v_world.z - v_world.x, (v_world.x + v_world.z) * 0.5) * 0.70711;
    vec2 ground = v_world.xz * _PlanarWorldUV_Scale.xy;
    float depth = mix(_OceanFloor, _OceanLevel, 0.7 * DepthNoise(ground) + 0.3 * DepthNoise(ground * 3.1));
    vec3 color = mix(_OceanFloorColor.rgb, _OceanMidColor.rgb, smoothstep(_OceanFloor, _OceanMid, depth));
    color = mix(color, _OceanLevelColor.rgb, smoothstep(_OceanMid, _OceanLevel, depth));

#ifndef _STILL
    float swell = Noise(place * vec2(0.045, 0.16) + vec2(0.06, 0.12) * v_waves.w);
    color += v_waves.x * smoothstep(0.52, 0.6, swell);
    color = mix(color, vec3(1.0), v_waves.y * Crest(place));
#endif

)";

/// The part of `code` from `from` up to `to`, or to its end from `from` on.
std::string Between(const std::string& code, std::string_view from, std::string_view to) {
    const size_t start = code.find(from);
    const size_t end = to.empty() ? code.size() : code.find(to, start);
    EXPECT_NE(start, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    return code.substr(start, end - start);
}

/// The plain sea around what it shares with the game's sea as it stands: the swell and the crests, and the chart of
/// the map with the map's edge.
std::string PlainOcean() {
    const std::string& game = engine::Shader::Find("Map/Ocean")->FragmentCode();
    return std::string(PLAIN_OCEAN_DECLARATIONS) + Between(game, "const float MAP_SIDE", "\nvec4 Shade()") +
           PLAIN_OCEAN_DEPTHS + Between(game, "    vec2 chart = v_world.xz / MAP_SIDE;", "");
}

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
        const SeaDepths depths{
            .depths = {-10, -5, 0},
            .colors = {base::Color::Rgb(0x1678b8), base::Color::Rgb(0x1b96c8), base::Color::Rgb(0x27b4d0)},
            .scale = {0.004F, 0.004F}};
        values.SetTexture("_OceanDepths", engine::Texture::FromBitmap(depths.Paint()));
        values.SetVector("_OceanDepthsPlace", SeaDepths::Place());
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
    base::Ref<engine::Shader> plain = base::Make<engine::Shader>("PlainOcean.glsl", PlainOcean());
};

// The banks and deeps come from a picture, so pixels may be a few levels off; at the far zoom two cells of the
// finer noise among 25,600 take another chance in the picture than the driver works out, a patch of some 70 units
// each.
TEST_F(OceanShader, DrawsTheSeaThatThePlainlyWrittenSeaDrawsAtEveryZoomAndTime) {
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
            const test::PixelDifference differ =
                test::Compare(before, Shot(game, shown.zoom, shown.place, shown.keyword), 2);
            EXPECT_LE(differ.pixels, 400) << "largest " << differ.largest;
            loop.StepFor(1.3);
        }
    }
}

// What the plain sea shares with the game's cannot tell a swell or crests that are gone from both: over a patch at a
// zoom of play, the swell lifts part of the sea by a few levels and the crests whiten a few strokes, over banks and
// deeps of several shades.
TEST_F(OceanShader, ShowsItsBanksAndDeepsItsSwellAndItsCrests) {
    const auto game = engine::Shader::Find("Map/Ocean");
    const Vec3 place{3000, 0, 9000};
    const engine::Bitmap still = Shot(game, 170, place, "_STILL");
    const engine::Bitmap moving = Shot(game, 170, place, "");
    int darkest = 255;
    int lightest = 0;
    int swell = 0;
    int crests = 0;
    for (int y = 0; y < still.size.y; ++y) {
        for (int x = 0; x < still.size.x; ++x) {
            darkest = std::min<int>(darkest, still.At(x, y).g);
            lightest = std::max<int>(lightest, still.At(x, y).g);
            const int lifted = moving.At(x, y).g - still.At(x, y).g;
            swell += lifted >= 3 && lifted <= 8 ? 1 : 0;
            crests += lifted >= 30 ? 1 : 0;
        }
    }
    const int pixels = still.size.x * still.size.y;
    EXPECT_GE(lightest - darkest, 20) << "banks and deeps";
    EXPECT_GT(swell, pixels / 6) << "swell";
    EXPECT_LT(swell, pixels * 2 / 3) << "swell";
    EXPECT_GT(crests, 100) << "crests";
    EXPECT_LT(crests, pixels / 100) << "crests";
}

// The sea's globals hand its values to every shader in each frame, beside the banks and deeps painted from them.
TEST(WorldViewGlobals, HandsTheSeasDepthsColoursAndScaleToTheShadersInEachFrame) {
    engine::Loop loop{{.mode = engine::LoopMode::OffScreen, .size = engine::IVec2(8, 8)}};
    engine::ShaderValues& values = engine::ShaderValues::Global();
    for (const char* name : {"_OceanLevel", "_OceanMid", "_OceanFloor"}) {
        values.SetFloat(name, 99);
    }
    values.SetVector("_PlanarWorldUV_Scale", {9, 9, 9, 9});
    values.SetTexture("_OceanDepths", nullptr);
    engine::Node::Create("Globals")->Add<WorldViewGlobals>();
    loop.Step();
    EXPECT_EQ(values.GetFloat("_OceanLevel"), 0);
    EXPECT_EQ(values.GetFloat("_OceanMid"), -5);
    EXPECT_EQ(values.GetFloat("_OceanFloor"), -10);
    EXPECT_EQ(values.GetColor("_OceanLevelColor"), base::Color::WHITE);
    EXPECT_EQ(values.GetColor("_OceanFloorColor"), base::Color::BLACK);
    EXPECT_EQ(values.GetVector("_PlanarWorldUV_Scale"), engine::Vec4(1, 1, 0, 0));
    EXPECT_TRUE(values.GetTexture("_OceanDepths"));
    values.SetFloat("_OceanMid", 99);
    loop.Step();
    EXPECT_EQ(values.GetFloat("_OceanMid"), -5) << "again in the next frame";
}

}  // namespace
}  // namespace tidecrown
