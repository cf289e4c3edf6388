/*
 * Draws small canvases off screen and compares pixels of the screenshots with values worked out by
 * hand or with another screenshot. A test builds nodes under the fixture's `root`, calls
 * `loop.Screenshot()` to run a frame, and reads the bitmap by point, by count or by block.
 * Coordinates start at the lower left and y grows upwards, in rectangles and pictures alike. The
 * later tests write PNG files, mount their directory and follow when a texture's pixels and
 * smaller levels are held, so there the order of writes, releases and frames is what is being
 * tested.
 */
#include <cmath>
#include <tuple>

#include "base/files.h"
#include "canvas_fixture.h"
#include "engine/engine_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/text/world_text.h"

namespace engine {
namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color32 OPAQUE_RED{255, 0, 0, 255};
constexpr Color32 OPAQUE_GREEN{0, 255, 0, 255};
constexpr Color32 OPAQUE_WHITE{};
// Opaque black, the colour a screenshot has where nothing was drawn. The ring pictures use it as
// their dark texel too.
constexpr Color32 NOTHING{0, 0, 0, 255};

class CanvasPixelTest : public CanvasTest {
protected:
    CanvasPixelTest() : CanvasTest(LoopMode::OffScreen) {}

    /// 30 x 30, white within a frame of 10.
    static base::Ref<Sprite> Framed(Color32 frame) {
        // 900 is 30 x 30 pixels, all in the frame's colour at first. The loop then whitens columns
        // 10 to 19 of rows 10 to 19, which matches the border of 10 given to the sprite.
        Bitmap bitmap{{30, 30}, std::vector(900, frame)};
        for (int row = 10; row < 20; ++row) {
            std::fill_n(bitmap.pixels.begin() + row * 30 + 10, 10, OPAQUE_WHITE);
        }
        return base::Make<Sprite>(Texture::FromBitmap(bitmap),
                                  Sprite::Shape{.rect = {0, 0, 30, 30}, .border = Vec4(10)});
    }

    /// The pixels of `area` of a screenshot, row by row.
    static std::vector<Color32> Block(const Bitmap& picture, Rect area) {
        std::vector<Color32> pixels;
        // The far edges are exclusive, so a 16 x 16 area gives 256 pixels and index 8 * 16 + 8 is
        // column 8 of row 8. Fractions in the area are cut off.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
                pixels.push_back(picture.At(x, y));
            }
        }
        return pixels;
    }

    /// The screen once the pictures that no frame drew are let go and `node`, left out of a frame, is drawn again:
    /// its pictures are then held anew from what its drawings ask of them.
    Bitmap DrawnAgain(Node& node) {
        loop.ReleaseUndrawnPictures();
        node.SetActive(false);
        // This frame is taken for its effect, not its picture. A texture that is still drawn in
        // the frame after the release stays as it was, so the node has to miss one whole frame.
        static_cast<void>(loop.Screenshot());
        node.SetActive(true);
        return loop.Screenshot();
    }

    static int CountIn(const Bitmap& picture, Rect area, Color32 color) {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
                count += picture.At(x, y) == color ? 1 : 0;
            }
        }
        return count;
    }

    /// `Rings` and its `Twin`, in files: white rings around black, four pixels square. Their smaller levels are light
    /// grey, where the picture alone, read at a quarter of its size, is black.
    static void MountRings() {
        Bitmap rings{{64, 64}, std::vector(64 * 64, OPAQUE_WHITE)};
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // In every 4 x 4 tile the middle 2 x 2 texels are black, so 12 of 16 are white and
                // the mean is 255 * 12 / 16 = 191. At a quarter of the size a pixel's middle falls
                // between texels 1 and 2, where all four neighbours are black. A result near 191
                // therefore proves that smaller levels were read.
                if (x % 4 == 1 || x % 4 == 2) {
                    rings.pixels[y * 64 + x] = y % 4 == 1 || y % 4 == 2 ? NOTHING : OPAQUE_WHITE;
                }
            }
        }
        // Two files with the same pixels give two textures whose levels are held independently, so
        // one can serve as the reference for the other.
        for (const char* name : {"Rings.png", "Twin.png"}) {
            base::WriteFile(test::TempDir() / name, rings.ToPng());
        }
        Resources::Mount({test::TempDir()});
    }
};

// The window keeps x below 150, and the stretched sprite's opaque middle keeps 100 to 200 both
// ways. The red child ends at y 150, so red is left from 100 to 150 on both axes. The points
// tested lie inside it, in the transparent frame, beyond the window and above the child. The
// half-transparent blue strip then halves the red beneath it: 255 / 2 is about 128.
TEST_F(CanvasPixelTest, MasksCutToRectanglesAndShapesAndColoursBlend) {
    RectTransform& window = Box(root, {0, 0, 150, 300});
    Add<Mask>(window);
    Image& shape = Panel(window, {0, 0, 300, 300});
    shape.SetSprite(Framed({0, 0, 0, 0}));
    Add<Mask>(shape.GetRect()).SetShowGraphic(false);
    Panel(shape.GetRect(), {0, 0, 600, 150}, RED);
    Panel(root, {0, 120, 600, 10}, {0, 0, 1, 0.5F});

    const Bitmap picture = loop.Screenshot();
    EXPECT_EQ(picture.At(125, 140), OPAQUE_RED);
    EXPECT_EQ(picture.At(50, 140), NOTHING);
    EXPECT_EQ(picture.At(175, 140), NOTHING);
    EXPECT_EQ(picture.At(125, 175), NOTHING);
    EXPECT_NEAR(picture.At(125, 125).r, 128, 1);
    EXPECT_NEAR(picture.At(400, 125).b, 128, 1);
}

// Each case lights a subset of eight points around the middle of a 100 x 100 image. For example,
// `Radial360` from origin 2, clockwise, at 0.375 sweeps 135 degrees from the top. The points at
// about 21, 69 and 111 degrees are lit and the one at 159 is not, which gives "###.....".
TEST_F(CanvasPixelTest, FillsStartAtTheirOrigins) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::string lit;  // of eight points, clockwise from just right of the top
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5F, "....####"},   {FillMethod::Horizontal, 1, true, 0.25F, ".##....."},
        {FillMethod::Vertical, 1, true, 0.5F, "##....##"},     {FillMethod::Radial90, 0, true, 0.5F, "#....###"},
        {FillMethod::Radial90, 1, false, 0.5F, "...####."},    {FillMethod::Radial180, 0, true, 0.5F, "....####"},
        {FillMethod::Radial180, 1, false, 0.5F, "..####.."},   {FillMethod::Radial360, 2, true, 0.375F, "###....."},
        {FillMethod::Radial360, 0, false, 0.125F, "...#...."}, {FillMethod::Radial360, 1, true, 1, "########"},
        {FillMethod::Radial360, 1, true, 0, "........"},
    };
    const IVec2 points[] = {{65, 90}, {90, 65}, {90, 35}, {65, 10}, {35, 10}, {10, 35}, {10, 65}, {35, 90}};
    // One image serves all the cases, so the loop has to set all four fill settings every time or
    // a case would inherit them from the one before.
    Image& image = Panel(root, {0, 0, 100, 100});
    image.SetType(ImageType::Filled);
    for (const Case& each : cases) {
        image.SetFillMethod(each.method);
        image.SetFillOrigin(each.origin);
        image.SetFillClockwise(each.clockwise);
        image.SetFillAmount(each.amount);
        const Bitmap picture = loop.Screenshot();
        std::string lit;
        for (const IVec2 point : points) {
            lit += picture.At(point.x, point.y) == OPAQUE_WHITE ? '#' : '.';
        }
        // `each` refers to the array element itself, so subtracting the array's start gives the
        // index of the case. A copy in the loop would break this.
        EXPECT_EQ(lit, each.lit) << "case " << &each - cases;
    }
}

TEST_F(CanvasPixelTest, SlicesKeepTheirBordersAndAspectIsKept) {
    Image& image = Panel(root, {0, 0, 300, 90});
    image.SetSprite(Framed(OPAQUE_RED));
    for (const ImageType type : {ImageType::Sliced, ImageType::Tiled}) {
        image.SetType(type);
        const Bitmap picture = loop.Screenshot();
        // The strip is 8 high, within the border of 10, and 10 wider than the image. A count of
        // exactly 300 * 8 shows that the border was not stretched and that nothing spills past the
        // right edge.
        EXPECT_EQ(CountIn(picture, {0, 0, 310, 8}, OPAQUE_RED), 300 * 8);
        EXPECT_EQ(CountIn(picture, {30, 30, 240, 30}, OPAQUE_WHITE), 240 * 30);
    }
    image.SetType(ImageType::Simple);
    image.SetPreserveAspect(true);
    // A square sprite in a 300 x 90 box shrinks to 90 x 90. Row 5 lies in its lower frame, now 30
    // pixels thick, so the whole width of 90 is red.
    EXPECT_EQ(CountIn(loop.Screenshot(), {0, 5, 300, 1}, OPAQUE_RED), 90);
}

TEST_F(CanvasPixelTest, TextLooksTheSameAtAnyFractionOfAPixel) {
    Label(root, {0, 0, 200, 50}, "Harbour");
    Label(root, {0.3F, 100.3F, 200, 50}, "Harbour");
    const Bitmap picture = loop.Screenshot();
    const int solid = CountIn(picture, {0, 0, 200, 50}, OPAQUE_WHITE);
    // Without this lower bound, two labels that drew nothing would count as equal.
    EXPECT_GT(solid, 50);
    EXPECT_EQ(CountIn(picture, {0, 100, 200, 50}, OPAQUE_WHITE), solid);
}

TEST_F(CanvasPixelTest, CamerasDrawWorldTextAndWorldCanvases) {
    const base::Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
    // The size is half the height seen, so 8 units fill the 800 pixels and one unit is 100 pixels.
    // The world's origin lands on (300, 400), where the text starts, and the sign's position (-2,
    // -2) on (100, 200).
    camera->size = 4;
    camera->GetNode().SetPosition({0, 0, -10});
    const base::Ref<WorldText> text = Node::Create("Text")->Add<WorldText>();
    text->SetText("H");
    text->SetAnchor(Alignment::LowerLeft);
    const base::Ref<Canvas> sign = Node::Create("Sign")->Add<Canvas>();
    sign->SetSpace(CanvasSpace::World);
    sign->GetNode().SetPosition({-2, -2, 0});
    sign->GetRect().SetSizeDelta({1, 1});
    Panel(sign->GetRect(), {0, 0, 1, 1}, RED);

    const Bitmap picture = loop.Screenshot();
    EXPECT_GT(CountIn(picture, {300, 400, 75, 115}, OPAQUE_WHITE), 1000);
    EXPECT_EQ(CountIn(picture, {0, 100, 200, 200}, OPAQUE_RED), 100 * 100);
    // The point lies at the sign's position, so a world canvas is drawn but does not answer this
    // hit test.
    EXPECT_FALSE(CanvasSystem::HitTest({100, 200}));
}

TEST_F(CanvasPixelTest, AFigureBelowAScreenCanvasIsDrawnAmongItsPicturesNotByCameras) {
    const base::Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
    // One world unit is one pixel here and the camera looks at (300, 400), so world and screen
    // coordinates agree. A camera that drew the figure as well would put it on the very same spot.
    camera->size = 400;
    camera->GetNode().SetPosition({300, 400, -10});
    Panel(root, {0, 0, 300, 300}, Color::BLACK);
    RectTransform& holder = Box(root, {100, 100, 100, 100});
    const base::Ref<Node> figure = Node::Create("Figure", &holder.GetNode());
    figure->SetLocalPosition(Vec3(holder.LocalRect().Center(), 0));
    // The sprite is one unit wide, so the figure covers 130 to 170 on both axes. The blue panel
    // starts at x 150 and leaves 20 x 40 red pixels.
    figure->SetLocalScale(Vec3(40, 40, 1));
    const base::Ref<SpriteRenderer> body = figure->Add<SpriteRenderer>();
    body->SetSprite(base::Make<Sprite>(Texture::FromBitmap({{1, 1}, {OPAQUE_RED}}),
                                       Sprite::Shape{.rect = {0, 0, 1, 1}, .pixelsPerUnit = 1}));
    Panel(root, {150, 0, 150, 300}, {0, 0, 1, 1});  // over the figure's right half

    EXPECT_TRUE(body->OnScreenCanvas());
    const Bitmap picture = loop.Screenshot();
    EXPECT_EQ(CountIn(picture, {0, 0, 600, 800}, OPAQUE_RED), 20 * 40);  // once, and only its left half
    EXPECT_EQ(CountIn(picture, {130, 130, 20, 40}, OPAQUE_RED), 20 * 40);
}

TEST_F(CanvasPixelTest, APictureThatAFrameLeavesOutLeavesTheDeviceAndComesBackFromItsFile) {
    for (const bool shownMeanwhile : {true, false}) {
        SCOPED_TRACE(shownMeanwhile ? "shown in the frame after the release" : "left out of that frame");
        const std::filesystem::path file = test::TempDir() / "Flag.png";
        base::WriteFile(file, test::PlainPng({8, 8}, OPAQUE_RED));
        Resources::Mount({test::TempDir()});
        Image& flag = Panel(root, {0, 0, 100, 100});
        flag.SetSprite(base::Make<Sprite>(Resources::Require<Texture>("Flag")));
        EXPECT_EQ(loop.Screenshot().At(50, 50), OPAQUE_RED);

        // The file changes colour while the texture is in use, so the colour on screen tells where
        // the pixels came from: red was still held, green was read from the file again.
        base::WriteFile(file, test::PlainPng({8, 8}, OPAQUE_GREEN));
        EXPECT_EQ(loop.Screenshot().At(50, 50), OPAQUE_RED) << "the device holds the pixels";
        loop.ReleaseUndrawnPictures();
        // The release alone does not drop the picture. Drawn in the next frame it stays red, while
        // left out of that frame it goes and comes back green.
        flag.GetNode().SetActive(shownMeanwhile);
        static_cast<void>(loop.Screenshot());
        flag.GetNode().SetActive(true);
        EXPECT_EQ(loop.Screenshot().At(50, 50), shownMeanwhile ? OPAQUE_RED : OPAQUE_GREEN);
        flag.GetNode().Destroy();
    }
}

TEST_F(CanvasPixelTest, APictureShownLargerThanItsSizeIsHeldWithoutItsLevelsUntilADrawingShowsItSmaller) {
    MountRings();
    const base::Ref<Texture> texture = Resources::Require<Texture>("Rings");
    constexpr Rect LARGE{0, 0, 128, 128};
    constexpr Rect NEARLY{150, 0, 46, 46};  // a pixel spans 1.39 texels, where the levels are not read yet
    constexpr Rect SMALL{200, 0, 16, 16};
    constexpr Rect TWIN{300, 0, 16, 16};
    Image& large = Panel(root, LARGE);
    large.SetSprite(base::Make<Sprite>(texture));
    // Being a child of `large`, this panel is switched off along with it, so `DrawnAgain` on one
    // node leaves out both drawings of the texture.
    Panel(large.GetRect(), NEARLY).SetSprite(base::Make<Sprite>(texture));  // from the screen's corner too
    const Bitmap withLevels = loop.Screenshot();
    EXPECT_FALSE(texture->HeldWithoutLevels()) << "room for its levels was made before its drawings were seen";

    const Bitmap withoutLevels = DrawnAgain(large.GetNode());
    EXPECT_TRUE(texture->HeldWithoutLevels());

    // 64 texels over 16 pixels are 4 texels a pixel, so this drawing needs the smaller levels. One
    // frame has to be enough to bring them back, with the twin, never held without levels, as the
    // reference.
    Panel(root, SMALL).SetSprite(base::Make<Sprite>(texture));
    Panel(root, TWIN).SetSprite(base::Make<Sprite>(Resources::Require<Texture>("Twin")));
    const Bitmap both = loop.Screenshot();
    EXPECT_FALSE(texture->HeldWithoutLevels());
    for (const Rect area : {LARGE, NEARLY}) {
        EXPECT_EQ(Block(withoutLevels, area), Block(withLevels, area)) << "drawn larger, the levels change no pixel";
        EXPECT_EQ(Block(both, area), Block(withLevels, area));
    }
    EXPECT_EQ(Block(both, SMALL), Block(both, TWIN)) << "drawn smaller, as if it had its levels from the start";
    EXPECT_NEAR(Block(both, SMALL)[8 * 16 + 8].r, 191, 2);
}

TEST_F(CanvasPixelTest, ACallThatShowsAPictureLargerReadsItsFirstLevelAloneAndTheNextThatShowsItSmallerAllItsLevels) {
    MountRings();
    const base::Ref<Texture> texture = Resources::Require<Texture>("Rings");
    constexpr Rect LARGE{0, 0, 128, 128};
    constexpr Rect NEARLY{150, 0, 46, 46};  // 1.39 texels a pixel
    constexpr Rect SMALL{200, 0, 16, 16};
    constexpr Rect TWIN{300, 0, 16, 16};
    // Outside the clip, a call of their own, drawn before the clipped call that shows the picture smaller.
    Image& largeAlone = Panel(root, LARGE);
    Image& nearlyAlone = Panel(root, NEARLY);
    // The clip contains all four areas, the furthest ending at x 316, so it cuts no pixel and
    // merely puts the panels into a call of their own.
    RectTransform& clipped = Box(root, {0, 0, 400, 200});
    Add<Mask>(clipped);
    Image& large = Panel(clipped, LARGE);
    Image& nearly = Panel(clipped, NEARLY);
    for (Image* image : {&largeAlone, &nearlyAlone, &large, &nearly, &Panel(clipped, SMALL)}) {
        image->SetSprite(base::Make<Sprite>(texture));
    }
    Panel(clipped, TWIN).SetSprite(base::Make<Sprite>(Resources::Require<Texture>("Twin")));
    // The same areas are drawn twice, once beside the small panel within the clip and once outside
    // it. Just one of the two sets is active in a frame, so blocks at equal places can be
    // compared.
    largeAlone.GetNode().SetActive(false);
    nearlyAlone.GetNode().SetActive(false);
    const Bitmap inOneCall = loop.Screenshot();
    EXPECT_FALSE(texture->HeldWithoutLevels());

    large.GetNode().SetActive(false);
    nearly.GetNode().SetActive(false);
    largeAlone.GetNode().SetActive(true);
    nearlyAlone.GetNode().SetActive(true);
    const Bitmap apart = loop.Screenshot();
    for (const Rect area : {LARGE, NEARLY}) {
        EXPECT_EQ(Block(apart, area), Block(inOneCall, area)) << "drawn larger, the first level gives every pixel";
    }
    for (const Bitmap* picture : {&inOneCall, &apart}) {
        EXPECT_EQ(Block(*picture, SMALL), Block(*picture, TWIN)) << "drawn smaller, through all of its levels";
        EXPECT_NEAR(Block(*picture, SMALL)[8 * 16 + 8].r, 191, 2);
    }
}

TEST_F(CanvasPixelTest, ADrawingThatSpansAtMostTwoTexelsAPixelReadsTheFirstLevelAloneWhateverElseItsCallShows) {
    MountRings();
    const base::Ref<Texture> texture = Resources::Require<Texture>("Rings");
    constexpr Rect HALF{0, 0, 36, 36};  // 1.78 texels a pixel, where the levels would be read
    Panel(root, HALF).SetSprite(base::Make<Sprite>(texture));
    Image& small = Panel(root, {200, 0, 16, 16});  // in the same call, read through all the levels
    small.SetSprite(base::Make<Sprite>(texture));
    const Bitmap withSmaller = loop.Screenshot();
    EXPECT_NEAR(Block(withSmaller, {200, 0, 16, 16})[8 * 16 + 8].r, 191, 2);
    small.GetNode().SetActive(false);
    const Bitmap alone = loop.Screenshot();
    EXPECT_EQ(Block(withSmaller, HALF), Block(alone, HALF)) << "what else the call shows changes none of its pixels";

    // The rings' first level filtered at each pixel's middle; the mean of its levels, mixed in, would be 191.
    const auto white = [](int texel) { return texel % 4 != 1 && texel % 4 != 2; };
    // Bilinear filtering done by hand. Pixel 1 has its middle at 1.5, which is texel 1.5 * 64 / 36
    // - 0.5 = 2.17, so texel 2 weighs 0.83 and texel 3 weighs 0.17. At pixel (1, 1) only corner
    // (2, 2) is black, with weight 0.69, which gives 255 * 0.31, about 78 and far from 191.
    const auto firstLevel = [&](float u, float v) {
        const auto corner = [](float at) {
            const float texel = at * 64 / HALF.width - 0.5F;
            return std::pair(static_cast<int>(std::floor(texel)), texel - std::floor(texel));
        };
        const auto [x, fx] = corner(u);
        const auto [y, fy] = corner(v);
        float sum = 0;
        for (const auto& [dx, dy, weight] : {std::tuple(0, 0, (1 - fx) * (1 - fy)), std::tuple(1, 0, fx * (1 - fy)),
                                             std::tuple(0, 1, (1 - fx) * fy), std::tuple(1, 1, fx * fy)}) {
            sum += weight * (white(x + dx) || white(y + dy) ? 255.0F : 0.0F);
        }
        return sum;
    };
    int far = 0;
    // The outermost pixels are left out, so 34 x 34 are compared, with a tolerance of 3 for
    // rounding.
    for (int y = 1; y + 1 < int(HALF.height); ++y) {
        for (int x = 1; x + 1 < int(HALF.width); ++x) {
            const float expected = firstLevel(float(x) + 0.5F, float(y) + 0.5F);
            far += std::abs(float(alone.At(x, y).r) - expected) > 3 ? 1 : 0;
        }
    }
    EXPECT_EQ(far, 0) << "of the pixels within its edge, those that the first level alone does not give";
}

TEST_F(CanvasPixelTest, APictureThatItsShaderReadsAtItsOwnSizeIsHeldWithoutLevelsAndDrawsWhatItsLargestLevelDraws) {
    // Shown at a quarter of its size, where `Sample` would read the smaller levels; the picture's own read differs
    // from the levels' wherever the rings are.
    Bitmap rings{{64, 64}, std::vector(64 * 64, OPAQUE_WHITE)};
    for (size_t pixel = 0; pixel < rings.pixels.size(); ++pixel) {
        // Black where either test holds, so 9 of 16 texels are white and the smaller levels
        // average about 143. Filtering the largest level between texels 1 and 2 finds one white
        // neighbour in four, about 64, so the two reads cannot be confused.
        rings.pixels[pixel] = (pixel % 64) % 4 == 1 || (pixel / 64) % 4 == 2 ? NOTHING : OPAQUE_WHITE;
    }
    for (const char* name : {"Rings.png", "Twin.png"}) {
        base::WriteFile(test::TempDir() / name, rings.ToPng());
    }
    Resources::Mount({test::TempDir()});
    constexpr std::string_view READ = "vec4 Shade() { return textureLod(_MainTex, v_uv, 0.0) * v_color; }";
    const auto shown = [&](const char* picture, Rect area, std::string_view pragma) -> Image& {
        Image& image = Panel(root, area);
        image.SetSprite(base::Make<Sprite>(Resources::Require<Texture>(picture)));
        image.SetMaterial(base::Make<Material>(base::Make<Shader>(picture, fmt::format("{}\n{}", pragma, READ))));
        return image;
    };
    constexpr Rect OWN{0, 0, 16, 16};
    constexpr Rect TWIN{100, 0, 16, 16};
    Image& image = shown("Rings", OWN, "#pragma without_levels");
    shown("Twin", TWIN, "");
    const base::Ref<Texture> own = Resources::Require<Texture>("Rings");
    const Bitmap withLevels = loop.Screenshot();
    EXPECT_FALSE(own->HeldWithoutLevels()) << "room for its levels was made before its drawings were seen";

    const Bitmap picture = DrawnAgain(image.GetNode());
    EXPECT_TRUE(own->HeldWithoutLevels());
    EXPECT_FALSE(Resources::Require<Texture>("Twin")->HeldWithoutLevels());
    EXPECT_EQ(Block(picture, OWN), Block(picture, TWIN));
    EXPECT_EQ(Block(picture, OWN), Block(withLevels, OWN));

    Panel(root, {200, 0, 16, 16}).SetSprite(base::Make<Sprite>(own));  // read by `Sample`, at a quarter
    const Bitmap both = loop.Screenshot();
    EXPECT_FALSE(own->HeldWithoutLevels()) << "a drawing that reads its levels gets them";
    EXPECT_EQ(Block(both, OWN), Block(picture, TWIN));
}

TEST_F(CanvasPixelTest, ABuiltInPictureIsReadFromItsFileWhenItIsFirstDrawnAndNotHeldBefore) {
    const std::filesystem::path file = test::TempDir() / "Flag.png";
    base::WriteFile(file, test::PlainPng({8, 8}, OPAQUE_RED));
    Resources::Mount({test::TempDir()});
    const base::Ref<Texture> texture = Resources::Require<Texture>("Flag");
    // Replaced after `Require` but before the first frame. Green on screen means that the pixels
    // were read at drawing time, not when the texture was looked up.
    base::WriteFile(file, test::PlainPng({8, 8}, OPAQUE_GREEN));
    Panel(root, {0, 0, 100, 100}).SetSprite(base::Make<Sprite>(texture));
    EXPECT_EQ(loop.Screenshot().At(50, 50), OPAQUE_GREEN);
}

}  // namespace
}  // namespace engine
