#include <gtest/gtest.h>

#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"
#include "view/kingdom/map_objects.h"

namespace tidecrown {
namespace {

using engine::Vec3;

/// A marker as it was drawn on a quad two pictures high, its picture lifted within the quad by the shader.
constexpr const char* TWO_PICTURES_HIGH = R"(
uniform float _OffsetY;
uniform vec4 _GradientColor, _ShadowColor;
vec4 Shade() {
    vec2 uv = vec2(v_uv.x, 2.0 * v_uv.y - 0.5 + _OffsetY);
    vec4 drawn = texture(_MainTex, uv) * step(abs(uv.y - 0.5), 0.5);
    vec3 body = mix(v_color.rgb, _GradientColor.rgb, uv.y * _GradientColor.a);
    return vec4(drawn.g + body * (drawn.b - drawn.g) + _ShadowColor.rgb * (drawn.r - drawn.g), drawn.a);
})";

base::Ref<engine::Mesh> UnitQuad() {
    std::vector<engine::Vertex> corners;
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), {0, 1}, {1, 1}, {1, 0}}) {
        corners.push_back(
            {engine::RIGHT * (corner.x - 0.5F) + engine::UP * (corner.y - 0.5F), {corner.x, 1 - corner.y}});
    }
    return base::Make<engine::Mesh>(std::move(corners),
                                    std::vector(engine::QUAD_TRIANGLES.begin(), engine::QUAD_TRIANGLES.end()));
}

/// Rows and columns that differ in every channel, with clear corners, so that a picture a pixel off shows.
base::Ref<engine::Texture> Picture() {
    engine::Bitmap bitmap{{8, 8}, std::vector<engine::Color32>(64)};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
            bitmap.pixels[y * 8 + x] = corner ? engine::Color32{}
                                              : engine::Color32{std::uint8_t(30 * x), std::uint8_t(20 + 25 * y),
                                                                std::uint8_t(240 - 20 * x - 8 * y), 255};
        }
    }
    return engine::Texture::FromBitmap(bitmap);
}

class MarkerPicture : public testing::Test {
protected:
    base::Ref<engine::Material> Marker(const base::Ref<engine::Shader>& shader, float lift) const {
        const auto material = base::Make<engine::Material>(shader);
        material->SetTexture("_MainTex", picture);
        material->SetFloat("_OffsetY", lift);
        material->SetColor("_GradientColor", {0.9F, 0.8F, 0.1F, 0.6F});
        material->SetColor("_ShadowColor", {0.1F, 0.2F, 0.5F});
        return material;
    }

    /// `across` in pixels from the middle of the screen.
    base::Ref<engine::MeshRenderer> Pin(float across, Vec3 scale) const {
        const auto size = engine::Node::Create();
        size->SetPosition({across, 0, 0});
        size->SetLocalScale(Vec3(16));  // as `ScreenSized` scales the marker
        const auto pin = engine::Node::Create();
        pin->SetParent(size, engine::Keep::Local);
        pin->SetLocalScale(scale);
        const auto renderer = pin->Add<engine::MeshRenderer>();
        renderer->SetMesh(UnitQuad());
        renderer->SetColor({0.2F, 0.5F, 0.9F});
        return renderer;
    }

    /// What the two-pictures-high quad showed, on the left, and what the quad of the picture lifted by `MarkerLift`
    /// shows, on the right, each on its half of the screen.
    std::pair<engine::Bitmap, engine::Bitmap> Both(float lift) {
        old->SetMaterial(Marker(base::Make<engine::Shader>("TwoPicturesHigh.glsl", TWO_PICTURES_HIGH), lift));
        lifted->SetMaterial(Marker(engine::Shader::Find("Map/Marker"), lift));
        loop.Step();  // in which the lift follows
        const engine::Bitmap shot = loop.Screenshot();
        std::pair<engine::Bitmap, engine::Bitmap> halves{{{20, 60}, {}}, {{20, 60}, {}}};
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 20; ++x) {
                halves.first.pixels.push_back(shot.At(x, y));
                halves.second.pixels.push_back(shot.At(x + 20, y));
            }
        }
        return halves;
    }

    engine::Loop loop{
        {.mode = engine::LoopMode::OffScreen, .size = engine::IVec2(40, 60), .resources = {test::BuiltInResources()}}};
    base::Ref<engine::Camera> camera = [] {
        const auto node = engine::Node::Create("Camera");
        node->SetPosition({0, 0, -500});
        const auto made = node->Add<engine::Camera>();
        made->size = 30;
        made->background = {0.1F, 0.4F, 0.5F};
        return made;
    }();
    base::Ref<engine::Texture> picture = Picture();
    base::Ref<engine::MeshRenderer> old = Pin(-10, {1, 2, 1});
    base::Ref<engine::MeshRenderer> lifted = [this] {
        const auto pin = Pin(10, Vec3(1));
        pin->GetNode().Add<MarkerLift>();
        return pin;
    }();
};

TEST_F(MarkerPicture, AQuadOfThePictureLiftedByItsMaterialShowsWhatTheQuadTwoPicturesHighShowed) {
    // The lift follows the material that the renderer shows, from one frame to the next.
    for (const float lift : {0.0F, 0.5F, 0.3F, -0.25F}) {
        const auto [before, now] = Both(lift);
        const engine::Bitmap sea{before.size, std::vector(before.pixels.size(), before.At(0, 0))};
        EXPECT_GT(test::Compare(before, sea).pixels, 150) << "no marker drawn at " << lift;
        EXPECT_LE(test::Compare(before, now).largest, 1) << lift;
    }
}

TEST_F(MarkerPicture, TheLiftFollowsTheNumbersOfTheMaterialShownWhereverTheyChange) {
    Both(0.5F);
    const base::Ref<engine::Material> shown = lifted->GetMaterial();
    const base::Ref<engine::Material> copy = shown->Copy();
    const auto liftNow = [&] {
        loop.Step();
        return lifted->GetNode().LocalPosition().y;
    };
    EXPECT_EQ(liftNow(), 0.5F);
    shown->SetFloat("_OffsetY", 0.25F);  // in place, the renderer showing the same material
    EXPECT_EQ(liftNow(), 0.25F);
    lifted->SetMaterial(copy);  // a copy made before, with the numbers as they were then
    EXPECT_EQ(liftNow(), 0.5F);
    copy->SetFloat("_OffsetY", -0.25F);
    EXPECT_EQ(liftNow(), -0.25F);
    lifted->SetMaterial(nullptr);
    EXPECT_EQ(liftNow(), 0.0F);
}

}  // namespace
}  // namespace tidecrown
