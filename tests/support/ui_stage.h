#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/loop.h"
#include "support/test_support.h"
#include "view/ui/components/base_component.h"

namespace test {

/// The folder that `make gallery` wants pictures in; empty in any other run.
std::filesystem::path GalleryFolder();

/// The canvases and the English texts, with no game behind them: enough to open screens and touch them.
/// Each frame runs the screen manager's queue, as the play states do.
class UiStage {
public:
    explicit UiStage(engine::IVec2 size = {720, 1280}, engine::LoopMode mode = engine::LoopMode::Undrawn);

    /// A layout on the screen canvas, complete but without a controller.
    tidecrown::ComponentRef Build(std::string_view layout);

    void Step(int frames = 1);
    void Wait(double seconds);
    /// On its middle, whatever lies over it.
    void Tap(const tidecrown::ComponentRef& element);
    /// Screen pixels from the bottom left.
    void TapAt(engine::Vec2 point);
    void TapText(std::string_view text);
    /// In several moves. The pointer is lifted at the end.
    void Drag(engine::Vec2 from, engine::Vec2 by);
    void Type(std::string text);
    void Press(engine::Key key);

    [[nodiscard]] static engine::Vec2 MiddleOf(const tidecrown::ComponentRef& element);
    [[nodiscard]] static std::vector<std::string> VisibleTexts();

    engine::Loop loop;

private:
    void FinishInput();
};

}  // namespace test
