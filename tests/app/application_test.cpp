#include "base/clock.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/loop/window.h"
#include "engine/render/bitmap.h"
#include "support/display.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using engine::IVec2;
using engine::Screen;

/// The game's window opens while its start goes on: the screen measures it before, and a picture waits for it.
TEST(Application, ItsWindowOpensWhileTheStartGoesOn) {
    const test::Display display;
    ASSERT_FALSE(display.Missing()) << *display.Missing();
    base::Clock::Reset();
    engine::Loop loop({.mode = engine::LoopMode::Window, .size = IVec2(360, 640), .title = "Opening"});
    EXPECT_EQ(Screen::Size(), IVec2(360, 640));
    EXPECT_EQ(loop.Screenshot().size, IVec2(360, 640));
    for (int frame = 0; frame < 3; ++frame) {
        loop.Step();
    }
    EXPECT_EQ(loop.ShownPicture().size, IVec2(360, 640));
}

/// A player may drag the window's edge at any moment: the frames after it show the whole picture at the new size.
TEST(Application, AResizedWindowIsShownWholeAtItsNewSize) {
    const test::Display display;
    ASSERT_FALSE(display.Missing()) << *display.Missing();
    base::Clock::Reset();
    engine::Loop loop({.mode = engine::LoopMode::Window, .size = IVec2(360, 640), .title = "Resizing"});
    static_cast<void>(loop.Screenshot());  // waits for the window
    ASSERT_NE(engine::Window::Shown(), nullptr);
    for (const IVec2 size : {IVec2(450, 800), IVec2(300, 500)}) {
        engine::Window::Shown()->Resize(size);
        for (int frame = 0; frame < 4; ++frame) {
            loop.Step();
        }
        EXPECT_EQ(loop.ShownPicture().size, size);
    }
}

}  // namespace
}  // namespace tidecrown
