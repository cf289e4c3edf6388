#include <gtest/gtest.h>

#include "base/json/stream.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/program.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"
#include "view/kingdom/sea_layers.h"

namespace tidecrown {
namespace {

using engine::Vec2;
using engine::Vec3;

/// The map's clouds over nothing else, seen as the map's camera sees them, each frame drawn only where it changed:
/// nothing but the clouds tells the camera to collect them again.
class CloudRendererTest : public testing::Test {
protected:
    CloudRendererTest() {
        const base::json::Document drawn(R"({"material": "Map/Materials/Clouds", "order": 10})");
        engine::Fields::Of(*clouds).Read(drawn.Root(), {engine::Resources::Source()});
        const base::json::Document made(R"({"instancesCount": 600, "size": 6400, "minQuadSize": 0.8,
            "maxQuadSize": 2.2, "sprites": ["Map/Clouds/cloud_0", "Map/Clouds/cloud_1", "Map/Clouds/cloud_2"]})");
        engine::Fields::Of(*clouds->GetNode().Add<CloudMeshGenerator>())
            .Read(made.Root(), {engine::Resources::Source()});
        loop.Step();  // which scatters them
        camera->GetNode().SetLocalEuler({30, -135, 0});
        camera->farPlane = 20000;
        camera->background = base::Color::Rgb(0x1a87c2);
        // The same clouds in one mesh, drawn over all of the screen, as they were before they were handed over apart.
        std::vector<std::uint32_t> triangles;
        for (std::uint32_t cloud = 0; cloud < clouds->Corners().size(); cloud += 4) {
            for (const std::uint32_t corner : engine::QUAD_TRIANGLES) {
                triangles.push_back(cloud + corner);
            }
        }
        const std::span<const engine::Vertex> corners = clouds->Corners();
        whole->SetMesh(base::Make<engine::Mesh>(std::vector(corners.begin(), corners.end()), std::move(triangles)));
        whole->SetMaterial(clouds->GetMaterial());
        whole->SetEnabled(false);
    }

    /// Looks at where the first cloud lies now from `zoom`.
    void LookAtTheFirstCloud(float zoom) {
        const float time = engine::Program::TimeInSteps(0.2);
        const Vec2 moved = clouds->Corners().front().uv2 + Vec2(-1, 1) * (time * 12800 / 3600);
        const Vec2 ground = moved - 12800.0F * glm::floor(moved / 12800.0F);
        engine::ShaderValues::Global().SetFloat("_MapZoom", zoom);
        camera->size = zoom;
        camera->GetNode().SetPosition(Vec3(ground.x, 60, ground.y) - camera->GetNode().Forward() * 8000.0F);
    }

    engine::Loop loop{{.mode = engine::LoopMode::OffScreen,
                       .size = engine::IVec2(360, 640),
                       .resources = {test::BuiltInResources()},
                       .keepPicture = true}};
    base::Ref<engine::Camera> camera = engine::Node::Create("Camera")->Add<engine::Camera>();
    base::Ref<CloudRenderer> clouds = engine::Node::Create("Clouds")->Add<CloudRenderer>();
    base::Ref<engine::MeshRenderer> whole = engine::Node::Create("AllTheClouds")->Add<engine::MeshRenderer>();
};

TEST_F(CloudRendererTest, HandsOverOnlyTheCloudsInViewAndShowsWhatAllOfThemInOneMeshShowAsTheyDrift) {
    for (const float zoom : {170.0F, 420.0F, 1200.0F, 2600.0F}) {
        LookAtTheFirstCloud(zoom);
        loop.Step();
        loop.Step();
        // Frames between the clouds' steps, at them, and long past what the first frame handed over.
        for (const double seconds : {0.1, 0.2, 0.5, 0.9, 1.3, 3.0, 8.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", after " << seconds << " s");
            loop.StepFor(seconds);
            const engine::Bitmap shown = loop.ShownPicture();
            engine::DrawList seen;
            camera->Collect(seen);
            EXPECT_GT(seen.Records().size(), 0U);
            EXPECT_LT(seen.Records().size(), clouds->Corners().size() / 4 / 3) << "clouds out of view handed over";
            clouds->SetEnabled(false);
            whole->SetEnabled(true);
            loop.Step(0);
            const engine::Bitmap drawnWhole = loop.ShownPicture();

            EXPECT_EQ(test::Compare(shown, drawnWhole).pixels, 0);
            whole->SetEnabled(false);
            clouds->SetEnabled(true);
            loop.Step(0);
        }
    }
}

}  // namespace
}  // namespace tidecrown
