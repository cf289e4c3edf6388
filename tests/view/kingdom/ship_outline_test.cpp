#include <gtest/gtest.h>

#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "support/content_folders.h"
#include "support/pixels.h"

namespace tidecrown {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int SIDE = 420;  // pixels, more than the largest picture at the largest scale below

/// The sea map's pictures that are drawn on their outlines, each beside the same picture on its whole quad.
class OutlinedPicture : public testing::Test {
protected:
    OutlinedPicture() {
        for (const base::Ref<engine::Sprite>& sprite :
             engine::Resources::Load<engine::Atlas>("Textures/Map0")->Sprites()) {
            if (!sprite->GetShape().outline.empty()) {
                outlined.push_back(sprite);
            }
        }
        camera->GetNode().SetPosition({0, 0, -500});
        camera->background = {0.1F, 0.45F, 0.6F};
        renderer->SetMaterial(engine::Resources::Load<engine::Material>("Map/Materials/Ship"));
        renderer->SetColor({0.85F, 0.2F, 0.25F});
    }

    /// Drawn at `scale` screen pixels to a pixel of the picture, its pivot a fraction of a pixel off the middle.
    engine::Bitmap Shot(const base::Ref<engine::Sprite>& sprite, float scale, bool flip) {
        const engine::Sprite::Shape& shape = sprite->GetShape();
        camera->size = SIDE / 2.0F / (scale * shape.scale * shape.pixelsPerUnit);
        const float pixel = 1 / (scale * shape.scale * shape.pixelsPerUnit);
        renderer->GetNode().SetPosition({0.37F * pixel, 0.21F * pixel, 0});
        renderer->SetSprite(sprite);
        renderer->SetFlip(flip);
        loop.Step();
        return loop.Screenshot();
    }

    engine::Loop loop{{.mode = engine::LoopMode::OffScreen,
                       .size = engine::IVec2(SIDE),
                       .resources = {test::BuiltInResources()},
                       .keepPicture = true}};  // drawn at each step, whose draw calls are counted
    base::Ref<engine::Camera> camera = engine::Node::Create("Camera")->Add<engine::Camera>();
    base::Ref<engine::SpriteRenderer> renderer = engine::Node::Create("Picture")->Add<engine::SpriteRenderer>();
    std::vector<base::Ref<engine::Sprite>> outlined;
};

TEST_F(OutlinedPicture, ShowsEveryPixelThatItsWholeQuadShowsAtEveryScaleThatTheSeaDrawsItAt) {
    ASSERT_GT(outlined.size(), 80U) << "the ships, the ports, the spots and the surf";
    // Larger than the picture, at its size, at the sea's own zoom, on either side of where the first level's and the
    // near outline begin to serve and of where the smallest level begins to be read, and down to where only that level
    // is read.
    constexpr float FIRST = engine::Sprite::FIRST_LEVEL_SCALE;
    constexpr float NEAR = engine::Sprite::NEAR_SCALE;
    constexpr float SCALES[] = {1.3F,          1,    0.75F, FIRST * 1.002F, FIRST * 0.998F, NEAR * 1.002F,
                                NEAR * 0.998F, 0.5F, 0.45F, 0.3F,           0.17F};
    for (const base::Ref<engine::Sprite>& sprite : outlined) {
        engine::Sprite::Shape whole = sprite->GetShape();
        whole.outline.clear();
        whole.nearOutline.clear();
        whole.firstLevelOutline.clear();
        const auto quad = base::Make<engine::Sprite>(sprite->GetTexture(), whole);
        for (const float scale : SCALES) {
            const bool flip = scale == 0.75F || scale == 0.45F;
            const engine::Bitmap before = Shot(quad, scale, flip);
            const engine::Bitmap now = Shot(sprite, scale, flip);
            const engine::Bitmap sea{before.size, std::vector(before.pixels.size(), before.At(0, 0))};
            ASSERT_GT(test::Compare(before, sea).pixels, 20)
                << "nothing drawn of " << sprite->Name() << " at " << scale;
            // The pieces' triangles read the texture a hair's breadth apart from the quad's, which shows at most in
            // a pixel of the edge of the picture, the more where the first level alone is read down to half the
            // picture's size; a piece that leaves out what the filtering reads shows the sea.
            EXPECT_LE(test::Compare(before, now).largest, 4) << sprite->Name() << " at " << scale;
        }
    }
}

TEST_F(OutlinedPicture, IsDrawnOnItsNearerOutlinesOnlyWhereItIsShownAtTheScalesFromWhichTheyServe) {
    // An opaque picture whose near outline holds only its left half and whose first level's its left quarter, so that
    // what is drawn tells the outlines apart.
    constexpr int SIDE_OF_PICTURE = 40;
    const engine::Bitmap white{engine::IVec2(SIDE_OF_PICTURE),
                               std::vector(SIDE_OF_PICTURE * SIDE_OF_PICTURE, engine::Color32{255, 255, 255, 255})};
    const float quarter = SIDE_OF_PICTURE / 4.0F;
    const float half = SIDE_OF_PICTURE / 2.0F;
    const float side = SIDE_OF_PICTURE;
    const auto sprite = base::Make<engine::Sprite>(
        engine::Texture::FromBitmap(white),
        engine::Sprite::Shape{.rect = {0, 0, side, side},
                              .outline = {{{0, 0}, {side, 0}, {side, side}, {0, side}}},
                              .nearOutline = {{{0, 0}, {half, 0}, {half, side}, {0, side}}},
                              .firstLevelOutline = {{{0, 0}, {quarter, 0}, {quarter, side}, {0, side}}}});
    // The plain shader reads as `Sample()` does; the markers' reads the picture at the pixels' own level of detail.
    const base::Ref<engine::Material> plain = nullptr;
    const auto unsharpened = engine::Resources::Load<engine::Material>("Map/Materials/SeaMarker");
    ASSERT_TRUE(unsharpened);
    ASSERT_FALSE(unsharpened->GetShader()->ReadsAtItsCoordinates());
    constexpr float FIRST = engine::Sprite::FIRST_LEVEL_SCALE;
    constexpr float NEAR = engine::Sprite::NEAR_SCALE;
    const struct {
        float scale;
        Vec2 stretch;  // of the picture's axes
        float turn;    // degrees
        bool flip;
        const base::Ref<engine::Material>& material;
        float shown;  // share of the picture
    } CASES[] = {
        {1.3F, {1, 1}, 0, false, plain, 0.25F},
        {0.75F, {1, 1}, 30, true, plain, 0.25F},
        {FIRST * 1.01F, {1, 1}, 0, false, plain, 0.25F},
        {FIRST * 0.99F, {1, 1}, 0, false, plain, 0.5F},
        {1.3F, {1, 1}, 0, false, unsharpened, 0.5F},
        {NEAR * 1.01F, {1, 1}, 0, false, plain, 0.5F},
        {NEAR * 0.99F, {1, 1}, 45, false, plain, 1},
        {0.3F, {1, 1}, 0, true, plain, 1},
        {1, {1, 0.5F}, 0, false, plain, 1},   // squeezed upright below the scale
        {1, {0.5F, 1}, 60, false, plain, 1},  // and across, turned
        {1, {1, 0.7F}, 0, false, plain, 0.5F},
        {0.6F, {1.2F, 1}, 0, false, plain, 0.5F},
    };
    for (const auto& [scale, stretch, turn, flip, material, shown] : CASES) {
        renderer->SetMaterial(material);
        renderer->SetSize(stretch * Vec2(side / 100));
        renderer->GetNode().SetRotation(glm::angleAxis(glm::radians(turn), Vec3(0, 0, 1)));
        const engine::Bitmap shot = Shot(sprite, scale, flip);
        renderer->GetNode().SetRotation({});
        const engine::Bitmap sea{shot.size, std::vector(shot.pixels.size(), shot.At(0, 0))};
        const float whole = scale * scale * stretch.x * stretch.y * side * side;
        EXPECT_NEAR(float(test::Compare(shot, sea).pixels) / whole, shown, 0.1F) << scale << " turned " << turn;
    }
}

TEST_F(OutlinedPicture, ShownLargeEnoughToReadItsFirstLevelAloneIsDrawnInACallApartFromItsPageShownSmaller) {
    // Two ships of one page with the ships' material, as the sea's layers draw them; one of them shown at half the
    // other's size, which reads a smaller level too.
    ASSERT_FALSE(outlined.empty());
    const base::Ref<engine::Sprite>& ship = outlined.front();
    const engine::Sprite::Shape& shape = ship->GetShape();
    const base::Ref<engine::SpriteRenderer> other = engine::Node::Create("Other")->Add<engine::SpriteRenderer>();
    other->SetMaterial(renderer->GetMaterial());
    other->SetColor({0.2F, 0.4F, 0.85F});
    other->SetSprite(ship);
    constexpr float SCALE = 0.8F;
    other->GetNode().SetPosition({SIDE / 4.0F / (SCALE * shape.scale * shape.pixelsPerUnit), 0, 0});
    const auto calls = [&](float otherScale) {
        other->SetSize(ship->Size() / shape.pixelsPerUnit * (otherScale / SCALE));
        static_cast<void>(Shot(ship, SCALE, false));
        return loop.LastDrawn().drawCalls;
    };
    const int apart = calls(SCALE / 2);
    EXPECT_EQ(calls(SCALE), apart - 1) << "both read their first level alone";
    EXPECT_EQ(calls(engine::Sprite::FIRST_LEVEL_SCALE * 0.99F), apart);
}

TEST_F(OutlinedPicture, LeavesOutMuchOfTheBoxOfAShipSeenFromTheSide) {
    const auto area = [](const std::vector<Vec2>& piece) {
        float twice = 0;
        for (size_t corner = 0; corner < piece.size(); ++corner) {
            const Vec2 a = piece[corner];
            const Vec2 b = piece[(corner + 1) % piece.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    };
    float boxes = 0;
    float pieces = 0;
    for (const base::Ref<engine::Sprite>& sprite : outlined) {
        if (sprite->Name().ends_with("_4")) {  // broadside
            boxes += sprite->GetShape().rect.width * sprite->GetShape().rect.height;
            for (const std::vector<Vec2>& piece : sprite->GetShape().outline) {
                pieces += area(piece);
            }
        }
    }
    ASSERT_GT(boxes, 0);
    EXPECT_LT(pieces / boxes, 0.75F);
}

}  // namespace
}  // namespace tidecrown
