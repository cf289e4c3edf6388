#include <filesystem>
#include <set>

#include "base/files.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "support/test_support.h"

namespace engine {
namespace {

constexpr const char* RED = "vec4 Shade() { return vec4(1.0, 0.0, 0.0, 1.0); }";
constexpr const char* GREEN = "vec4 Shade() { return vec4(0.0, 1.0, 0.0, 1.0); }";
// Red where its material asks for it, and otherwise the plain drawing.
constexpr const char* RED_WHEN_ASKED = R"(#pragma plain_without_keywords
vec4 Shade() {
#ifdef RED
    return vec4(1.0, 0.0, 0.0, 1.0);
#endif
    return Sample();
})";
constexpr Color32 RED_PIXEL{255, 0, 0, 255};
constexpr Color32 GREEN_PIXEL{0, 255, 0, 255};
constexpr Color32 BLUE_PIXEL{0, 0, 255, 255};

/// The middle of a frame, in a loop of its own, that draws a blue square with the shader `shade`, or plainly without
/// one, over the whole screen, the programs kept in `programs`.
Color32 Drawn(const char* shade, const std::filesystem::path& programs, const std::string& keyword = {}) {
    Loop loop({.mode = LoopMode::OffScreen, .size = IVec2{32, 32}, .programs = programs});
    const base::Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
    camera->size = 1;
    camera->GetNode().SetPosition({0, 0, -10});
    const base::Ref<SpriteRenderer> square = Node::Create("Square")->Add<SpriteRenderer>();
    square->SetSprite(base::Make<Sprite>(Texture::FromBitmap({{2, 2}, std::vector(4, BLUE_PIXEL)}),
                                         Sprite::Shape{.rect = {0, 0, 2, 2}, .pixelsPerUnit = 0.5F}));
    if (shade) {
        const base::Ref<Material> material = base::Make<Material>(base::Make<Shader>("Shade", shade));
        if (!keyword.empty()) {
            material->EnableKeyword(keyword);
        }
        square->SetMaterial(material);
    }
    loop.Step();
    return loop.Screenshot().At(16, 16);
}

/// Red where the driver reads a batch's picture by its slot as an index.
constexpr const char* RED_BY_INDEX = R"(vec4 Shade() {
#ifdef SLOT_BY_INDEX
    return vec4(1.0, 0.0, 0.0, 1.0);
#endif
    return Sample();
})";

/// In a loop of its own, the programs kept in `programs`: three pictures, red, green and blue, in one draw call, in
/// stripes three pixels wide by turns, so that the rasteriser's blocks of pixels hold several; each stripe's middle.
std::vector<Color32> DrawnThreePictures(const std::filesystem::path& programs) {
    Loop loop({.mode = LoopMode::OffScreen, .size = IVec2{18, 24}, .programs = programs});
    std::vector<base::Ref<Texture>> pictures;
    for (const Color32 color : {RED_PIXEL, GREEN_PIXEL, BLUE_PIXEL}) {
        pictures.push_back(Texture::FromBitmap({{1, 1}, {color}}));
    }
    int calls = 0;
    Loop::Events().OnDrawOverlay.Add([&](DrawList& list) {
        for (int stripe = 0; stripe < 6; ++stripe) {
            const auto x = static_cast<float>(3 * stripe);
            const std::array<Vertex, 4> corners{{{.position = {x, 0, 0}},
                                                 {.position = {x, 3, 0}},
                                                 {.position = {x + 3, 3, 0}},
                                                 {.position = {x + 3, 0, 0}}}};
            list.Add({.vertices = corners, .texture = pictures.at(static_cast<size_t>(stripe % 3)).Get()});
        }
        calls = static_cast<int>(list.Batches().size());
    });
    const Bitmap shot = loop.Screenshot();
    EXPECT_EQ(calls, 1);
    std::vector<Color32> middles;
    for (int stripe = 0; stripe < 6; ++stripe) {
        middles.push_back(shot.At(3 * stripe + 1, 1));
    }
    return middles;
}

const std::vector<Color32> THREE_PICTURES{RED_PIXEL, GREEN_PIXEL, BLUE_PIXEL, RED_PIXEL, GREEN_PIXEL, BLUE_PIXEL};

/// The programs kept in `folder`.
std::vector<std::filesystem::path> Programs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".program") {
            programs.push_back(entry.path());
        }
    }
    return programs;
}

/// The files of `folder` that `other` has none of by that name.
std::vector<std::filesystem::path> OnlyIn(const std::filesystem::path& folder, const std::filesystem::path& other) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!std::filesystem::exists(other / entry.path().filename())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ProgramTest, ALaterRunLinksTheProgramKeptByAnEarlierOneAndCompilesOneThatTheDriverRefuses) {
    const std::filesystem::path red = test::TempDir() / "red";
    const std::filesystem::path green = test::TempDir() / "green";
    ASSERT_EQ(Drawn(RED, red), RED_PIXEL);
    if (!std::filesystem::exists(red)) {
        GTEST_SKIP() << "the graphics driver gives no programs to keep";
    }
    ASSERT_EQ(Drawn(GREEN, green), GREEN_PIXEL);
    // The two runs kept the same plain programs, and each its own shader's.
    const std::vector<std::filesystem::path> redOwn = OnlyIn(red, green);
    const std::vector<std::filesystem::path> greenOwn = OnlyIn(green, red);
    ASSERT_EQ(redOwn.size(), 1);
    ASSERT_EQ(greenOwn.size(), 1);

    // Where the green shader's program is kept there is now the red one's, and a later run links what it finds.
    std::filesystem::copy_file(redOwn[0], greenOwn[0], std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Drawn(GREEN, green), RED_PIXEL);

    // What the driver does not take, as a file cut short, is compiled again and kept anew.
    const std::string whole = base::ReadFile(redOwn[0]);
    base::WriteFile(greenOwn[0], whole.substr(0, whole.size() / 2));
    EXPECT_EQ(Drawn(GREEN, green), GREEN_PIXEL);
    EXPECT_EQ(Drawn(GREEN, green), GREEN_PIXEL);
    EXPECT_NE(base::ReadFile(greenOwn[0]), base::ReadFile(redOwn[0]));
    EXPECT_GT(base::ReadFile(greenOwn[0]).size(), whole.size() / 2);
}

TEST(ProgramTest, AShaderThatDrawsPlainlyWithNoKeywordOnSharesThePlainProgramUntilOneIsOn) {
    const std::filesystem::path plain = test::TempDir() / "plain";
    ASSERT_EQ(Drawn(nullptr, plain), BLUE_PIXEL);
    if (!std::filesystem::exists(plain)) {
        GTEST_SKIP() << "the graphics driver gives no programs to keep";
    }
    const std::filesystem::path shared = test::TempDir() / "shared";
    EXPECT_EQ(Drawn(RED_WHEN_ASKED, shared), BLUE_PIXEL);
    EXPECT_THAT(OnlyIn(shared, plain), testing::IsEmpty()) << "linked a program of its own";
    const std::filesystem::path own = test::TempDir() / "own";
    EXPECT_EQ(Drawn(RED_WHEN_ASKED, own, "RED"), RED_PIXEL);
    EXPECT_EQ(OnlyIn(own, plain).size(), 1);
}

TEST(ProgramTest, BatchesOfSeveralPicturesShareTheProgramOfEightWhereTheDriverReadsTheirSlotsAsAnIndex) {
    const std::filesystem::path one = test::TempDir() / "one";
    ASSERT_EQ(Drawn(nullptr, one), BLUE_PIXEL);
    if (!std::filesystem::exists(one)) {
        GTEST_SKIP() << "the graphics driver gives no programs to keep";
    }
    if (Drawn(RED_BY_INDEX, test::TempDir() / "asked") != RED_PIXEL) {
        GTEST_SKIP() << "the graphics driver chooses a batch's picture by a chain of comparisons";
    }
    const std::filesystem::path three = test::TempDir() / "three";
    EXPECT_EQ(DrawnThreePictures(three), THREE_PICTURES);
    EXPECT_THAT(OnlyIn(three, one), testing::IsEmpty()) << "linked a program for four pictures";
}

TEST(ProgramTest, BatchesOfSeveralPicturesKeepTheirOwnProgramsWhereTheProgramOfEightDrewTwoUnlikeThatOfTwo) {
    // A device that has just started has linked the two programs that it compared, and no other.
    const std::filesystem::path compared = test::TempDir() / "compared";
    {
        Loop loop({.mode = LoopMode::OffScreen, .size = IVec2{4, 4}, .programs = compared});
    }
    if (!std::filesystem::exists(compared)) {
        GTEST_SKIP() << "the graphics driver gives no programs to keep, or reads no slot as an index";
    }
    const std::vector<std::filesystem::path> linked = Programs(compared);
    ASSERT_EQ(linked.size(), 2);
    // What the start saw is let go, as a new driver's start would, so that the next start compares the two again.
    std::filesystem::remove(compared / "several_pictures.outcome");

    // Linked from there, the two now draw red and green, and so unlike each other.
    const std::filesystem::path red = test::TempDir() / "red";
    const std::filesystem::path green = test::TempDir() / "green";
    ASSERT_EQ(Drawn(RED, red), RED_PIXEL);
    ASSERT_EQ(Drawn(GREEN, green), GREEN_PIXEL);
    const std::vector<std::filesystem::path> redOwn = OnlyIn(red, green);
    const std::vector<std::filesystem::path> greenOwn = OnlyIn(green, red);
    ASSERT_EQ(redOwn.size(), 1);
    ASSERT_EQ(greenOwn.size(), 1);
    std::filesystem::copy_file(redOwn[0], linked[0], std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(greenOwn[0], linked[1], std::filesystem::copy_options::overwrite_existing);
    // Three pictures are drawn by a program of their own, compiled now, and each shows where it is drawn.
    EXPECT_EQ(DrawnThreePictures(compared), THREE_PICTURES);
}

TEST(ProgramTest, AStartTakesWhatAnEarlierOneSawOfTheProgramOfEightAndComparesAgainWhenTheDriverCodeOrCheckDiffers) {
    if (Drawn(RED_BY_INDEX, test::TempDir() / "asked") != RED_PIXEL) {
        GTEST_SKIP() << "the graphics driver chooses a batch's picture by a chain of comparisons";
    }
    const std::filesystem::path kept = test::TempDir() / "kept";
    {
        Loop loop({.mode = LoopMode::OffScreen, .size = IVec2{4, 4}, .programs = kept});
    }
    const std::filesystem::path outcome = kept / "several_pictures.outcome";
    ASSERT_TRUE(std::filesystem::exists(outcome));
    const std::string seen = base::ReadFile(outcome);
    ASSERT_TRUE(seen.ends_with(" 1")) << "the two drew alike";

    // Kept as drawing unlike, the next start takes that without comparing: three pictures link a program for four.
    base::WriteFile(outcome, seen.substr(0, seen.size() - 1) + '0');
    const size_t programs = Programs(kept).size();
    EXPECT_EQ(DrawnThreePictures(kept), THREE_PICTURES);
    EXPECT_EQ(Programs(kept).size(), programs + 1);

    // Kept for another driver or other code, it is compared again, and kept anew.
    base::WriteFile(outcome, std::string(seen.size() - 2, '0') + " 0");
    EXPECT_EQ(DrawnThreePictures(kept), THREE_PICTURES);
    EXPECT_EQ(base::ReadFile(outcome), seen);

    // Kept by a start whose comparison drew other stripes or pictures, likewise.
    ASSERT_EQ(std::ranges::count(seen, ' '), 2) << "the driver's and the programs' digest, the drawing's, the outcome";
    const size_t drawing = seen.find(' ') + 1;
    base::WriteFile(outcome, seen.substr(0, drawing) + std::string(seen.size() - drawing - 2, '0') + " 0");
    EXPECT_EQ(DrawnThreePictures(kept), THREE_PICTURES);
    EXPECT_EQ(base::ReadFile(outcome), seen);
}

}  // namespace
}  // namespace engine
