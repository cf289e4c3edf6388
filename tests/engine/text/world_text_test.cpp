#include "engine/text/world_text.h"

#include <set>
#include <stdexcept>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/canvas/canvas_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_picture.h"
#include "support/pixels.h"

namespace engine {
namespace {

constexpr Color NAVY_SHADOW{0.024F, 0.094F, 0.173F, 0.816F};

/// World texts under a camera of 100 pixels to a unit.
class WorldTextTest : public CanvasTest {
protected:
    explicit WorldTextTest(const LoopOptions& options = WithFonts(LoopMode::OffScreen, {600, 800}))
        : CanvasTest(options) {
        camera->size = 4;
        camera->background = {0.1F, 0.5F, 0.7F, 1};
        camera->GetNode().SetPosition({0, 0, -10});
    }

    static base::Ref<WorldText> Add(std::string content, Vec3 at, float size, Color color, Color shadow) {
        const base::Ref<WorldText> text = Node::Create("Text")->Add<WorldText>();
        text->SetText(std::move(content));
        text->GetNode().SetPosition(at);
        text->SetSize(size);
        text->SetColor(color);
        text->SetShadowColor(shadow);
        return text;
    }

    base::Ref<Camera> camera = Node::Create("Camera")->Add<Camera>();
};

TEST_F(WorldTextTest, ATextWithItsShadowIsOneQuadThatShowsWhatItsGlyphsWould) {
    // Off whole pixels, turned, large and small, faded: as the sea's labels are.
    const std::vector<base::Ref<WorldText>> texts = {
        Add("Nausicaa", {-2.13F, 2.27F, 0}, 0.37F, {0.55F, 0.9F, 0.5F, 1}, NAVY_SHADOW),
        Add("31", {1.05F, 1.5F, 0}, 0.21F, Color::WHITE, NAVY_SHADOW),
        Add("Port 143", {-1.7F, -0.33F, 0}, 0.83F, {1, 0.8F, 0.2F, 1}, {0, 0, 0, 0.5F}),
        Add("Idomeneus", {0.4F, -2.61F, 0}, 0.29F, {0.9F, 0.3F, 0.25F, 0.6F}, NAVY_SHADOW),
        Add("Thalassa", {-0.5F, 3.3F, 0}, 0.5F, Color::WHITE, Color::CLEAR),
    };
    texts[2]->GetNode().SetRotation(glm::angleAxis(glm::radians(8.0F), Vec3(0, 0, 1)));
    const Bitmap pictures = loop.Screenshot();
    const int drawnFromPictures = loop.MeasureDrawing().vertices;

    for (const base::Ref<WorldText>& text : texts) {
        text->SetMaterial(base::Make<Material>());  // which draws the glyphs themselves
    }
    const Bitmap glyphs = loop.Screenshot();
    EXPECT_EQ(drawnFromPictures, 4 * std::ssize(texts));
    EXPECT_GT(loop.MeasureDrawing().vertices, 4 * 2 * 25);

    // The shadow lies a fraction of a pixel below the glyphs, so its picture is read between two of its rows, and
    // filtering it again on the way to the screen softens its edges a little.
    const test::PixelDifference difference = test::Compare(pictures, glyphs, 10);
    EXPECT_LE(difference.largest, 32);
    EXPECT_LE(difference.pixels, 800);
    EXPECT_EQ(test::Compare(pictures, glyphs, 0, Rect{130, 30, 240, 80}).largest, 0) << "where there is no shadow";
}

TEST_F(WorldTextTest, TextsThatComeAndGoReuseTheRoomOfTheirPicturesAndAHugeOneDrawsItsGlyphs) {
    const auto pages = [this] {
        DrawList list;
        camera->Collect(list);
        std::set<const Texture*> drawn;
        for (const DrawList::Batch& batch : list.Batches()) {
            for (const base::Ref<Texture>& texture : batch.textures) {
                drawn.insert(texture.Get());
            }
        }
        return drawn;
    };
    const base::Ref<WorldText> kept = Add("Harbour", {0, 3, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
    const std::set<const Texture*> first = pages();
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ((*first.begin())->GetKind(), Texture::Kind::Painted);
    // Far more names than one page holds at once.
    for (int count = 0; count < 1500; ++count) {
        const base::Ref<WorldText> passing =
            Add(fmt::format("Port {}", count), {0, -1, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
        ASSERT_EQ(loop.MeasureDrawing().vertices, 8);
        passing->GetNode().Destroy();
        loop.Step();
    }
    loop.Step();
    const base::Ref<WorldText> later = Add("Anchorage", {0, -3, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
    EXPECT_EQ(pages(), first);
    EXPECT_EQ(loop.MeasureDrawing().vertices, 8);

    kept->SetText(std::string(400, 'W'));
    later->GetNode().Destroy();
    loop.Step();
    EXPECT_EQ(loop.MeasureDrawing().vertices, 4 * 2 * 400) << "wider than a page, so drawn as glyphs";
}

/// Each frame drawn and kept, as a window's are.
class ShownWorldTextTest : public WorldTextTest {
protected:
    ShownWorldTextTest() : WorldTextTest(Shown()) {}

    static LoopOptions Shown() {
        LoopOptions options = WithFonts(LoopMode::OffScreen, {600, 800});
        options.keepPicture = true;
        return options;
    }
    /// The page of the texts' pictures, of a text in sight.
    [[nodiscard]] const Texture& PicturesPage() const {
        DrawList list;
        camera->Collect(list);
        for (const DrawList::Batch& batch : list.Batches()) {
            for (const base::Ref<Texture>& texture : batch.textures) {
                if (texture->GetKind() == Texture::Kind::Painted) {
                    return *texture;
                }
            }
        }
        throw std::logic_error("No text's picture is drawn");
    }
};

TEST_F(ShownWorldTextTest, ATextBesideTheViewHasItsPictureComposedBeforeItComesIntoSight) {
    Add("Harbour", {0, 3, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
    // The view reaches 3 units to either side: one just beyond its edge, one a whole view beyond it.
    const base::Ref<WorldText> beside = Add("Knossos", {4.4F, 1, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
    const base::Ref<WorldText> far = Add("Phaistos", {9.5F, -1, 0}, 0.4F, Color::WHITE, NAVY_SHADOW);
    loop.Step();
    const Texture& page = PicturesPage();
    const std::uint64_t before = page.Version();

    beside->GetNode().SetPosition({1, 1, 0});
    EXPECT_EQ(PicturesPage().Version(), before) << "its picture was there when it came into sight";
    EXPECT_EQ(loop.MeasureDrawing().vertices, 4 * 2);
    far->GetNode().SetPosition({-1, -1, 0});
    EXPECT_NE(PicturesPage().Version(), before) << "composed in the frame that it came into sight";
    EXPECT_EQ(loop.MeasureDrawing().vertices, 4 * 3);
}

}  // namespace
}  // namespace engine
