#include <utility>

#include "../canvas/canvas_fixture.h"
#include "../engine_fixture.h"
#include "base/clock.h"
#include "base/files.h"
#include "engine/render/camera.h"
#include "engine/render/damage.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/program.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/internals.h"
#include "engine/scene/scene_changes.h"
#include "engine/text/world_text.h"

namespace engine {
namespace {

LoopOptions Kept() {
    LoopOptions options = WithFonts(LoopMode::OffScreen, {600, 800});
    options.keepPicture = true;
    return options;
}

/// A world camera over a few sprites, under a screen canvas, each frame drawn only where it changed.
class RedrawTest : public CanvasTest {
protected:
    RedrawTest() : CanvasTest(Kept()) {
        camera->size = 4;
        camera->background = {0.1F, 0.3F, 0.5F, 1};
        camera->GetNode().SetPosition({0, 0, -10});
    }

    /// Two squares ten pixels a side, far apart: a red one low on the left and a blue one high on the right.
    std::pair<base::Ref<SpriteRenderer>, base::Ref<SpriteRenderer>> SmallSquaresFarApart() {
        const base::Ref<SpriteRenderer> low = Square({-2, -3}, {255, 0, 0, 255});
        const base::Ref<SpriteRenderer> high = Square({2, 3}, {0, 0, 255, 255});
        low->GetNode().SetLocalScale(Vec3(0.1F));
        high->GetNode().SetLocalScale(Vec3(0.1F));
        return {low, high};
    }

    /// A square of one world unit.
    base::Ref<SpriteRenderer> Square(Vec2 at, Color32 color, int order = 0) {
        const base::Ref<Node> node = Node::Create("Square");
        node->SetPosition({at, 0});
        const base::Ref<SpriteRenderer> square = node->Add<SpriteRenderer>();
        square->SetSprite(base::Make<Sprite>(Texture::FromBitmap({{2, 2}, std::vector(4, color)}),
                                             Sprite::Shape{.rect = {0, 0, 2, 2}, .pixelsPerUnit = 2}));
        square->SetOrder(order);
        return square;
    }

    /// A strip across much of the screen, lying askew, as a route over the sea does.
    base::Ref<SpriteRenderer> Strip(Vec2 at, Color32 color) {
        const base::Ref<SpriteRenderer> strip = Square(at, color);
        strip->GetNode().SetRotation(base::FromEuler({0, 0, 40}));
        strip->GetNode().SetLocalScale({0.15F, 6, 1});
        return strip;
    }

    static base::Ref<Material> Pulsing(std::string_view step = "") {
        return base::Make<Material>(base::Make<Shader>(
            "Pulse", fmt::format("{}\nvec4 Shade() {{ return Sample() * (0.6 + 0.4 * sin(_Time * 7.0)); }}", step)));
    }

    /// Draws the next frame, and gives how many of its pixels differ from drawing all of it.
    int Differences(double seconds = Loop::SIMULATED_FRAME) {
        loop.Step(seconds);
        const Bitmap partly = loop.ShownPicture();
        const Bitmap whole = loop.Screenshot();
        int differ = 0;
        for (size_t pixel = 0; pixel < whole.pixels.size(); ++pixel) {
            differ += partly.pixels[pixel] == whole.pixels[pixel] ? 0 : 1;
        }
        return differ;
    }

    [[nodiscard]] float RedrawnShare() const {
        float area = 0;
        for (const Rect& rectangle : loop.LastDrawn().redrawn) {
            area += rectangle.width * rectangle.height;
        }
        return area / (600.0F * 800.0F);
    }

    base::Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
};

TEST_F(RedrawTest, EachFrameRedrawnWhereItChangedLooksAsIfDrawnWhole) {
    const base::Ref<SpriteRenderer> red = Square({-1, 0}, {255, 0, 0, 255});
    const base::Ref<SpriteRenderer> green = Square({-0.5F, 0.2F}, {0, 255, 0, 160}, 1);
    Panel(root, {0, 0, 600, 60}, {0.2F, 0.2F, 0.2F, 1});
    Image& sliced = Panel(root, {380, 250, 160, 120});
    sliced.SetSprite(base::Make<Sprite>(Texture::FromBitmap({{3, 3}, std::vector(9, Color32{200, 180, 120, 255})}),
                                        Sprite::Shape{.rect = {0, 0, 3, 3}, .border = Vec4(1)}));
    sliced.SetType(ImageType::Sliced);
    Text& label = Label(root, {10, 10, 300, 40}, "Harbour");
    RectTransform& window = Box(root, {350, 600, 200, 150});
    Add<Mask>(window);
    Panel(window, {-50, -50, 400, 100}, {1, 1, 0, 0.8F});
    Image& shape = Panel(root, {40, 500, 120, 120}, {0, 0, 0, 0});
    Add<Mask>(shape.GetRect()).SetShowGraphic(false);
    Image& masked = Panel(shape.GetRect(), {-20, 30, 200, 40}, {1, 0, 1, 1});
    base::Ref<SpriteRenderer> blue;
    base::Ref<SpriteRenderer> askew;
    const base::Ref<Texture> glyphs = Texture::Coverage({2, 2});
    // Opaque but for a window in its middle, through which the green square shows.
    const base::Ref<SpriteRenderer> framed = Square({-0.5F, 0.2F}, {}, 3);
    Bitmap pane{{4, 4}, std::vector(16, Color32{90, 60, 30, 255})};
    for (const int pixel : {5, 6, 9, 10}) {
        pane.pixels[pixel] = {0, 0, 0, 0};
    }
    framed->SetSprite(
        base::Make<Sprite>(Texture::FromBitmap(pane), Sprite::Shape{.rect = {0, 0, 4, 4}, .pixelsPerUnit = 4}));
    framed->GetNode().SetLocalScale(Vec3(3));
    const base::Ref<SpriteRenderer> written = Square({1, 1.5F}, {});
    written->SetSprite(base::Make<Sprite>(glyphs, Sprite::Shape{.rect = {0, 0, 2, 2}, .pixelsPerUnit = 2}));
    // Far apart, each in a rectangle of its own, with a mask over both; and two small ones side by side.
    const base::Ref<SpriteRenderer> low = Square({-2, -3.2F}, {200, 40, 40, 255});
    const base::Ref<SpriteRenderer> high = Square({2, 3.2F}, {40, 40, 200, 255});
    RectTransform& veil = Box(root, {0, 0, 600, 800});
    Add<Mask>(veil);
    Panel(veil, {0, 0, 600, 800}, {1, 1, 1, 0.2F});
    const base::Ref<SpriteRenderer> left = Square({-1.5F, -2}, {250, 250, 0, 255});
    const base::Ref<SpriteRenderer> right = Square({-1.37F, -2}, {0, 250, 250, 255}, 1);
    left->GetNode().SetLocalScale(Vec3(0.1F));
    right->GetNode().SetLocalScale(Vec3(0.1F));
    // One that lies over another and one far from both, which change places in the order across the one between.
    const base::Ref<SpriteRenderer> under = Square({2.2F, -1.6F}, {250, 0, 120, 255}, 5);
    const base::Ref<SpriteRenderer> over = Square({2.5F, -1.3F}, {0, 120, 250, 200}, 6);
    const base::Ref<SpriteRenderer> away = Square({-2.2F, 1.3F}, {120, 250, 0, 255}, 4);

    const std::pair<std::string_view, std::function<void()>> frames[] = {
        {"the first", [] {}},
        {"a sprite moves", [&] { red->GetNode().SetPosition({1.5F, -1, 0}); }},
        {"a sprite appears", [&] { blue = Square({0.5F, 1}, {0, 0, 255, 255}); }},
        {"a sprite changes order", [&] { red->SetOrder(2); }},
        {"a sprite vanishes", [&] { blue->GetNode().SetActive(false); }},
        {"a text changes", [&] { label.SetText("Harbor"); }},
        {"a texture's pixels change", [&] { glyphs->Write({0, 0}, {2, 1}, std::vector<std::uint8_t>{255, 128}); }},
        {"the font atlas grows", [&] { label.SetText("Żeglarz ĦŊ Ωμέγα"); }},
        {"a clip moves", [&] { window.SetOffsets({300, 550}, {500, 700}); }},
        {"two sprites far apart move",
         [&] {
             low->GetNode().SetPosition({-1.93F, -3.17F, 0});
             high->GetNode().SetPosition({2.04F, 3.11F, 0});
         }},
        {"a sprite moves by a pixel", [&] { left->GetNode().SetPosition({-1.49F, -2, 0}); }},
        {"two small sprites apart change order", [&] { right->SetOrder(-1); }},
        {"a mask's shape moves", [&] { shape.GetRect().SetOffsets({60, 480}, {200, 640}); }},
        {"what a mask cuts changes", [&] { masked.SetColor({0, 1, 1, 1}); }},
        {"a material pulses with time", [&] { green->SetMaterial(Pulsing()); }},
        {"a strip askew comes", [&] { askew = Strip({0.3F, -0.5F}, {250, 120, 0, 200}); }},
        {"a strip askew pulses", [&] { askew->SetMaterial(Pulsing()); }},
        {"time passes", [] {}},
        {"a strip askew moves", [&] { askew->GetNode().SetPosition({0.45F, -0.4F, 0}); }},
        {"a strip askew turns the other way within the same box",
         [&] { askew->GetNode().SetRotation(base::FromEuler({0, 0, -40})); }},
        {"two sprites change places in the order across one that stays",
         [&] {
             over->SetOrder(4);
             away->SetOrder(6);
         }},
        {"the camera moves", [&] { camera->GetNode().SetPosition({0.7F, 0.3F, -10}); }},
        {"the camera clears another colour", [&] { camera->background = Color::WHITE; }},
        {"a second camera comes", [&] { Node::Create("Above")->Add<Camera>()->clear = ClearMode::Nothing; }},
    };
    for (const auto& [what, change] : frames) {
        change();
        EXPECT_EQ(Differences(), 0) << "after " << what;
    }
}

TEST_F(RedrawTest, QuadsAskewRedrawnWhereTheyChangedLookAsIfDrawnWhole) {
    // A picture of pixels each of their own, drawn larger, so that the blend between them shows where it is read.
    Bitmap tiles{{4, 4}, std::vector<Color32>(16)};
    for (int pixel = 0; pixel < 16; ++pixel) {
        tiles.pixels[pixel] = {static_cast<std::uint8_t>(15 * pixel), static_cast<std::uint8_t>(250 - 13 * pixel),
                               static_cast<std::uint8_t>(pixel % 3 * 110), 255};
    }
    const auto tiled =
        base::Make<Sprite>(Texture::FromBitmap(tiles), Sprite::Shape{.rect = {0, 0, 4, 4}, .pixelsPerUnit = 4});
    // Each with a quad beneath the others whose edges and reads fall on pixels' middles at that turn.
    const struct {
        float turn;  // degrees
        Vec2 at;
        float size;
    } cases[] = {{30, {0, 0}, 3}, {45, {0.005F, 0}, 0.64F}};
    for (const auto& [turn, at, size] : cases) {
        SCOPED_TRACE(testing::Message() << "turned " << turn << " degrees");
        std::vector<base::Ref<SpriteRenderer>> quads;
        for (int index = 0; index < 6; ++index) {
            const float step = static_cast<float>(index);
            quads.push_back(Square({-2.2F + 0.83F * step, 2.6F - 1.07F * step}, {}, index));
            quads.back()->GetNode().SetLocalScale({0.4F + 0.37F * step, 1.3F - 0.15F * step, 1});
        }
        quads.push_back(Square(at, {}, -1));
        quads.back()->GetNode().SetLocalScale(Vec3(size));
        for (const base::Ref<SpriteRenderer>& quad : quads) {
            quad->SetSprite(tiled);
            quad->GetNode().SetRotation(base::FromEuler({0, 0, turn}));
        }
        quads[3]->SetColor({1, 1, 1, 0.5F});
        EXPECT_EQ(Differences(), 0) << "the first frame";
        const std::pair<std::string_view, std::function<void()>> frames[] = {
            {"one moves", [&] { quads[1]->GetNode().SetPosition({-1.21F, 1.47F, 0}); }},
            {"one turns further", [&] { quads[2]->GetNode().SetRotation(base::FromEuler({0, 0, turn + 7})); }},
            {"one grows", [&] { quads[4]->GetNode().SetLocalScale({2.1F, 0.9F, 1}); }},
            {"the half clear one moves over another", [&] { quads[3]->GetNode().SetPosition({0.6F, -0.9F, 0}); }},
            {"one goes", [&] { quads[0]->GetNode().SetActive(false); }},
        };
        for (const auto& [what, change] : frames) {
            change();
            EXPECT_EQ(Differences(), 0) << "after " << what;
        }
        for (const base::Ref<SpriteRenderer>& quad : quads) {
            quad->GetNode().Destroy();
        }
    }
}

TEST_F(RedrawTest, AStillSceneDrawsNothingAndAMovingSpriteOnlyAroundItself) {
    const base::Ref<SpriteRenderer> square = Square({0, 0}, {255, 0, 0, 255});
    Label(root, {10, 10, 300, 40}, "Harbour");
    loop.Step();
    EXPECT_GT(loop.LastDrawn().drawCalls, 0);
    EXPECT_EQ(RedrawnShare(), 1);
    loop.WaitForDrawing();
    static_cast<void>(loop.TakeDrawingTimes());

    loop.Step();
    EXPECT_EQ(loop.LastDrawn().drawCalls, 0);
    EXPECT_TRUE(loop.LastDrawn().redrawn.empty());
    loop.WaitForDrawing();
    EXPECT_TRUE(loop.TakeDrawingTimes().empty()) << "the drawing thread was handed a frame that draws nothing";

    square->GetNode().SetPosition({0.1F, 0, 0});
    EXPECT_EQ(Differences(), 0);
    EXPECT_GT(RedrawnShare(), 0);
    EXPECT_LT(RedrawnShare(), 0.1F);
}

TEST_F(RedrawTest, APictureWrittenAnewUnderACameraThatKeepsItsDrawingsIsDrawnAgainInTheNextFrame) {
    // A composed picture, as a text's, changes its pixels and not the scene, so the camera keeps its list.
    const base::Ref<Texture> page = Texture::Painted({2, 2});
    const base::Ref<SpriteRenderer> square = Square({0, 0}, {255, 0, 0, 255});
    square->SetSprite(base::Make<Sprite>(page, Sprite::Shape{.rect = {0, 0, 2, 2}, .pixelsPerUnit = 2}));
    Square({-1.5F, 0}, {0, 0, 255, 255});
    loop.Step();
    for (const std::uint8_t shade : {255, 0, 120}) {
        page->Write({0, 0}, {2, 2}, std::vector<std::uint8_t>(16, shade));
        EXPECT_EQ(Differences(), 0) << "shade " << int(shade);
        EXPECT_GT(RedrawnShare(), 0) << "shade " << int(shade);
        EXPECT_LT(RedrawnShare(), 0.1F) << "shade " << int(shade);
        loop.Step();
        EXPECT_TRUE(loop.LastDrawn().redrawn.empty()) << "a frame with no change after shade " << int(shade);
    }
}

TEST_F(RedrawTest, AMeshPlacedAsInTheFrameBeforeShowsEachChangeOfItsPlaceTintOrMaterial) {
    // A square of one world unit in sixteen corners, enough to be kept from one frame to the next, white, so that it
    // shows its tint. The screen is 100 pixels a unit around its middle.
    const auto quilt = [](Vec2 at) {
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> triangles;
        for (const Vec2 quarter : {Vec2(-0.5F, -0.5F), {0, -0.5F}, {-0.5F, 0}, {0, 0}}) {
            for (const std::uint32_t corner : QUAD_TRIANGLES) {
                triangles.push_back(static_cast<std::uint32_t>(corners.size()) + corner);
            }
            for (const Vec2 corner : {Vec2(0, 0), {0, 0.5F}, {0.5F, 0.5F}, {0.5F, 0}}) {
                corners.push_back({.position = {at + quarter + corner, 0}, .color = {255, 255, 255, 255}});
            }
        }
        return base::Make<Mesh>(std::move(corners), std::move(triangles));
    };
    const base::Ref<MeshRenderer> mesh = Node::Create("Quilt")->Add<MeshRenderer>();
    mesh->SetMesh(quilt({0, 0}));
    mesh->SetColor({1, 0, 0, 1});
    const base::Ref<Material> tinted = base::Make<Material>();
    const auto colourAt = [&](Vec2 world) {
        const Bitmap shown = loop.ShownPicture();
        return shown.pixels[static_cast<size_t>(400 - 100 * world.y) * 600 + static_cast<size_t>(300 + 100 * world.x)];
    };
    loop.StepFor(0.1);
    const Color32 sea = colourAt({-2.9F, 3.9F});
    ASSERT_EQ(colourAt({0, 0}), (Color32{255, 0, 0, 255}));

    const Color32 red{255, 0, 0, 255};
    const Color32 yellow{255, 255, 0, 255};
    const struct {
        std::string_view what;
        std::function<void()> change;
        Vec2 at;
        Color32 shows;
    } frames[] = {
        {"it moves", [&] { mesh->GetNode().SetPosition({1, 0, 0}); }, {1.2F, 0}, red},
        {"where it was", [] {}, {-0.2F, 0}, sea},
        {"it grows", [&] { mesh->GetNode().SetLocalScale(Vec3(2)); }, {1.8F, 0}, red},
        {"it is tinted", [&] { mesh->SetColor({1, 1, 0, 1}); }, {1.2F, 0}, yellow},
        {"it takes a material", [&] { mesh->SetMaterial(tinted); }, {1.2F, 0}, yellow},
        {"its material's tint changes", [&] { tinted->SetColor("_Color", {0, 1, 1, 1}); }, {1.2F, 0}, {0, 255, 0, 255}},
        {"another material", [&] { mesh->SetMaterial(base::Make<Material>()); }, {1.2F, 0}, yellow},
        {"another mesh", [&] { mesh->SetMesh(quilt({-0.75F, 0})); }, {-0.2F, 0}, yellow},
        {"where the last one was", [] {}, {1.2F, 0}, sea},
    };
    for (const auto& [what, change, at, shows] : frames) {
        change();
        loop.Step();
        EXPECT_EQ(colourAt(at), shows) << "after " << what;
        EXPECT_EQ(Differences(), 0) << "after " << what;
    }
}

TEST_F(RedrawTest, AChangeThroughEachKindOfSetterIsDrawnInTheNextFrame) {
    // Two squares that overlap, the later one half clear, so that their order shows; a picture of two colours, so that
    // its flip shows; a text and a mesh.
    const base::Ref<SpriteRenderer> red = Square({-0.3F, 0}, {255, 0, 0, 255});
    const base::Ref<SpriteRenderer> green = Square({0.1F, 0.2F}, {0, 255, 0, 128});
    const base::Ref<Sprite> halves =
        base::Make<Sprite>(Texture::FromBitmap({{2, 1}, {Color32{255, 255, 0, 255}, Color32{0, 0, 255, 255}}}),
                           Sprite::Shape{.rect = {0, 0, 2, 1}, .pixelsPerUnit = 2});
    const base::Ref<Node> holder = Node::Create("Holder");
    const base::Ref<SpriteRenderer> held = Node::Create("Held", holder)->Add<SpriteRenderer>();
    held->SetSprite(halves);
    held->GetNode().SetLocalPosition({-2, 2, 0});
    const base::Ref<WorldText> text = Node::Create("Text")->Add<WorldText>();
    text->SetText("Harbour");
    text->SetSize(0.5F);
    text->GetNode().SetPosition({1, -2, 0});
    const base::Ref<MeshRenderer> mesh = Node::Create("Mesh")->Add<MeshRenderer>();
    mesh->SetMesh(base::Make<Mesh>(std::vector<Vertex>{{.position = {0, 0, 0}, .color = {255, 255, 255, 255}},
                                                       {.position = {0, 1, 0}, .color = {255, 255, 255, 255}},
                                                       {.position = {1, 0, 0}, .color = {255, 255, 255, 255}}},
                                   std::vector<std::uint32_t>{0, 1, 2}));
    mesh->GetNode().SetPosition({-2.5F, -3, 0});
    const base::Ref<Material> glowing = base::Make<Material>(base::Make<Shader>("Glow", R"(uniform float _Glow;
vec4 Shade() {
#ifdef BLUE
    return vec4(0.0, 0.0, _Glow, 1.0);
#else
    return Sample() * _Glow;
#endif
})"));
    glowing->SetFloat("_Glow", 0.8F);
    held->SetMaterial(glowing);
    base::Ref<SpriteRenderer> added;
    camera->layers = ~(1U << 3);
    const auto writeField = [](Behaviour& behaviour, std::string_view name, Vec4 value) {
        const Fields fields = Fields::Of(behaviour);
        const Fields::Field* field = fields.FindField(name);
        field->type->drive(field->address, value);
        BehaviourAccess::FieldsChanged(behaviour);
    };

    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"a node moves", [&] { red->GetNode().SetPosition({-0.2F, 0, 0}); }},
        {"a node turns", [&] { red->GetNode().SetLocalRotation(base::FromEuler({0, 0, 10})); }},
        {"a node grows", [&] { red->GetNode().SetLocalScale(Vec3(1.2F)); }},
        {"the node above moves", [&] { holder->SetPosition({0.3F, 0, 0}); }},
        {"a node is hidden", [&] { green->GetNode().SetActive(false); }},
        {"it is shown again", [&] { green->GetNode().SetActive(true); }},
        {"a renderer is disabled", [&] { red->SetEnabled(false); }},
        {"it is enabled again", [&] { red->SetEnabled(true); }},
        {"a renderer comes", [&] { added = Square({2, 2}, {255, 255, 255, 255}); }},
        {"a node goes to a layer that the camera does not see", [&] { added->GetNode().SetLayer(3); }},
        {"a renderer's colour", [&] { green->SetColor({1, 0.5F, 1, 1}); }},
        {"a renderer's depth bias", [&] { green->SetDepthBias(1); }},
        {"a renderer's order", [&] { red->SetOrder(1); }},
        {"a field written as a clip writes it", [&] { writeField(*red, "color", {0.5F, 0.5F, 0.5F, 1}); }},
        {"a renderer's own material", [&] { green->OwnMaterial()->SetColor("_Color", {0.5F, 0.5F, 1, 1}); }},
        {"a renderer's material", [&] { red->SetMaterial(glowing); }},
        {"a material's value", [&] { glowing->SetFloat("_Glow", 0.5F); }},
        {"a material's keyword", [&] { glowing->EnableKeyword("BLUE"); }},
        {"a material's blend", [&] { glowing->SetBlend(Blend::Additive); }},
        {"a material's shader", [&] { glowing->SetShader(nullptr); }},
        {"a material's picture", [&] { glowing->SetTexture("_MainTex", halves->GetTexture()); }},
        {"a sprite", [&] { green->SetSprite(halves); }},
        {"a sprite's size", [&] { held->SetSize({1.5F, 0}); }},
        {"a sprite's flip", [&] { held->SetFlip(true); }},
        {"a text", [&] { text->SetText("Harbor"); }},
        {"a text's shadow", [&] { text->SetShadowColor({0, 0, 0, 1}); }},
        {"a mesh", [&] { mesh->SetMesh(Mesh::Read(Resources::Source(), "Quad")); }},
        {"the camera moves", [&] { camera->GetNode().SetPosition({0.1F, 0, -10}); }},
        {"the camera's size", [&] { camera->size = 4.5F; }},
    };
    loop.Step();
    for (const auto& [what, change] : changes) {
        loop.Step();
        const Bitmap before = loop.ShownPicture();
        change();
        loop.Step();
        const Bitmap shown = loop.ShownPicture();
        // The same frame collected anew, whatever was marked, and drawn whole.
        SceneChanges::Mark();
        loop.RedrawAll();
        loop.Step();
        const Bitmap anew = loop.ShownPicture();
        int changed = 0;
        int differ = 0;
        for (size_t pixel = 0; pixel < shown.pixels.size(); ++pixel) {
            changed += shown.pixels[pixel] == before.pixels[pixel] ? 0 : 1;
            differ += shown.pixels[pixel] == anew.pixels[pixel] ? 0 : 1;
        }
        EXPECT_GT(changed, 0) << what << " shows no change";
        EXPECT_EQ(differ, 0) << what << " is not drawn as if collected anew";
    }
}

TEST_F(RedrawTest, ChangesFarApartAreDrawnAgainEachInARectangleCloseAroundIt) {
    const auto [low, high] = SmallSquaresFarApart();
    Square({0, 0}, {0, 255, 0, 255});  // between them, in the same batch
    loop.Step();
    loop.Step();
    // Ten pixels a side, each moved by a pixel: the cells of 16 pixels that they meet are 32 a side.
    low->GetNode().SetPosition({-1.99F, -3, 0});
    high->GetNode().SetPosition({2, 3.01F, 0});
    EXPECT_EQ(Differences(), 0);
    ASSERT_EQ(loop.LastDrawn().redrawn.size(), 2);
    for (const Rect& rectangle : loop.LastDrawn().redrawn) {
        EXPECT_LE(rectangle.width, 16) << "around the sprite, to 4 pixels";
        EXPECT_LE(rectangle.height, 16);
    }
    EXPECT_EQ(loop.LastDrawn().draws, 3) << "the two rectangles cleared, and the batch drawn in each";
    EXPECT_EQ(loop.LastDrawn().drawCalls, 2) << "the batch set up once for both";
}

/// A quad given at the origin, which its shader moves to where `at` says, in world units; handed over with the pixels
/// that it then covers, or without.
class PlacedQuad final : public Renderer {
public:
    [[nodiscard]] Bounds LocalBounds() const override { return {}; }
    void Draw(DrawList& list) override {
        list.Add({.vertices = corners, .material = GetMaterial().Get(), .tint = Color::WHITE, .placedWithin = within});
    }

    std::vector<Vertex> corners;
    std::optional<Rect> within;
};

TEST_F(RedrawTest, ADrawingThatItsShaderPlacesIsDrawnAgainOnlyInTheRectanglesThatMeetWhereItIsSaidToLie) {
    const auto [low, high] = SmallSquaresFarApart();
    // A tenth of a unit a side, over the low square: 100 pixels to a unit, the middle of the screen at 300, 400.
    const base::Ref<PlacedQuad> quad = Node::Create("Placed")->Add<PlacedQuad>();
    quad->SetOrder(1);
    quad->SetMaterial(base::Make<Material>(
        base::Make<Shader>("Placed",
                           "vec4 Shade() { return vec4(0.9, 0.8, 0.1, 1.0); }\n#vertex\nuniform vec2 at;\n"
                           "void Place(inout vec3 world, inout vec2 uv) { world.xy += at; }")));
    quad->GetMaterial()->SetVector("at", {-2.03F, -3, 0, 0});
    for (const Vec2 corner : {Vec2(-0.05F), Vec2(-0.05F, 0.05F), Vec2(0.05F), Vec2(0.05F, -0.05F)}) {
        quad->corners.push_back({.position = {corner, 0}});
    }
    for (const std::optional<Rect> within : {std::optional(Rect{92, 95, 10, 10}), std::optional<Rect>()}) {
        SCOPED_TRACE(within ? "where it lies" : "anywhere");
        quad->within = within;
        loop.Step();
        loop.Step();
        low->GetNode().SetPosition({-1.99F, -3, 0});
        high->GetNode().SetPosition({2, 3.01F, 0});
        EXPECT_EQ(Differences(), 0);
        ASSERT_EQ(loop.LastDrawn().redrawn.size(), 2);
        // The two rectangles cleared, the squares' batch drawn in each, and the quad's in the low one or in both.
        EXPECT_EQ(loop.LastDrawn().draws, within ? 4 : 5);
        low->GetNode().SetPosition({-2, -3, 0});
        high->GetNode().SetPosition({2, 3, 0});
    }
}

TEST_F(RedrawTest, ChangesAFewCellsApartKeepRectanglesOfTheirOwnAndThoseCloserShareOne) {
    // Two sprites ten pixels a side in one row, each moved by a pixel: joining them redraws the cells between.
    const struct {
        float apart;  // pixels
        size_t rectangles;
    } cases[] = {{100, 2}, {40, 1}};
    for (const auto& [apart, rectangles] : cases) {
        const base::Ref<SpriteRenderer> left = Square({-apart / 200, 0.5F}, {255, 0, 0, 255});
        const base::Ref<SpriteRenderer> right = Square({apart / 200, 0.5F}, {0, 0, 255, 255});
        left->GetNode().SetLocalScale(Vec3(0.1F));
        right->GetNode().SetLocalScale(Vec3(0.1F));
        loop.Step();
        loop.Step();
        left->GetNode().SetPosition({-apart / 200 + 0.01F, 0.5F, 0});
        right->GetNode().SetPosition({apart / 200 + 0.01F, 0.5F, 0});
        EXPECT_EQ(Differences(), 0) << apart;
        EXPECT_EQ(loop.LastDrawn().redrawn.size(), rectangles) << apart << " pixels apart";
        left->GetNode().Destroy();
        right->GetNode().Destroy();
    }
}

TEST_F(RedrawTest, AStripAskewThatChangesIsDrawnAgainAlongItselfAndNotAllOverItsBox) {
    Square({1.5F, 1.5F}, {0, 255, 0, 255});  // within the strip's box, away from the strip
    // A mesh of its own, with its triangles listed, as a route's is.
    const base::Ref<Node> node = Node::Create("Strip");
    node->SetRotation(base::FromEuler({0, 0, 40}));
    node->SetLocalScale({0.15F, 6, 1});
    const base::Ref<MeshRenderer> strip = node->Add<MeshRenderer>();
    std::vector<Vertex> corners;
    for (const Vec2 corner : {Vec2(-0.5F, -0.5F), {-0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, -0.5F}}) {
        corners.push_back({.position = {corner, 0}, .uv = corner + 0.5F, .color = {255, 0, 0, 255}});
    }
    strip->SetMesh(base::Make<Mesh>(std::move(corners), std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    strip->SetMaterial(Pulsing());
    loop.Step();
    loop.Step();
    EXPECT_EQ(Differences(), 0);
    // Its box is more than a third of the screen; cells 16 pixels a side along its 15 pixels are a tenth.
    EXPECT_GT(RedrawnShare(), 0);
    EXPECT_LT(RedrawnShare(), 0.15F);
    node->SetPosition({0.2F, 0.1F, 0});
    EXPECT_EQ(Differences(), 0) << "where it was and where it is";
    EXPECT_LT(RedrawnShare(), 0.3F);
}

TEST_F(RedrawTest, ASpriteOnTheOutlineOfItsPictureIsDrawnAgainWhereThePiecesLieAndNotAllOverItsBox) {
    // An L along the left and the bottom of a box of four units, on two pieces, the picture clear elsewhere.
    constexpr int SIDE = 80;
    Bitmap bitmap{{SIDE, SIDE}, std::vector<Color32>(SIDE * SIDE)};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            bitmap.pixels[y * SIDE + x] = x < 4 || y >= SIDE - 4 ? Color32{255, 160, 0, 255} : Color32{};
        }
    }
    const std::vector<std::vector<Vec2>> outline = {{{0, 0}, {6, 0}, {6, 74}, {0, 74}},
                                                    {{0, 74}, {80, 74}, {80, 80}, {0, 80}}};
    const base::Ref<SpriteRenderer> ell = Square({0, 0}, {255, 255, 255, 255});
    ell->SetSprite(base::Make<Sprite>(Texture::FromBitmap(bitmap),
                                      Sprite::Shape{.rect = {0, 0, 80, 80}, .pixelsPerUnit = 20, .outline = outline}));
    ell->SetMaterial(Pulsing());
    loop.Step();
    loop.Step();
    EXPECT_EQ(Differences(), 0);
    // Its box is a third of the screen; its pieces' cells along the two sides a tenth.
    EXPECT_GT(RedrawnShare(), 0);
    EXPECT_LT(RedrawnShare(), 0.15F);
}

TEST_F(RedrawTest, ManyChangesAlongADiagonalAreDrawnAgainInBandsAroundThemAndNotInTheirBox) {
    // Six dots of a few pixels in every row of cells, a cell apart, every other row a cell further right and every
    // eight rows four: more pieces of change than are joined one by one.
    std::vector<base::Ref<SpriteRenderer>> dots;
    constexpr int ROWS = 48;
    for (int row = 0; row < ROWS; ++row) {
        for (int dot = 0; dot < 6; ++dot) {
            const Vec2 pixel(16 * (row % 2 + row / 8 * 4 + 2 * dot) + 8.3F, 16 * row + 8.3F);
            dots.push_back(Square((pixel - Vec2(300, 400)) / 100.0F, {255, 255, 0, 255}));
            dots.back()->GetNode().SetLocalScale(Vec3(0.05F));
        }
    }
    loop.Step();
    loop.Step();
    for (const base::Ref<SpriteRenderer>& dot : dots) {
        dot->GetNode().SetPosition(dot->GetNode().Position() + Vec3(0.01F, 0, 0));
    }
    EXPECT_EQ(Differences(), 0);
    // Their box is nearly all of the screen; each band of four rows spans 13 of its 38 columns.
    EXPECT_LT(RedrawnShare(), 0.5F);
}

TEST_F(RedrawTest, ChangesOverNearlyAllOfTheScreenAreDrawnAgainAsAllOfItButForABlockThatAnOpaqueBarKeeps) {
    // Three bars across the screen, rows of cells apart, each moved by a pixel. Over the last case lies a bar of the
    // interface, from half a row of cells above the foot of the screen to three and a half: it holds two rows whole
    // and hides what moves under them, and the rows on either side of it are drawn again apart.
    const struct {
        float height;  // world units, of 100 pixels
        bool underABar;
        size_t rectangles;
        float share;
    } cases[] = {{2.52F, false, 1, 1.0F}, {2.0F, false, 3, 0.84F}, {2.52F, true, 2, 0.96F}};  // 48, 42, 48 rows
    for (const auto& [height, underABar, rectangles, share] : cases) {
        std::vector<base::Ref<SpriteRenderer>> bars;
        for (const float y : {-2.72F, 0.0F, 2.72F}) {
            bars.push_back(Square({0, y}, {255, 200, 0, 255}));
            bars.back()->GetNode().SetLocalScale({6, height, 1});
        }
        Image* bar = underABar ? &Panel(root, {0, 8, 600, 48}, {0.2F, 0.2F, 0.2F, 1}) : nullptr;
        loop.Step();
        loop.Step();
        for (const base::Ref<SpriteRenderer>& moved : bars) {
            moved->GetNode().SetPosition(moved->GetNode().Position() + Vec3(0.01F, 0, 0));
        }
        EXPECT_EQ(Differences(), 0) << height;
        EXPECT_EQ(loop.LastDrawn().redrawn.size(), rectangles) << height;
        EXPECT_NEAR(RedrawnShare(), share, 0.01F)
            << height << ", the rows between the bars joined, and not those under the bar";
        for (const base::Ref<SpriteRenderer>& moved : bars) {
            moved->GetNode().Destroy();
        }
        if (bar) {
            bar->GetNode().Destroy();
        }
    }

    // Rows over nearly all of a panel that hides the world, which the frame before drew as it is: they are drawn over
    // the kept picture, which drawing all of the screen again would not be.
    Image& panel = Panel(root, {0, 0, 600, 800}, {0.8F, 0.7F, 0.5F, 1});
    loop.Step();
    loop.Step();
    for (int row = 0; row < 10; ++row) {
        Panel(panel.GetRect(), {0, 80.0F * static_cast<float>(row), 600, 76}, {0.2F, 0.3F, 0.6F, 0.8F});
    }
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(RedrawnShare(), 1.0F);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 1) << "the rows alone";
}

TEST_F(RedrawTest, AMovingCameraRedrawsAllUntilTheFrameAfterItStops) {
    const base::Ref<SpriteRenderer> square = Square({0, 0}, {255, 0, 0, 255});
    Panel(root, {0, 0, 600, 60}, {0.2F, 0.2F, 0.2F, 1});
    loop.Step();
    loop.Step();
    for (int frame = 1; frame <= 3; ++frame) {
        camera->GetNode().SetPosition({0.2F * static_cast<float>(frame), 0, -10});
        EXPECT_EQ(Differences(), 0) << "moving, frame " << frame;
        EXPECT_EQ(RedrawnShare(), 1) << "moving, frame " << frame;
    }
    EXPECT_EQ(Differences(), 0) << "the first frame still";
    EXPECT_EQ(RedrawnShare(), 1) << "the first frame still, which learns the screen again";
    EXPECT_EQ(Differences(), 0);
    EXPECT_TRUE(loop.LastDrawn().redrawn.empty());

    square->GetNode().SetPosition({0.1F, 0, 0});
    EXPECT_EQ(Differences(), 0) << "a sprite moves after the camera stopped";
    EXPECT_GT(RedrawnShare(), 0);
    EXPECT_LT(RedrawnShare(), 0.1F);
}

TEST_F(RedrawTest, WhatMovesUnderAnOpaqueSpriteRedrawsNothing) {
    Square({0, 0}, {255, 255, 255, 255})->SetMaterial(Pulsing());
    const base::Ref<SpriteRenderer> cover = Square({0, 0}, {0, 128, 0, 255}, 1);
    cover->GetNode().SetLocalScale(Vec3(3));
    loop.Step();
    EXPECT_EQ(Differences(), 0);
    EXPECT_TRUE(loop.LastDrawn().redrawn.empty());

    cover->GetNode().SetPosition({1.2F, 0.3F, 0});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Differences(), 0) << "frame " << frame;
        EXPECT_GT(RedrawnShare(), 0) << "frame " << frame;
    }
}

TEST_F(RedrawTest, APictureWithAClearWindowHidesWhatMovesUnderTheRestOfItOnceItIsKnown) {
    const base::Ref<SpriteRenderer> beneath = Square({-1.1F, -1.1F}, {255, 255, 255, 255});
    beneath->SetMaterial(Pulsing());
    beneath->GetNode().SetLocalScale(Vec3(0.4F));
    std::vector<Color32> pixels(64, Color32{90, 60, 30, 255});
    for (const int pixel : {27, 28, 35, 36}) {
        pixels[pixel] = {0, 0, 0, 0};
    }
    const base::Ref<SpriteRenderer> framed = Square({0, 0}, {}, 1);
    framed->SetSprite(base::Make<Sprite>(Texture::FromPng(Bitmap{{8, 8}, pixels}.ToPng(), "Pane.png"),
                                         Sprite::Shape{.rect = {0, 0, 8, 8}, .pixelsPerUnit = 8}));
    framed->GetNode().SetLocalScale(Vec3(3));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Differences(), 0) << "frame " << frame;
    }
    EXPECT_TRUE(loop.LastDrawn().redrawn.empty()) << "what pulses lies under the opaque part";

    beneath->GetNode().SetPosition({0, 0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Differences(), 0) << "frame " << frame;
        EXPECT_GT(RedrawnShare(), 0) << "what pulses shows through the window, frame " << frame;
        EXPECT_LT(RedrawnShare(), 0.05F) << "frame " << frame;
    }
}

TEST_F(RedrawTest, APanelOverTheWholeScreenHidesTheWorldFromItsFirstFrame) {
    Square({0, 0}, {255, 255, 255, 255})->SetMaterial(Pulsing());
    loop.Step();
    // A small picture drawn larger, the pixel around it opaque too and clear beyond, as an atlas has them.
    std::vector<Color32> pixels(64, Color32{0, 0, 0, 0});
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
            pixels[static_cast<size_t>(y) * 8 + x] = {200, 180, 120, 255};
        }
    }
    const auto picture = Texture::FromPng(Bitmap{{8, 8}, pixels}.ToPng(), "Parchment.png");
    Image& panel = Panel(root, {0, 0, 600, 800});
    panel.SetSprite(base::Make<Sprite>(picture, Sprite::Shape{.rect = {2, 2, 4, 4}}));
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 1) << "the panel alone: where it paints every pixel, nothing is cleared";
    // The frame after the picture is first drawn knows it opaque, and then what moves beneath is not seen.
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(Differences(), 0);
    EXPECT_TRUE(loop.LastDrawn().redrawn.empty());
}

TEST_F(RedrawTest, APanelOpenedAgainIsCopiedFromItsKeptPictureOnlyWhileItIsDrawnTheSame) {
    Square({0, 0}, {255, 255, 255, 255})->SetMaterial(Pulsing());
    loop.Step();
    std::vector<Color32> pixels(64, Color32{0, 0, 0, 0});
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
            pixels[static_cast<size_t>(y) * 8 + x] = {static_cast<std::uint8_t>(40 * x), 180,
                                                      static_cast<std::uint8_t>(30 * y), 255};
        }
    }
    const auto picture = Texture::FromPng(Bitmap{{8, 8}, pixels}.ToPng(), "Backdrop.png");
    const auto backdrop = base::Make<Sprite>(picture, Sprite::Shape{.rect = {2, 2, 4, 4}});
    // Each opened over the world and closed again, as a screen is; the first twice more, then others.
    const std::pair<std::string_view, std::pair<Rect, Color>> opens[] = {
        {"the first", {{0, 0, 600, 800}, Color::WHITE}},
        {"the first again, now kept", {{0, 0, 600, 800}, Color::WHITE}},
        {"the first once more", {{0, 0, 600, 800}, Color::WHITE}},
        {"tinted", {{0, 0, 600, 800}, {1, 0.8F, 0.8F, 1}}},
        {"moved by a pixel", {{1, 0, 600, 800}, Color::WHITE}},
        {"the first after the others", {{0, 0, 600, 800}, Color::WHITE}},
    };
    const int copies[] = {0, 1, 1, 0, 0, 0};
    for (size_t open = 0; open < std::size(opens); ++open) {
        const auto& [what, panel] = opens[open];
        Image& image = Panel(root, panel.first, panel.second);
        image.SetSprite(backdrop);
        EXPECT_EQ(Differences(), 0) << what;
        EXPECT_EQ(loop.LastDrawn().copied, copies[open]) << what;
        image.GetNode().Destroy();
        EXPECT_EQ(Differences(), 0) << "after " << what;
    }
}

TEST_F(RedrawTest, ABackdropIsLeftOutWhereALaterCallHidesMuchOfItAndOnlyThere) {
    Square({0, 0}, {255, 255, 255, 255})->SetMaterial(Pulsing());
    loop.Step();
    // Opaque within a clear edge, its pixels each of their own, so that a piece drawn from the wrong place shows.
    Bitmap pixels{{8, 8}, std::vector(64, Color32{0, 0, 0, 0})};
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
            pixels.pixels[static_cast<size_t>(y) * 8 + x] = {static_cast<std::uint8_t>(35 * x), 90, 200, 255};
        }
    }
    const auto picture = Texture::FromPng(pixels.ToPng(), "Backdrop.png");
    const auto backdrop = base::Make<Sprite>(picture, Sprite::Shape{.rect = {2, 2, 4, 4}});
    // A mask's shape with clear corners, which only the stencil cuts to; and, for the frame before it is opened, an
    // overlay that leaves a mask open over the whole screen, so that the stencil holds a count that no mask of the
    // next frame raised.
    std::vector<Color32> corners(16, Color32{255, 255, 255, 255});
    for (const int corner : {0, 3, 12, 15}) {
        corners[corner] = {0, 0, 0, 0};
    }
    const auto cut = base::Make<Sprite>(Texture::FromBitmap({{4, 4}, corners}), Sprite::Shape{.rect = {0, 0, 4, 4}});
    bool leaveOpen = false;
    const std::array<Vertex, 4> whole{
        {{.position = {0, 0, 0}}, {.position = {0, 800, 0}}, {.position = {600, 800, 0}}, {.position = {600, 0, 0}}}};
    Loop::Events().OnDrawOverlay.Add([&](DrawList& list) {
        if (leaveOpen) {
            list.PushMask({.vertices = whole});
        }
    });
    const auto open = [&](Color tint, std::optional<Color> over, Rect area, base::Ref<Sprite> sprite = nullptr,
                          bool masked = false) {
        if (masked) {
            leaveOpen = true;
            loop.RedrawAll();
            loop.Step();
            leaveOpen = false;
        }
        Image& screen = Panel(root, {0, 0, 600, 800}, tint);
        screen.SetSprite(backdrop);
        if (over) {
            RectTransform* parent = &screen.GetRect();
            if (masked) {
                Image& shape = Panel(screen.GetRect(), {area.x + 30, area.y + 30, 200, 200});
                shape.SetSprite(cut);
                Add<Mask>(shape.GetRect()).SetShowGraphic(false);
                parent = &shape.GetRect();
                area = {-30, -30, area.width, area.height};
            }
            Panel(*parent, area, *over).SetSprite(sprite);
        }
        EXPECT_EQ(Differences(), 0);
        const DrawStats drawn = loop.LastDrawn();
        screen.GetNode().Destroy();
        EXPECT_EQ(Differences(), 0) << "closed";
        return drawn;
    };
    // Tinted, so that the openings below are the first of their look, which is drawn and kept the second time.
    const int backdropAlone = open({1, 0.9F, 0.9F, 1}, std::nullopt, {}).draws;
    const Rect middle{40, 200, 520, 400};  // from (48, 208) to (544, 592), on the rasteriser's blocks
    EXPECT_EQ(open(Color::WHITE, Color{0.2F, 0.3F, 0.4F, 1}, middle).draws, backdropAlone + 4)
        << "below, beside it on either side, above; the panel";
    Bitmap pane{{4, 4}, std::vector(16, Color32{90, 60, 30, 255})};
    pane.pixels[5] = {0, 0, 0, 0};  // a clear pixel, read over a fifth of the panel
    const auto framed =
        base::Make<Sprite>(Texture::FromPng(pane.ToPng(), "Pane.png"), Sprite::Shape{.rect = {0, 0, 4, 4}});
    struct Case {
        std::string_view what;
        Color over;
        Rect area;
        base::Ref<Sprite> sprite;
        int copied;  // pieces of the backdrop, copied from its kept picture
        bool masked = false;
        Color tint = Color::WHITE;  // of the backdrop
    };
    const Color blue{0.2F, 0.3F, 0.4F, 1};
    const Case cases[] = {
        {"an opaque panel", blue, middle, nullptr, 4},
        {"across the screen", blue, {0, 300, 600, 200}, nullptr, 2},
        {"at a corner", blue, {300, 0, 300, 400}, nullptr, 2},
        {"a translucent panel", {0.2F, 0.3F, 0.4F, 0.6F}, middle, nullptr, 1},
        {"a panel too small", blue, {40, 200, 150, 150}, nullptr, 1},
        {"a picture with a clear pixel", Color::WHITE, middle, framed, 1},
        {"drawn in the backdrop's call", Color::WHITE, middle, backdrop, 1},
        {"cut by a mask", blue, middle, nullptr, 1, true},
        {"cut by a mask over a backdrop drawn", blue, middle, nullptr, 0, true, {1, 0.8F, 0.9F, 1}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(open(each.tint, each.over, each.area, each.sprite, each.masked).copied, each.copied);
    }
}

TEST_F(RedrawTest, APanelThatPaintsARectangleWholeMarksTheStencilWhereverItsMasksReach) {
    Square({0, 0}, {255, 255, 255, 255})->SetMaterial(Pulsing());
    loop.Step();
    // A frame whose overlay leaves a mask open over the whole screen, so that the stencil holds a count that no mask
    // of the next frame raised: a frame may not read what the one before left there.
    bool leaveOpen = true;
    const std::array<Vertex, 4> screen{
        {{.position = {0, 0, 0}}, {.position = {0, 800, 0}}, {.position = {600, 800, 0}}, {.position = {600, 0, 0}}}};
    Loop::Events().OnDrawOverlay.Add([&](DrawList& list) {
        if (leaveOpen) {
            list.PushMask({.vertices = screen});
        }
    });
    loop.RedrawAll();
    loop.Step();
    leaveOpen = false;

    std::vector<Color32> pixels(64, Color32{0, 0, 0, 0});
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
            pixels[static_cast<size_t>(y) * 8 + x] = {200, 180, 120, 255};
        }
    }
    Image& panel = Panel(root, {0, 0, 600, 800});
    panel.SetSprite(base::Make<Sprite>(Texture::FromPng(Bitmap{{8, 8}, pixels}.ToPng(), "Parchment.png"),
                                       Sprite::Shape{.rect = {2, 2, 4, 4}}));
    // Two windows far apart, shapes with clear corners that only the stencil cuts to, each with a bar that reaches
    // beyond it: the stencil must be marked around both.
    std::vector<Color32> shape(16, Color32{255, 255, 255, 255});
    for (const int corner : {0, 3, 12, 15}) {
        shape[corner] = {0, 0, 0, 0};
    }
    const auto cut = base::Make<Sprite>(Texture::FromBitmap({{4, 4}, shape}), Sprite::Shape{.rect = {0, 0, 4, 4}});
    for (const Rect window : {Rect{40, 60, 160, 120}, Rect{380, 600, 180, 140}}) {
        Image& masked = Panel(panel.GetRect(), window);
        masked.SetSprite(cut);
        Add<Mask>(masked.GetRect()).SetShowGraphic(false);
        Panel(masked.GetRect(), {-30, 10, window.width + 60, 40}, {0.2F, 0.3F, 0.6F, 1});
    }
    EXPECT_EQ(Differences(), 0);
}

TEST_F(RedrawTest, RowsThatNoMaskReachesAreDrawnOverTheKeptPictureWithoutMarkingTheStencil) {
    Square({0, 0}, {255, 255, 255, 255});
    Panel(root, {50, 100, 500, 600}, {0.8F, 0.7F, 0.5F, 0.9F});
    // A shape with clear corners, which only the stencil can cut to.
    std::vector<Color32> pixels(16, Color32{255, 255, 255, 255});
    for (const int corner : {0, 3, 12, 15}) {
        pixels[corner] = {0, 0, 0, 0};
    }
    const auto cut = base::Make<Sprite>(Texture::FromBitmap({{4, 4}, pixels}), Sprite::Shape{.rect = {0, 0, 4, 4}});
    const auto masked = [&](Rect window, Rect row) -> RectTransform& {
        Image& shape = Panel(root, window);
        shape.SetSprite(cut);
        Add<Mask>(shape.GetRect()).SetShowGraphic(false);
        Panel(shape.GetRect(), row, {0.6F, 0.3F, 0.2F, 0.8F});
        return shape.GetRect();
    };
    masked({10, 10, 200, 60}, {-20, 10, 240, 40});  // elsewhere, and not drawn again below
    loop.Step();
    for (int row = 0; row < 8; ++row) {
        Panel(root, {70, 120.0F + 70.0F * static_cast<float>(row), 460, 60}, {0.2F, 0.3F, 0.6F, 0.8F});
    }
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 1) << "the rows alone";

    // A row that a mask cuts, coming over them, has what it reaches marked first.
    RectTransform& window = masked({60, 110, 480, 580}, {-20, 300, 520, 60});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 4) << "the stencil marked, the shape raised, the row, the shape lowered";
    Panel(window, {-20, 400, 520, 60}, {0.3F, 0.6F, 0.2F, 0.8F});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 4);
}

TEST_F(RedrawTest, RowsThatComeOverAPanelAreDrawnOverWhatTheFrameBeforeLeftAndLookAsIfDrawnWhole) {
    Square({0, 0}, {255, 255, 255, 255});
    Image& panel = Panel(root, {50, 100, 500, 600}, {0.8F, 0.7F, 0.5F, 0.9F});
    // The rows lie in a window cut by a shape with clear corners, in the stencil, which is drawn again under them.
    std::vector<Color32> pixels(16, Color32{255, 255, 255, 255});
    for (const int corner : {0, 3, 12, 15}) {
        pixels[corner] = {0, 0, 0, 0};
    }
    Image& shape = Panel(root, {60, 110, 480, 580});
    shape.SetSprite(base::Make<Sprite>(Texture::FromBitmap({{4, 4}, pixels}), Sprite::Shape{.rect = {0, 0, 4, 4}}));
    Add<Mask>(shape.GetRect()).SetShowGraphic(false);
    const auto addRows = [&](int count, Color color) {
        for (int row = 0; row < count; ++row) {
            Panel(shape.GetRect(), {-20, 20.0F + 75.0F * static_cast<float>(row), 520, 60}, color);
        }
    };
    loop.Step();
    EXPECT_EQ(Differences(), 0);
    addRows(8, {0.2F, 0.3F, 0.6F, 0.8F});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 4) << "the stencil marked, the shape raised, the rows, the shape lowered";
    addRows(2, {0.6F, 0.3F, 0.2F, 0.8F});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawCalls, 4);

    // What lies under the rows changes too: all of it is drawn again.
    panel.SetColor({0.7F, 0.8F, 0.5F, 0.9F});
    addRows(1, {0.3F, 0.6F, 0.2F, 0.8F});
    EXPECT_EQ(Differences(), 0);
    EXPECT_GT(loop.LastDrawn().drawCalls, 4);

    // One rectangle over cells apart, one of which gains a drawing before one that the frame before drew last in the
    // other, which gains one after it: it begins where both can.
    RectTransform& later = Panel(root, {290, 610, 110, 60}, {0.1F, 0.5F, 0.1F, 1}).GetRect();
    EXPECT_EQ(Differences(), 0);
    Panel(shape.GetRect(), {132, 500, 78, 60}, {0.9F, 0.1F, 0.1F, 1});
    Panel(later, {0, 0, 110, 60}, {0.1F, 0.1F, 0.9F, 0.5F});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().redrawn.size(), 1);
}

TEST_F(RedrawTest, PicturesThatAFrameDrawsFirstAreDecodedBeforeItAndLookTheSame) {
    const auto picture = [](const std::string& file, Color32 color) {
        return base::Make<Sprite>(Texture::FromPng(test::PlainPng({4, 4}, color), file),
                                  Sprite::Shape{.rect = {0, 0, 4, 4}});
    };
    Panel(root, {40, 40, 200, 200}).SetSprite(picture("Sand.png", {230, 200, 140, 255}));
    Panel(root, {100, 100, 300, 80}).SetSprite(picture("Glass.png", {40, 120, 200, 100}));
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(PictureDecoder::Taken(), std::vector<std::string>({"Sand.png", "Glass.png"}));
    EXPECT_FALSE(PictureDecoder::IsBusy()) << "nothing is left to decode or waiting";

    Image& later = Panel(root, {300, 400, 100, 100});
    later.SetSprite(picture("Reef.png", {10, 90, 90, 255}));
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(PictureDecoder::Taken().back(), "Reef.png");
}

TEST_F(RedrawTest, EachWayOfDrawingNewToTheDriverIsDrawnAheadOnceAndTouchesNoPixel) {
    const auto picture = [](const std::string& file, IVec2 size, Color32 color) {
        return base::Make<Sprite>(Texture::FromPng(test::PlainPng(size, color), file),
                                  Sprite::Shape{.rect = {0, 0, float(size.x), float(size.y)}});
    };
    Square({0, 0}, {200, 60, 60, 255});
    loop.Step();  // the screen's kept picture made
    Image& sand = Panel(root, {40, 40, 200, 200});
    sand.SetSprite(picture("Sand.png", {4, 4}, {230, 200, 140, 255}));
    Panel(root, {100, 100, 300, 80}).SetSprite(picture("Glass.png", {6, 3}, {40, 120, 200, 100}));
    EXPECT_EQ(Differences(), 0);
    EXPECT_GE(loop.LastDrawn().drawnAhead, 1) << "the first frame's";
    EXPECT_EQ(Differences(), 0) << "the pictures read through their first level alone from the second frame on";

    sand.GetRect().SetAnchoredPosition({60, 60});  // drawn again the same ways
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().drawnAhead, 0);

    Image& shown = Panel(root, {300, 400, 100, 100});  // small: read through its first level alone
    shown.SetSprite(picture("Reef.png", {64, 48}, {10, 90, 90, 255}));
    EXPECT_EQ(Differences(), 0);
    EXPECT_GE(loop.LastDrawn().drawnAhead, 1) << "a picture of another form";
    EXPECT_EQ(Differences(), 0) << "and the frame after";
}

TEST_F(RedrawTest, AnImageShownWithAPictureHasItDecodedFromThenOn) {
    const auto sprite = base::Make<Sprite>(Texture::FromPng(test::PlainPng({4, 4}, {230, 200, 140, 255}), "Sand.png"),
                                           Sprite::Shape{.rect = {0, 0, 4, 4}});
    Image& hidden = Panel(root, {40, 40, 200, 200});
    hidden.SetEnabled(false);
    hidden.SetSprite(sprite);
    EXPECT_FALSE(PictureDecoder::HasBegun("Sand.png")) << "nothing shows it yet";
    Panel(root, {100, 100, 300, 80}).SetSprite(sprite);
    EXPECT_TRUE(PictureDecoder::HasBegun("Sand.png")) << "before any frame";
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(PictureDecoder::TakenAhead(), 1);
    hidden.SetEnabled(true);
    EXPECT_FALSE(PictureDecoder::HasBegun("Sand.png")) << "the device holds it";
    EXPECT_EQ(Differences(), 0);
}

TEST_F(RedrawTest, PicturesPreparedAheadAreHandedOverOneAFrameBeforeAnyDrawsThemAndLookTheSame) {
    test::MountFiles({{"Textures/Sand.png", test::PlainPng({4, 4}, {230, 200, 140, 255})},
                      {"Textures/Reef.png", test::PlainPng({4, 4}, {10, 90, 90, 160})}});
    const base::Ref<Texture> sand = Resources::Load<Texture>("Textures/Sand");
    const base::Ref<Texture> reef = Resources::Load<Texture>("Textures/Reef");
    sand->PrepareAhead();
    reef->PrepareAhead();
    PictureDecoder::Expect({});  // what a start expected, which leaves what was asked ahead
    for (int frame = 0; PictureDecoder::Taken().size() < 2; ++frame) {
        ASSERT_LT(frame, 1000) << "never handed over";
        const size_t before = PictureDecoder::Taken().size();
        loop.Step();
        ASSERT_LE(PictureDecoder::Taken().size(), before + 1) << "one a frame";
    }
    EXPECT_FALSE(PictureDecoder::Expects("Textures/Sand.png")) << "once taken";
    const auto sprite = [](const base::Ref<Texture>& texture) {
        return base::Make<Sprite>(texture, Sprite::Shape{.rect = {0, 0, 4, 4}});
    };
    Panel(root, {40, 40, 200, 200}).SetSprite(sprite(sand));
    Panel(root, {100, 100, 300, 80}).SetSprite(sprite(reef));
    EXPECT_FALSE(PictureDecoder::HasBegun("Textures/Sand.png")) << "the device holds it";
    EXPECT_EQ(Differences(), 0);
    EXPECT_THAT(PictureDecoder::Taken(), testing::UnorderedElementsAre("Textures/Sand.png", "Textures/Reef.png"))
        << "each once";
}

TEST_F(RedrawTest, APictureHiddenBeforeItsFirstFrameIsDrawnWhenShownAgain) {
    // The device makes room for it as soon as it is shown, and lets that go once a frame has passed without it.
    const Color32 sand{230, 200, 140, 255};
    const auto sprite = base::Make<Sprite>(Texture::FromPng(test::PlainPng({4, 4}, sand), "Sand.png"),
                                           Sprite::Shape{.rect = {0, 0, 4, 4}});
    Image& panel = Panel(root, {0, 0, 600, 800});
    panel.SetSprite(sprite);
    panel.SetEnabled(false);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Differences(), 0);
    }
    panel.SetEnabled(true);
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.ShownPicture().At(300, 400), sand);
}

TEST_F(RedrawTest, TimeThatStepsRedrawsOnlyAtEachStep) {
    const base::Ref<SpriteRenderer> square = Square({0, 0}, {255, 255, 255, 255});
    square->SetMaterial(Pulsing("#pragma time_step 0.25"));
    int redrawn = 0;
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(Differences(), 0) << "frame " << frame;
        redrawn += loop.LastDrawn().redrawn.empty() ? 0 : 1;
    }
    EXPECT_LE(redrawn, 6);  // the first frame, and one a quarter of a second
    EXPECT_GE(redrawn, 4);
}

/// Marks the cells from the screen's middle rightwards, and keeps the times between which it was asked.
class RightOfTheMiddle final : public TimeChanges {
public:
    explicit RightOfTheMiddle(std::vector<std::pair<float, float>>& asked) : _asked(asked) {}

    void Mark(const DrawList& /*list*/, const DrawList::Record& /*record*/, float before, float now, IVec2 cells,
              std::span<std::uint8_t> marked) const override {
        _asked.emplace_back(before, now);
        for (int row = 0; row < cells.y; ++row) {
            std::fill(marked.begin() + row * cells.x + cells.x / 2 - 1, marked.begin() + (row + 1) * cells.x, 1);
        }
    }

private:
    std::vector<std::pair<float, float>>& _asked;
};

TEST_F(RedrawTest, TimeThatChangesPartOfADrawingRedrawsOnlyWhatItsMaterialMarksSinceTheFrameDrawnBefore) {
    const base::Ref<SpriteRenderer> sea = Square({0, 0}, {40, 120, 200, 255});
    sea->GetNode().SetLocalScale(Vec3(12));
    const auto material = base::Make<Material>(
        base::Make<Shader>("RightPulse",
                           "#pragma time_step 0.25\nvec4 Shade() { return v_world.x > 0.0 ? Sample() * (0.6 + 0.4 * "
                           "sin(_Time * 7.0)) : Sample(); }"));
    std::vector<std::pair<float, float>> asked;
    material->SetTimeChanges(std::make_shared<RightOfTheMiddle>(asked));
    sea->SetMaterial(material);
    EXPECT_EQ(Differences(), 0);
    // Frames between steps, at steps, and some that miss steps.
    for (const double seconds : {0.1, 0.1, 0.1, 0.6, 0.25, 1.0, 0.1}) {
        const float before = Program::TimeInSteps(0.25);
        asked.clear();
        EXPECT_EQ(Differences(seconds), 0);
        const float now = Program::TimeInSteps(0.25);
        if (now == before) {
            EXPECT_TRUE(loop.LastDrawn().redrawn.empty());
            EXPECT_TRUE(asked.empty());
        } else {
            EXPECT_NEAR(RedrawnShare(), 312.0F / 600, 0.01F) << "after " << seconds << " s";
            EXPECT_EQ(asked, (std::vector{std::pair(before, now)}));
        }
    }
}

TEST_F(RedrawTest, ACameraClearsTheRectanglesThatItRedrawsToTheColourThatClearingAllGives) {
    Square({-1, 0}, {255, 0, 0, 255});
    // Halves of a byte too, which round to even.
    for (int halves = 0; halves < 64; ++halves) {
        const float channel = static_cast<float>(halves) / 2 / 255;
        camera->background = {channel, 1 - channel, channel / 2, 1};
        EXPECT_EQ(Differences(), 0) << "with " << halves << " halves of a byte";
    }
}

TEST_F(RedrawTest, AQuadThatItsShaderPaintsOpaqueOverAllOfTheViewLeavesTheCameraUncleared) {
    const base::Ref<SpriteRenderer> boat = Square({0, 0}, {200, 60, 40, 255});
    // Its tint's alpha thrown away, as the open sea's is.
    const auto sea = [](bool opaque) {
        return base::Make<Material>(
            base::Make<Shader>("Sea", fmt::format("{}\nvec4 Shade() {{ return vec4(0.1, 0.5, v_color.b, 1.0); }}",
                                                  opaque ? "#pragma opaque" : "")));
    };
    const std::vector<Vertex> corners{{.position = {-0.5F, -0.5F, 0}, .uv = {0, 0}, .color = {255, 255, 255, 128}},
                                      {.position = {-0.5F, 0.5F, 0}, .uv = {0, 1}, .color = {255, 255, 255, 128}},
                                      {.position = {0.5F, 0.5F, 0}, .uv = {1, 1}, .color = {255, 255, 255, 128}},
                                      {.position = {0.5F, -0.5F, 0}, .uv = {1, 0}, .color = {255, 255, 255, 128}}};
    const auto quad = base::Make<Mesh>(corners, std::vector(QUAD_TRIANGLES.begin(), QUAD_TRIANGLES.end()));
    const struct {
        std::string_view what;
        bool opaque;
        Vec3 size;  // the view is 6 by 8 units
        float turn;
        int calls;  // where the boat moves
    } cases[] = {
        {"over all of the view", true, {12, 12, 1}, 0, 2},
        {"turned, and still over all of it", true, {14, 14, 1}, 31, 2},
        {"leaving a strip of the view at the top and the bottom", true, {12, 7.8F, 1}, 0, 3},
        {"a shader that may leave a pixel clear", false, {12, 12, 1}, 0, 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const base::Ref<MeshRenderer> water = Node::Create("Water")->Add<MeshRenderer>();
        water->SetMesh(quad);
        water->SetMaterial(sea(each.opaque));
        water->SetOrder(-1);
        water->GetNode().SetLocalScale(each.size);
        water->GetNode().SetLocalRotation(base::FromEuler({0, 0, each.turn}));
        EXPECT_EQ(Differences(), 0);
        for (const float x : {0.3F, -1.2F, 2.6F}) {
            boat->GetNode().SetPosition({x, 0.4F * x, 0});
            EXPECT_EQ(Differences(), 0) << "the boat at " << x;
            EXPECT_EQ(loop.LastDrawn().drawCalls, each.calls) << "the boat at " << x;
        }
        water->GetNode().Destroy();
    }
}

TEST_F(RedrawTest, AQuadThatItsShaderPaintsOpaqueIsDrawnAgainOnlyWhereItLiesThoughItsShaderHasCorners) {
    const base::Ref<SpriteRenderer> boat = Square({2, 0}, {200, 60, 40, 255});
    boat->GetNode().SetLocalScale(Vec3(0.2F));
    // Over the left half of the view alone; its corners pass through a `Place` that leaves them where they are.
    const base::Ref<MeshRenderer> water = Node::Create("Water")->Add<MeshRenderer>();
    water->SetMesh(Resources::Load<Mesh>("Quad"));
    water->SetMaterial(base::Make<Material>(
        base::Make<Shader>("Sea",
                           "#pragma opaque\nvec4 Shade() { return vec4(0.1, 0.5, 0.7, 1.0); }\n#vertex\n"
                           "void Place(inout vec3 world, inout vec2 uv) {}")));
    water->SetOrder(-1);
    water->GetNode().SetPosition({-1.5F, 0, 0});
    water->GetNode().SetLocalScale({3, 8, 1});
    loop.Step();
    loop.Step();
    boat->GetNode().SetPosition({2.1F, 0, 0});
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(loop.LastDrawn().draws, 2) << "the boat's rectangle cleared and the boat drawn, and not the water";
}

TEST_F(RedrawTest, APictureThatNoFrameShowsForAWhileLeavesTheDeviceAndComesBackFromItsFile) {
    const base::Ref<SpriteRenderer> shown = Square({1, 0}, {0, 0, 255, 255});  // redrawn in every frame
    // About a second, then about half a minute, at thirty frames a second.
    for (const auto& [frames, held] : {std::pair(30, true), std::pair(900, false)}) {
        SCOPED_TRACE(testing::Message() << frames << " frames without it");
        const std::filesystem::path file = test::TempDir() / "Closed.png";
        base::WriteFile(file, test::PlainPng({8, 8}, {255, 0, 0, 255}));
        Resources::Mount({test::TempDir()});
        Image& page = Panel(root, {0, 0, 100, 100});
        page.SetSprite(base::Make<Sprite>(Resources::Require<Texture>("Closed")));
        EXPECT_EQ(loop.Screenshot().At(50, 50), (Color32{255, 0, 0, 255}));

        base::WriteFile(file, test::PlainPng({8, 8}, {0, 255, 0, 255}));
        page.GetNode().SetActive(false);
        for (int frame = 0; frame < frames; ++frame) {
            shown->GetNode().SetPosition({1, frame % 2 * 0.5F, 0});
            loop.Step();
        }
        page.GetNode().SetActive(true);
        EXPECT_EQ(Differences(), 0);
        const Color32 expected = held ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255};
        EXPECT_EQ(loop.ShownPicture().At(50, 50), expected);
        page.GetNode().Destroy();
    }
}

TEST_F(RedrawTest, AShaderThatAFrameLeavesOutIsLinkedAgainWhenItIsDrawnOnceMore) {
    const base::Ref<SpriteRenderer> square = Square({0, 0}, {255, 0, 0, 255});
    square->SetMaterial(base::Make<Material>(
        base::Make<Shader>("Green", "vec4 Shade() { return vec4(0.0, Sample().a, 0.0, Sample().a); }")));
    for (const bool shownMeanwhile : {true, false}) {
        SCOPED_TRACE(shownMeanwhile ? "drawn in the frame after the release" : "left out of that frame");
        EXPECT_EQ(loop.Screenshot().At(300, 400), (Color32{0, 255, 0, 255}));
        loop.ReleaseUndrawnPictures();
        square->GetNode().SetActive(shownMeanwhile);
        static_cast<void>(loop.Screenshot());
        square->GetNode().SetActive(true);
        EXPECT_EQ(loop.Screenshot().At(300, 400), (Color32{0, 255, 0, 255}));
    }
}

TEST_F(RedrawTest, TheRoomThatAFrameOfManyCornersTookIsLetGoOnceTheNextSceneIsDrawn) {
    std::vector<base::Ref<SpriteRenderer>> many;
    for (int index = 0; index < 5000; ++index) {
        const Vec2 at = Vec2(static_cast<float>(index % 70), static_cast<float>(index / 70)) / 20.0F - 1.75F;
        many.push_back(Square(at, {static_cast<std::uint8_t>(index), 80, 0, 255}));
    }
    EXPECT_EQ(Differences(), 0);
    const size_t crowded = loop.DriverBufferBytes();
    for (const base::Ref<SpriteRenderer>& square : many) {
        square->GetNode().SetActive(false);
    }
    const base::Ref<SpriteRenderer> alone = Square({0, 0}, {0, 255, 0, 255});
    loop.ReleaseUndrawnPictures();
    EXPECT_EQ(Differences(), 0);
    EXPECT_LT(loop.DriverBufferBytes(), crowded / 16) << "of " << crowded;
    // Grown again for a frame that needs more.
    for (size_t index = 0; index < many.size(); index += 2) {
        many[index]->GetNode().SetActive(true);
    }
    EXPECT_EQ(Differences(), 0);
    EXPECT_EQ(Differences(), 0);
}

}  // namespace
}  // namespace engine
