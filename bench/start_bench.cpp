#include "app/application.h"
#include "base/clock.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "layouts/HUD.h"
#include "layouts/pax_ui_names.h"
#include "measure.h"
#include "support/sandbox_fixture.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/screens/ui_root.h"
#include "windowed.h"

namespace tidecrown {
namespace {

constexpr int RUNS = 5;
constexpr double PATIENCE = 60;  // real seconds for one start

/// Taps the HUD's portrait, once for each tap that the game has read, until a tap opens the heroes' hall.
bench::Step TapUntilTaken(const bench::Stopwatch& launch, double& seconds) {
    return [&launch, &seconds] {
        if (UI().CurrentController()) {
            seconds = launch.Seconds();
            EXPECT_EQ(UI().CurrentUIObject(), PaxUINames::HALL_OF_HEROES) << "the screen that the tap opened";
            return true;
        }
        const base::Ref<BaseHUDController>& hud = UI().HUDController();
        const base::Ref<BaseComponent> portrait = hud ? hud->GetDescendant(CNST_HUD::PATH_PLAYER_IMAGE) : nullptr;
        if (portrait && portrait->GetNode().IsActiveInScene() && !engine::Input::HasQueuedEvents()) {
            engine::Input::Click(engine::RectTransform::Of(portrait->GetNode()).ScreenRect().Center());
        }
        return false;
    };
}

/// From a launch, with the caches of an earlier one, until the city takes a tap: in a window, on the real clock, so
/// that the loading art and the city are decoded and uploaded and the delay before the first tap passes in real time.
/// The first launch makes the account and fills the caches, and is not counted.
TEST(Bench, WarmStart) {
    const test::Display display;
    if (display.Missing()) {
        bench::Unmeasured("start.warm", 1.6, "s", *display.Missing());
        return;
    }
    base::Clock::Reset();
    test::Sandbox sandbox;
    std::vector<double> times;
    for (int run = 0; run <= RUNS; ++run) {
        double seconds = 0;
        const bench::Stopwatch launch;
        Application application(bench::WindowedLaunch(sandbox));
        ASSERT_TRUE(bench::PlayThrough(application.GetLoop(), &sandbox, {TapUntilTaken(launch, seconds)}, PATIENCE))
            << "no tap taken before the game quit or " << PATIENCE << " s passed";
        if (run > 0) {
            times.push_back(seconds);
        }
    }
    bench::Report("start.warm", bench::Median(times), 1.6, "s", bench::Goal::AtMost,
                  fmt::format("fastest {:.2f} s, slowest {:.2f} s", *std::ranges::min_element(times),
                              *std::ranges::max_element(times)));
}

}  // namespace
}  // namespace tidecrown
