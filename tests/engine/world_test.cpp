/*
 * Draws small scenes in known colours and checks the resulting pixels, draw calls and bytes sent,
 * beside a few checks of rotations and rays. The helpers build a camera, sprites and overlay
 * rectangles; a test puts them into a Loop made beforehand, then asks that loop for a picture or
 * for its statistics. Colours are mostly compared through the Shows matcher, which forgives
 * rounding. In the fixtures one unit is one pixel and y runs upwards in world and screenshot
 * alike, so an expected pixel follows from a sprite's centre and size.
 */
#include "engine/engine_fixture.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/world/box_collider.h"

namespace engine {
namespace {

using test::IsNear;

constexpr Color RED{1, 0, 0};
constexpr Color GREEN{0, 1, 0};
constexpr Color BLUE{0, 0, 1};

// The size is half the height of the view in world units: 30 shows 60 units from bottom to top.
base::Ref<Camera> AddCamera(Vec3 euler, float size) {
    const auto node = Node::Create("Camera");
    node->SetLocalEuler(euler);
    // The rotation has to be set before Forward is read. Backing off along it keeps the world
    // origin in the middle of the view whatever the angle; with no rotation the camera stands at z
    // -500, so a smaller z is nearer to it.
    node->SetPosition(-node->Forward() * 500.0F);
    const auto camera = node->Add<Camera>();
    camera->size = size;
    return camera;
}

// The default texel has to act as white, since tests tint this sprite and expect the bare tint on
// the screen.
base::Ref<Sprite> MakeSprite(const Bitmap& bitmap = {{1, 1}, {Color32{}}}) {
    return base::Make<Sprite>(Texture::FromBitmap(bitmap));
}

// The position is the sprite's centre and the size its full width and height. Tests that need
// another shape pass 0 and call SetSize on the returned renderer.
base::Ref<SpriteRenderer> AddSprite(const base::Ref<Sprite>& sprite, Vec3 position, float size, Color color = {}) {
    const auto renderer = Node::Create()->Add<SpriteRenderer>();
    renderer->GetNode().SetPosition(position);
    renderer->SetSprite(sprite);
    renderer->SetSize(Vec2(size));
    renderer->SetColor(color);
    return renderer;
}

void AddRect(DrawList& list, Rect rect, Color color, bool asMask = false, Texture* texture = nullptr) {
    // The corners go round the edge, not row by row; another order would make the quad cross
    // itself.
    const std::array<Vertex, 4> corners{
        {{{rect.Min(), 0}}, {{rect.x, rect.Max().y, 0}}, {{rect.Max(), 0}}, {{rect.Max().x, rect.y, 0}}}};
    const Drawing drawing{.vertices = corners, .texture = texture, .tint = color};
    // A mask stays in force for later drawings until the caller pops it.
    asMask ? list.PushMask(drawing) : list.Add(drawing);
}

// The differences of the three channels are added up and may reach 4 together; alpha is not
// compared. That absorbs rounding, such as 0.5 becoming 127 or 128, yet tells neighbouring test
// colours apart.
MATCHER_P(Shows, color, "") {
    const Color32 wanted = Color(color).ToBytes();
    *result_listener << fmt::format("which is {}, {}, {}", arg.r, arg.g, arg.b);
    return std::abs(arg.r - wanted.r) + std::abs(arg.g - wanted.g) + std::abs(arg.b - wanted.b) <= 4;
}

TEST(Space, AnglesAreLeftHandedAndSurviveARoundTrip) {
    // By hand: x is sin(-135°)·cos(30°) = -0.6124, y is -sin(30°) = -0.5, and z is
    // cos(-135°)·cos(30°) = -0.6124. A positive first angle therefore looks down.
    EXPECT_THAT(FromEuler({30, -135, 0}) * FORWARD, IsNear(Vec3(-0.6124F, -0.5F, -0.6124F)));
    // Angles come back between 0 and 360, so 350 must not return as -10. At a pitch of 90 yaw and
    // roll turn about the same axis, and the whole turn has to come back as yaw.
    for (const Vec3 angles : {Vec3(30, 225, 0), Vec3(350, 10, 200), Vec3(90, 40, 0)}) {
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles));
    }
    EXPECT_THAT(LookRotation(UP, RIGHT) * UP, IsNear(RIGHT));
    // Looking straight down is the awkward case, as the view direction runs along the vertical.
    EXPECT_THAT(LookRotation(-UP) * FORWARD, IsNear(-UP));
}

TEST(Camera, ARayThroughAPointsPixelHitsTheNearestCollider) {
    Loop loop;
    const auto camera = AddCamera({30, -135, 0}, 20);
    const Vec3 spot(3, 0, -4);
    const auto addBox = [&](float behind) {
        const auto node = Node::Create();
        node->SetPosition(spot + camera->GetNode().Forward() * behind);
        // Turned like the camera, the box shows it a flat face, which lets the hit point be worked
        // out exactly.
        node->SetRotation(camera->GetNode().Rotation());
        node->SetLocalScale(Vec3(4));
        return node->Add<BoxCollider>();
    };
    const auto far = addBox(10);
    const auto near = addBox(0);
    const Ray ray = camera->ScreenRay(camera->WorldToScreen(spot));

    EXPECT_THAT(ray.PointAt(ray.HitPlane(Vec3(0), UP).value()), IsNear(spot));
    // The box is 4 deep around the spot, so its front face lies 2 before it.
    EXPECT_THAT(CastRay(ray).value().point, IsNear(spot - ray.direction * 2.0F));
    near->SetEnabled(false);
    EXPECT_EQ(CastRay(ray).value().collider, far);
    // The camera stands 500 units back, so a reach of 100 ends long before the box.
    EXPECT_FALSE(CastRay(ray, 100));
    // The corner of the view is at least 20 units from its middle, well past boxes 4 wide whose
    // spot is 5 from the origin.
    EXPECT_FALSE(CastRay(camera->ViewportRay({0, 0})));

    camera->GetNode().SetPosition(camera->GetNode().Position() + RIGHT);
    loop.Step(0.5);
    // One unit in a step of half a second makes 2 units a second.
    EXPECT_THAT(camera->Velocity(), IsNear(Vec3(2, 0, 0)));
}

TEST(Batching, OnlyOverlappingMaterialsCostDrawCalls) {
    Loop loop;
    const auto camera = AddCamera({30, -135, 0}, 100);
    const auto sprite = MakeSprite();
    const auto place = [&](int kind, Vec2 inView) {
        // Casting onto the ground plane spreads the sprites evenly over the view although the
        // camera looks down at a slant.
        const Ray ray = camera->ViewportRay(inView);
        const auto renderer = AddSprite(sprite, ray.PointAt(ray.HitPlane(Vec3(0), UP).value()), 4);
        renderer->SetFaceCamera(true);
        renderer->OwnMaterial()->SetBlend(static_cast<Blend>(kind));
        // A tint of its own for each sprite shows that differing values alone don't split a draw
        // call.
        renderer->OwnMaterial()->SetColor("_Color", {inView.x, inView.y, 1});
    };

    for (int index = 0; index < 100; ++index) {
        // Each sprite takes the middle of a cell in a ten by ten grid: index 37 lands at (0.75,
        // 0.35). Cells are 20 units high and sprites 4, so none overlap and they may be regrouped
        // by blend.
        place(index % 3, (Vec2(index % 10, index / 10) + 0.5F) / 10.0F);
        // Far outside the view; if it weren't culled, the vertex count below would double.
        AddSprite(sprite, {5000, 0, index}, 4);
    }
    EXPECT_EQ(loop.MeasureDrawing().vertices, 100 * 4) << "nothing out of view";
    EXPECT_EQ(loop.MeasureDrawing().drawCalls, 3) << "one for each blend, whatever the tints";

    for (int index = 0; index < 6; ++index) {
        // Steps of 0.001 in a view 200 units high are 0.2 units, so these sprites of size 4
        // overlap. Their blends alternate 0, 1, 2, 0, 1, 2, and grouping equal ones would change
        // the picture.
        place(index % 3, {0.5F, 0.5F - 0.001F * static_cast<float>(index)});
    }
    EXPECT_GE(loop.MeasureDrawing().drawCalls, 6) << "a heap is drawn in its order";
}

TEST(Batching, ACrowdOfMixedTexturesAndTintsTakesFewDrawCalls) {
    Loop loop;
    const auto camera = AddCamera({30, -135, 0}, 100);
    const std::array sprites{MakeSprite(), MakeSprite(), MakeSprite()};
    std::uint32_t chance = 1;
    // A fixed seed gives the same crowd on each run. The 32-bit state wraps by design, and its
    // upper half is used because the low bits of such a generator repeat quickly. The result is at
    // least 0 and below 1; the first is 15496 / 65536, about 0.236.
    const auto next = [&] { return float((chance = chance * 1'664'525 + 1'013'904'223) >> 16) / 65536; };
    for (int index = 0; index < 2300; ++index) {
        const Ray ray = camera->ViewportRay({next(), next()});
        const auto renderer = AddSprite(sprites[index % 3], ray.PointAt(ray.HitPlane(Vec3(0), UP).value()), 4);
        renderer->SetFaceCamera(true);
        renderer->OwnMaterial()->SetColor("_Color", {next(), 1, 1});
        AddSprite(sprites[0], {5000, 0, index}, 4);
    }
    const DrawStats stats = loop.MeasureDrawing();
    EXPECT_EQ(stats.vertices, 2300 * 4);
    // A bound, not an exact count, as the number depends on which sprites happen to overlap.
    EXPECT_LE(stats.drawCalls, 60);
}

TEST(Batching, ALargeDrawingKeepsACallToItsOwnTextureInItsPlace) {
    Loop loop({.mode = LoopMode::OffScreen, .size = IVec2(200, 200)});
    const std::array colors{RED, GREEN, BLUE};
    std::vector<base::Ref<Texture>> textures;
    for (const Color color : colors) {
        textures.push_back(Texture::FromBitmap({{1, 1}, {color.ToBytes()}}));
    }
    const auto [red, green, blue] = std::array{textures[0].Get(), textures[1].Get(), textures[2].Get()};
    // The handler captures by reference and runs inside MeasureDrawing and Screenshot, so the
    // textures and pointers must still be alive then.
    Loop::Events().OnDrawOverlay.Add([&](DrawList& list) {
        AddRect(list, {0, 0, 10, 10}, Color::WHITE, false, red);
        AddRect(list, {20, 0, 10, 10}, Color::WHITE, false, blue);
        // Covers the whole screen, and so must hide the two before it and stay under those after
        // it. Merging the red or blue ones across it would show in the picture.
        AddRect(list, {0, 0, 200, 200}, Color::WHITE, false, green);
        AddRect(list, {50, 50, 10, 10}, Color::WHITE, false, green);
        AddRect(list, {80, 80, 10, 10}, Color::WHITE, false, red);
        AddRect(list, {100, 100, 10, 10}, Color::WHITE, false, blue);
    });
    // The small ones beneath share a call, the large one takes a call with the small one of its texture, and the
    // small ones above share a third.
    EXPECT_EQ(loop.MeasureDrawing().drawCalls, 3);
    const Bitmap shot = loop.Screenshot();
    // The first two points lie on the covered small ones, the last two on those drawn above.
    for (const auto& [x, y, color] : {std::tuple(5, 5, GREEN), {25, 5, GREEN}, {85, 85, RED}, {105, 105, BLUE}}) {
        EXPECT_THAT(shot.At(x, y), Shows(color)) << x;
    }
}

TEST(Batching, EachOfEightTexturesInOneCallShowsInItsOwnDrawingsEvenWhereTheyTouch) {
    Loop loop({.mode = LoopMode::OffScreen, .size = IVec2(48, 64)});
    const std::array<Color, DrawList::TEXTURES_IN_A_BATCH> colors{
        RED, GREEN, BLUE, Color{1, 1, 0}, Color{0, 1, 1}, Color{1, 0, 1}, Color::WHITE, Color{0.5F, 0.5F, 0.5F}};
    std::vector<base::Ref<Texture>> textures;
    for (const Color color : colors) {
        textures.push_back(Texture::FromBitmap({{1, 1}, {color.ToBytes()}}));
    }
    // Three pixels wide, so that drawings of other textures share the rasteriser's blocks of pixels; the second row
    // takes the textures in the other order.
    Loop::Events().OnDrawOverlay.Add([&](DrawList& list) {
        for (size_t index = 0; index < textures.size(); ++index) {
            const auto x = static_cast<float>(3 * index);
            AddRect(list, {x, 0, 3, 3}, Color::WHITE, false, textures[index].Get());
            // Index 2 covers x 6 to 8: blue in the first row, and texture 5, magenta, in the
            // second.
            AddRect(list, {x, 3, 3, 3}, Color::WHITE, false, textures[textures.size() - 1 - index].Get());
        }
    });
    // Sixteen rectangles with eight textures just fill one batch.
    EXPECT_EQ(loop.MeasureDrawing().drawCalls, 1);
    const Bitmap shot = loop.Screenshot();
    for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
        for (int x = 3 * index; x < 3 * index + 3; ++x) {
            EXPECT_THAT(shot.At(x, 1), Shows(colors.at(index))) << x;
            EXPECT_THAT(shot.At(x, 4), Shows(colors.at(colors.size() - 1 - index))) << x;
        }
    }
}

TEST(Loop, ASecondOffScreenLoopDrawsToo) {
    // The first loop is destroyed at the end of its pass, so the second has to set up drawing
    // afresh. The view is 2 units high and 1 wide, and the sprite of size 4 fills it.
    for (const Color color : {RED, GREEN}) {
        Loop loop({.mode = LoopMode::OffScreen, .size = IVec2(4, 8)});
        AddCamera(Vec3(0), 1);
        AddSprite(MakeSprite(), Vec3(0), 4, color);
        EXPECT_THAT(loop.Screenshot().At(1, 1), Shows(color));
    }
}

/// One world unit is one pixel, and the origin is at pixel (20, 30).
class Pixels : public testing::Test {
protected:
    // Declared before the camera because members are built in this order, and the camera's node
    // needs the loop.
    Loop loop{{.mode = LoopMode::OffScreen, .size = IVec2(40, 60)}};
    base::Ref<Camera> camera = AddCamera(Vec3(0), 30);
};

TEST_F(Pixels, SpritesAreUprightAndCoverOneAnotherByOrderThenDepth) {
    camera->background = BLUE;
    // The first row of a bitmap is its top: the sprite covers rows 42 to 57, red in the upper half
    // and green in the lower.
    const auto flag = MakeSprite({{1, 2}, {RED.ToBytes(), GREEN.ToBytes()}});
    AddSprite(flag, {-10, 20, 0}, 16);
    // The far and the near one share a material, and must not be drawn together around the middle one.
    const auto plain = MakeSprite();
    AddSprite(plain, {0, 0, 1}, 4, RED);
    const auto shader =
        base::Make<Shader>("Green.glsl", "vec4 Shade() { return texture(_MainTex, v_uv) * vec4(0, 1, 0, 1); }");
    AddSprite(plain, {0, 0, 2}, 8)->SetMaterial(base::Make<Material>(shader));
    AddSprite(plain, {0, 0, 3}, 12);
    // Nearest of all, yet its lower order puts it behind the others: order is compared before
    // depth.
    AddSprite(plain, {0, 0, 0}, 20, Color::BLACK)->SetOrder(-1);
    // Alpha 128 mixes about half red with half of the blue background; the additive one beside it
    // keeps the blue whole, giving magenta.
    AddSprite(MakeSprite({{1, 1}, {{255, 0, 0, 128}}}), {0, -20, 0}, 8);
    AddSprite(plain, {10, -20, 0}, 8, RED)->OwnMaterial()->SetBlend(Blend::Additive);

    // The trip through PNG checks writing and reading as well, including which way up the rows
    // are.
    const Bitmap shot = Bitmap::FromPng(loop.Screenshot().ToPng(), "shot");
    EXPECT_THAT(shot.At(10, 56), Shows(RED));
    EXPECT_THAT(shot.At(10, 43), Shows(GREEN));
    // Going right from the centre, the squares end at x 22, 24, 26 and 30, so each point falls on
    // the next one out and the last on the background.
    for (const auto& [x, color] :
         {std::pair(20, RED), {23, GREEN}, {25, Color::WHITE}, {28, Color::BLACK}, {35, BLUE}}) {
        EXPECT_THAT(shot.At(x, 30), Shows(color)) << x;
    }
    EXPECT_THAT(shot.At(20, 10), Shows(Color{0.5F, 0, 0.5F}));
    EXPECT_THAT(shot.At(30, 10), Shows(Color{1, 0, 1}));
}

TEST_F(Pixels, TheOrderFollowsWhatMovesAndWhatComesAndGoesFromFrameToFrame) {
    const auto plain = MakeSprite();
    const auto red = AddSprite(plain, {0, 0, 1}, 8, RED);
    const auto green = AddSprite(plain, {0, 0, 2}, 8, GREEN);
    base::Ref<SpriteRenderer> blue;
    // Each call draws a new frame, so an order kept from the frame before would show here.
    const auto shown = [&] { return Bitmap::FromPng(loop.Screenshot().ToPng(), "shot").At(20, 30); };
    EXPECT_THAT(shown(), Shows(RED));
    red->GetNode().SetPosition({0, 0, 3});
    EXPECT_THAT(shown(), Shows(GREEN)) << "the near one moved behind";
    // Between the green one at 2 and the red one at 3, so it surfaces once the green one is gone.
    blue = AddSprite(plain, {0, 0, 2.5F}, 8, BLUE);
    EXPECT_THAT(shown(), Shows(GREEN)) << "a new one behind";
    green->GetNode().SetActive(false);
    EXPECT_THAT(shown(), Shows(BLUE)) << "the front one gone";
    green->GetNode().SetActive(true);
    red->GetNode().SetPosition({0, 0, 0});
    EXPECT_THAT(shown(), Shows(RED)) << "one enabled again, and the back one brought to the front";
}

TEST_F(Pixels, EachOfManyTexturesKeepsItsOwnPicture) {
    const auto shade = [](int index) { return Color{float(index) / 10, 1, 0}; };
    for (int index = 0; index < 10; ++index) {
        // The sprites stand side by side and fill the width: index 3 is centred on x -6, covers
        // pixels 12 to 15 and is read at 14.
        AddSprite(MakeSprite({{1, 1}, {shade(index).ToBytes()}}), {index * 4 - 18, 0, 0}, 4);
    }
    const Bitmap shot = loop.Screenshot();
    for (int index = 0; index < 10; ++index) {
        EXPECT_THAT(shot.At(index * 4 + 2, 30), Shows(shade(index)));
    }
    // Ten textures at eight a batch need two calls.
    EXPECT_EQ(loop.MeasureDrawing().drawCalls, 2);
}

TEST_F(Pixels, MasksNestAndClipsCut) {
    Loop::Events().OnDrawOverlay.Add([](DrawList& list) {
        const Rect all{0, 0, 40, 60};
        AddRect(list, {0, 0, 20, 20}, {}, true);
        AddRect(list, all, RED);
        // Nested in the first mask, it leaves just their overlap, x 10 to 19. Pixel (25, 5) is
        // inside this mask but outside the first, and stays black.
        AddRect(list, {10, 0, 20, 20}, {}, true);
        AddRect(list, all, GREEN);
        list.PopMask();
        list.PopMask();
        // Would show nothing if either earlier mask were still in force, as it lies outside both.
        AddRect(list, {0, 30, 5, 5}, {}, true);
        AddRect(list, all, Color::WHITE);
        list.PopMask();
        list.PushClip({0, 50, 10, 10});
        AddRect(list, all, BLUE);
        list.PopClip();
    });
    const Bitmap shot = loop.Screenshot();
    EXPECT_THAT(shot.At(5, 5), Shows(RED));
    EXPECT_THAT(shot.At(15, 5), Shows(GREEN));
    EXPECT_THAT(shot.At(25, 5), Shows(Color::BLACK));
    EXPECT_THAT(shot.At(2, 32), Shows(Color::WHITE));
    EXPECT_THAT(shot.At(5, 55), Shows(BLUE));
    EXPECT_THAT(shot.At(15, 55), Shows(Color::BLACK));
}

TEST_F(Pixels, AShaderSeesKeywordsOwnValuesAndGlobalOnes) {
    // Place moves each corner 1000 units down, which brings sprites set at y 1000 to the middle
    // row. They must be drawn although their nodes lie outside the view.
    test::MountFiles({{"Shaders/Sea.glsl", R"(
uniform float _Red;
uniform float _Greens[2];
vec4 Shade() {
#ifdef DEEP
    return vec4(_Red, _Greens[1], 1.0, 1.0);
#else
    return vec4(_Red, _Greens[1], 0.0, 1.0);
#endif
}
#vertex
void Place(inout vec3 world, inout vec2 uv) { world -= _CameraUp * 1000.0; })"},
                      {"Sea.material.json", R"({"shader": "Sea", "values": {"_Red": 1}})"}});
    // The material's own _Red of 1 has to win over this one, while _Greens, which it doesn't set,
    // comes from here.
    ShaderValues::Global().SetFloat("_Red", 0.2F);
    ShaderValues::Global().SetFloats("_Greens", std::array{0.0F, 0.6F});
    const auto sea = Resources::Load<Material>("Sea");
    const auto deep = sea->Copy();
    // Set on the copy; the blue of 0 expected from the first sprite shows that the original is
    // untouched.
    deep->EnableKeyword("DEEP");
    const auto plain = MakeSprite();
    AddSprite(plain, {-10, 1000, 0}, 8)->SetMaterial(sea);
    AddSprite(plain, {10, 1000, 0}, 8)->SetMaterial(deep);

    const Bitmap shot = loop.Screenshot();
    EXPECT_THAT(shot.At(10, 30), Shows(Color{1, 0.6F, 0}));
    EXPECT_THAT(shot.At(30, 30), Shows(Color{1, 0.6F, 1}));
}

TEST_F(Pixels, ASnapshotAndLateGlyphsAreDrawnAsTextures) {
    const auto mark = AddSprite(MakeSprite(), {0, 20, 0}, 10, RED);
    const auto snapshot = Texture::Target({40, 60});
    loop.DrawInto(*snapshot);
    // With the sprite gone, red can reach the final picture just through the snapshot.
    mark->GetNode().Destroy();
    AddSprite(base::Make<Sprite>(snapshot), Vec3(0), 0)->SetSize({40, 60});
    const auto glyphs = Texture::Coverage({3, 3});
    // The half units line the three texels up with pixels 19 to 21 and rows 9 to 11, so the middle
    // texel is pixel (20, 10). The depth of -1 puts it before the snapshot.
    AddSprite(base::Make<Sprite>(glyphs), {0.5F, -19.5F, -1}, 3, GREEN);
    // Drawing the blank glyphs first makes the write below a change to a texture already in use.
    EXPECT_THAT(loop.Screenshot().At(20, 10), Shows(Color::BLACK));

    glyphs->Write({1, 1}, {1, 1}, std::array<std::uint8_t, 1>{255});
    const Bitmap shot = loop.Screenshot();
    EXPECT_THAT(shot.At(20, 50), Shows(RED));
    EXPECT_THAT(shot.At(20, 10), Shows(GREEN));
}

void Fill(Texture& page, IVec2 corner, IVec2 size, Color color) {
    // Widened before multiplying, so the product is not computed in int. A single colour makes the
    // row order irrelevant.
    const std::vector<Color32> pixels(static_cast<size_t>(size.x) * size.y, color.ToBytes());
    page.Write(corner, size, {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});
}

TEST_F(Pixels, BlocksWrittenAllOverAPaintedPageReachTheScreenAndLeaveTheRestAsItWas) {
    const auto page = Texture::Painted({40, 60});
    const auto fill = [&](IVec2 corner, IVec2 size, Color color) { Fill(*page, corner, size, color); };
    fill({0, 0}, {40, 60}, RED);
    AddSprite(base::Make<Sprite>(page), Vec3(0), 0)->SetSize({40, 60});
    // Brings the whole red page to the screen first, so the green blocks that follow are partial
    // updates.
    EXPECT_THAT(loop.Screenshot().At(20, 30), Shows(RED));

    // Far apart, and more of them than the page keeps apart between two frames.
    std::vector<IVec2> corners;
    for (int block = 0; block < 20; ++block) {
        // Four columns and five rows: block 7 starts at (31, 13).
        corners.emplace_back(block % 4 * 10 + 1, block / 4 * 12 + 1);
        fill(corners.back(), {3, 3}, GREEN);
    }
    const Bitmap shot = loop.Screenshot();
    for (const IVec2 corner : corners) {
        // Aims at the middle row of the block: for a corner at y 13 that is page row 14, or row 45
        // from below. Six to the right of the corner is past the block and short of the next.
        const int row = 60 - 2 - corner.y;  // the page's rows run downwards, the sprite's upwards
        EXPECT_THAT(shot.At(corner.x + 1, row), Shows(GREEN)) << corner.x << ", " << corner.y;
        EXPECT_THAT(shot.At(corner.x + 6, row), Shows(RED)) << corner.x << ", " << corner.y;
    }
}

/// The same, each frame drawn as in a window.
class KeptPixels : public testing::Test {
protected:
    Loop loop{{.mode = LoopMode::OffScreen, .size = IVec2(40, 60), .keepPicture = true}};
    base::Ref<Camera> camera = AddCamera(Vec3(0), 30);
};

TEST_F(KeptPixels, ANewPageGoesToTheDeviceAsWhatWasWrittenOnItAndIsClearElsewhere) {
    camera->background = BLUE;
    const auto page = Texture::Painted({1024, 256});
    const auto fill = [&](IVec2 corner, IVec2 size, Color color) { Fill(*page, corner, size, color); };
    fill({0, 0}, {40, 30}, RED);
    fill({1014, 246}, {10, 10}, GREEN);
    const auto show = [&](Rect rect) {
        // Shows a piece of the page at one page pixel for each screen pixel.
        const auto sprite = base::Make<Sprite>(page, Sprite::Shape{.rect = rect});
        const auto renderer = AddSprite(sprite, Vec3(0), 0);
        renderer->SetSize({40, 60});
        return renderer;
    };
    const auto start = show({0, 0, 40, 60});
    loop.Step(Loop::SIMULATED_FRAME);
    // 1,300 pixels, where the whole page has 262,144.
    EXPECT_EQ(loop.LastDrawn().writtenBytes, (40 * 30 + 10 * 10) * sizeof(Color32)) << "only what was written";
    // The page's rows run downwards, the sprite's upwards.
    Bitmap shot = loop.ShownPicture();
    EXPECT_THAT(shot.At(20, 59 - 10), Shows(RED));
    EXPECT_THAT(shot.At(20, 59 - 45), Shows(BLUE));

    start->GetNode().Destroy();
    // The far corner of the page: the green block at (1014, 246) appears from x 30 and row 50 of
    // this piece.
    show({984, 196, 40, 60});
    loop.Step(Loop::SIMULATED_FRAME);
    // Both blocks went up with the first frame, though green was not in sight then, so nothing is
    // left to send.
    EXPECT_EQ(loop.LastDrawn().writtenBytes, 0);
    shot = loop.ShownPicture();
    EXPECT_THAT(shot.At(35, 59 - 55), Shows(GREEN));
    EXPECT_THAT(shot.At(20, 59 - 55), Shows(BLUE));
    EXPECT_THAT(shot.At(35, 59 - 20), Shows(BLUE));
}

TEST_F(Pixels, AnAtlasInSixteenBitsShowsEachColourInFiveBitsAndEachPixelOpaqueOrClear) {
    camera->background = BLUE;
    // Grey, and a red half opaque.
    const std::string png = Bitmap{{2, 1}, {{100, 100, 100, 255}, {255, 0, 128, 128}}}.ToPng();
    const auto atlas = [](const char* texture, bool sixteenBits) {
        // Doubled braces are how fmt prints a single one, and a bool prints as true or false,
        // which JSON accepts.
        return fmt::format(R"({{"texture": "{}", "sixteenBits": {}, "sprites": {{"{}": {{"rect": [0, 0, 2, 1]}}}}}})",
                           texture, sixteenBits, texture);
    };
    test::MountFiles({{"short.atlas.json", atlas("Short", true)},
                      {"Short.png", png},
                      {"whole.atlas.json", atlas("Whole", false)},
                      {"Whole.png", png}});
    AddSprite(Resources::Load<Sprite>("Short"), {0, 15, 0}, 20);
    AddSprite(Resources::Load<Sprite>("Whole"), {0, -15, 0}, 20);
    const Bitmap shot = loop.Screenshot();
    // Compared exactly, since the tolerance of Shows would let 99 pass for 100.
    const auto bytes = [](Color32 pixel) { return std::vector<int>{pixel.r, pixel.g, pixel.b}; };
    // A colour's five bits are 12 and 16 of 31; the red, opaque now, hides the blue.
    EXPECT_EQ(bytes(shot.At(11, 45)), std::vector<int>({99, 99, 99}));
    EXPECT_EQ(bytes(shot.At(29, 45)), std::vector<int>({255, 0, 132}));
    EXPECT_EQ(bytes(shot.At(11, 15)), std::vector<int>({100, 100, 100}));
    // Kept in full, the half opaque pixel mixes with the background: blue is 128·128/255 +
    // 255·127/255, about 191.
    EXPECT_EQ(bytes(shot.At(29, 15)), std::vector<int>({128, 0, 191}));
}

/// A PNG of grey pixels, top row first, its rows stored as they are; with a grey that stands for clear if `clear` is
/// given.
std::string GreyPng(IVec2 size, const std::vector<std::uint8_t>& greys, std::optional<std::uint8_t> clear = {}) {
    // PNG stores its numbers with the highest byte first.
    const auto word = [](size_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&](const std::string& kind, const std::string& content) {
        // The checksum covers the kind and the content but not the length. The subtraction below
        // yields all ones if the lowest bit is set and zero if not, which applies the polynomial
        // without a branch.
        std::uint32_t crc = 0xFFFFFFFF;
        for (const char byte : kind + content) {
            crc ^= static_cast<std::uint8_t>(byte);
            for (int bit = 0; bit < 8; ++bit) {
                crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
            }
        }
        return word(content.size()) + kind + content + word(~crc);
    };
    std::string rows;
    for (int y = 0; y < size.y; ++y) {
        // Each row starts with its filter type; 0 leaves the bytes as they are.
        rows += '\0';
        rows.append(greys.begin() + y * size.x, greys.begin() + (y + 1) * size.x);
    }
    // The zlib stream ends with this checksum over the unpacked rows, filter bytes included.
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : rows) {
        low = (low + static_cast<std::uint8_t>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    // A stored block gives its length in 16 bits, low byte first, followed by the complement, so
    // the rows must stay below 65,536 bytes. A picture of 4 by 2 has 10: 0A 00 F5 FF.
    const auto length = static_cast<std::uint16_t>(rows.size());
    const std::string stored = std::string("\x78\x01\x01", 3) + char(length) + char(length >> 8) + char(~length) +
                               char(~length >> 8) + rows + word(high << 16 | low);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    const std::string header = word(size.x) + word(size.y) + std::string("\x08\0\0\0\0", 5);
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) +
           (clear ? chunk("tRNS", std::string("\0", 1) + char(*clear)) : std::string()) + chunk("IDAT", stored) +
           chunk("IEND", "");
}

TEST_F(Pixels, AGreyPictureInOneChannelIsDrawnAsItsPictureInColourIsAndItsClearGreyStaysClear) {
    camera->background = BLUE;
    const std::vector<std::uint8_t> greys{0, 60, 200, 255, 30, 90, 120, 250};
    Bitmap twin{{4, 2}, {}};
    for (const std::uint8_t grey : greys) {
        twin.pixels.push_back({grey, grey, grey, 255});
    }
    test::MountFiles(
        {{"Grey.png", GreyPng({4, 2}, greys)}, {"Twin.png", twin.ToPng()}, {"Clear.png", GreyPng({4, 2}, greys, 0)}});
    // Drawn larger than their pixels, so that what lies between them is mixed by the filtering.
    AddSprite(base::Make<Sprite>(Resources::Load<Texture>("Grey")), {0.3F, 20.4F, 0}, 12);
    AddSprite(base::Make<Sprite>(Resources::Load<Texture>("Twin")), {0.3F, 0.4F, 0}, 12);
    AddSprite(base::Make<Sprite>(Resources::Load<Texture>("Clear")), {0.3F, -19.6F, 0}, 12);
    const Bitmap shot = loop.Screenshot();
    for (int x = 12; x < 28; ++x) {
        for (int y = 22; y < 38; ++y) {
            // Stops at the first difference instead of reporting up to 256.
            ASSERT_EQ(shot.At(x, y + 20), shot.At(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(shot.At(25, 34), Color32(255, 255, 255, 255)) << "a grey of 255 is white";
    // Top left pixel, whose grey of 0 was named as clear.
    EXPECT_THAT(shot.At(14, 14), Shows(BLUE)) << "the clear grey";
    EXPECT_EQ(shot.At(25, 4), Color32(250, 250, 250, 255)) << "a grey that is not clear";
}

TEST_F(Pixels, ABrokenShaderOrPictureIsReportedOnceAndTheRestIsDrawn) {
    test::ExpectLoggedError("Broken.glsl");
    test::ExpectLoggedError("Torn.png");
    const auto shader = base::Make<Shader>("Broken.glsl", "vec4 Shade() { return nonsense; }");
    AddSprite(MakeSprite(), {0, 20, 0}, 8)->SetMaterial(base::Make<Material>(shader));
    // Cut after the signature and header, which take 33 bytes, so the file begins well and breaks
    // off later.
    AddSprite(base::Make<Sprite>(Texture::FromPng(test::PlainPng({8, 8}).substr(0, 45), "Torn.png")), {0, -20, 0}, 8);
    AddSprite(MakeSprite(), Vec3(0), 8, RED);
    EXPECT_THAT(loop.Screenshot().At(20, 30), Shows(RED));

    Screen::Resize({1, 1});
    EXPECT_EQ(loop.Screenshot().size, IVec2(1));
    // Two pictures were drawn, yet each fault is logged once, not once a frame.
    EXPECT_EQ(test::Logged(base::LogType::Exception).size(), 2);
}

}  // namespace
}  // namespace engine
