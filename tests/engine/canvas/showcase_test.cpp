/*
 * Clones one scene row until there are fifty and requires that drawing them takes at most 12 draw
 * calls. The sprite files are written first, then the loop starts, the rows are cloned, and one
 * step runs before the drawing is measured.
 */
#include <cstdlib>

#include "base/clock.h"
#include "base/files.h"
#include "canvas_fixture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

/// A white disc that can also be sliced into a rounded panel.
void WriteDiscSprite() {
    Bitmap disc{{128, 128}, {}};
    for (int i = 0; i < 128 * 128; ++i) {
        // Alpha falls from 1 to 0 between radius 61 and 62, which smooths the rim: a pixel 61.5
        // from the centre gets 0.5.
        const float inside = 62 - glm::length(Vec2(IVec2(i % 128, i / 128)) - 63.5F);
        disc.pixels.push_back(Color::WHITE.WithAlpha(Clamp01(inside)).ToBytes());
    }
    base::WriteFile(test::TempDir() / "Shapes.png", disc.ToPng());
    base::WriteFile(
        test::TempDir() / "Shapes.atlas.json",
        R"({"texture": "Shapes.png", "sprites": {"Disc": {"rect": [0, 0, 128, 128], "border": 31, "scale": 2}}})");
}

/// With TIDECROWN_SHOWCASE=1 the scene opens in a window and stays until that is closed.
TEST(CanvasShowcase, NeedsFewDrawCalls) {
    const bool shown = std::getenv("TIDECROWN_SHOWCASE") != nullptr;
    if (shown) {
        base::Clock::Reset();
    }
    WriteDiscSprite();
    LoopOptions options = WithFonts(shown ? LoopMode::Window : LoopMode::Undrawn, {540, 960});
    options.title = "Showcase";
    options.resources.push_back(test::SourceDir() / "tests/engine/canvas/showcase");
    Loop loop(options);
    const base::Ref<Node> row = Resources::Require<Node>("Showcase")->Clone()->FindDescendant("Row");
    // The scene's own row counts as the first, so 49 clones make 50.
    for (int berth = 2; berth <= 50; ++berth) {
        row->Clone(row->Parent())->GetInChildren<Text>()->SetText("Berth " + std::to_string(berth));
    }
    loop.Step();
    EXPECT_LE(loop.MeasureDrawing().drawCalls, 12);
    if (shown) {
        loop.Run();
    }
}

}  // namespace
}  // namespace engine
