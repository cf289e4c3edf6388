#include <filesystem>
#include <set>

#include "base/files.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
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

}  // namespace
}  // namespace engine
