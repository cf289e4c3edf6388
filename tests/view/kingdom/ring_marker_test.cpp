#include <gtest/gtest.h>

#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"
#include "view/kingdom/bookmarks/bookmark_visual_data.h"

namespace tidecrown {
namespace {

constexpr int SIDE = 160;  // pixels, more than the largest marker below

/// A rally's ring drawn as the sea draws it, on the template's whole quad and on the quad cut above the ring.
class RingMarker : public testing::Test {
protected:
    RingMarker() {
        camera->GetNode().SetPosition({0, 0, -500});
        camera->background = {0.1F, 0.45F, 0.6F};
        camera->size = SIDE / 2.0F;
        renderer->SetColor({0.9F, 0.75F, 0.2F});
    }

    /// `pixels` high, its middle a fraction of a pixel off the screen's.
    engine::Bitmap Shot(const std::string& picture, const base::Ref<engine::Mesh>& mesh, float pixels) {
        const auto material = base::Make<engine::Material>(engine::Shader::Find("Map/Marker"));
        material->SetTexture("_MainTex", engine::Resources::Load<engine::Texture>(picture));
        material->EnableKeyword("_CHANNEL_SINGLE");
        renderer->SetMaterial(material);
        renderer->SetMesh(mesh);
        renderer->GetNode().SetLocalScale(engine::Vec3(pixels));
        renderer->GetNode().SetPosition({0.37F, 0.21F, 0});
        loop.Step();
        return loop.Screenshot();
    }

    engine::Loop loop{{.mode = engine::LoopMode::OffScreen,
                       .size = engine::IVec2(SIDE),
                       .resources = {test::BuiltInResources()},
                       .keepPicture = true}};
    base::Ref<engine::Camera> camera = engine::Node::Create("Camera")->Add<engine::Camera>();
    base::Ref<engine::MeshRenderer> renderer = engine::Node::Create("Marker")->Add<engine::MeshRenderer>();
};

TEST_F(RingMarker, ShowsOnItsCutQuadWhatItsWholeQuadShowsAtEverySizeFromItsPictureToItsSmallestLevel) {
    const base::Ref<engine::Mesh> whole = engine::Resources::Load<engine::Mesh>("Quad");
    // Larger than its picture, at its size, where the next level is read, and where only the smallest is.
    for (const char* picture : {"Map/Textures/source", "Map/Textures/destination"}) {
        for (const float pixels : {140.0F, 64.0F, 45.0F, 31.0F, 22.0F, 16.0F, 11.0F}) {
            const engine::Bitmap before = Shot(picture, whole, pixels);
            const engine::Bitmap now = Shot(picture, BookmarkVisualObject::RingQuad(), pixels);
            const engine::Bitmap sea{before.size, std::vector(before.pixels.size(), before.At(0, 0))};
            ASSERT_GT(test::Compare(before, sea).pixels, pixels / 2)
                << "nothing drawn of " << picture << " at " << pixels;
            // The cut quad's triangles read the picture a hair's breadth apart from the whole quad's, which shows at
            // most in a pixel of the ring's edge; a cut through what the filtering reads shows the sea there.
            EXPECT_LE(test::Compare(before, now).largest, 1) << picture << " at " << pixels;
            EXPECT_LE(test::Compare(before, now).pixels, 4) << picture << " at " << pixels;
        }
    }
}

}  // namespace
}  // namespace tidecrown
