#include "app/application.h"
#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "engine/loop/loop.h"
#include "measure.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "support/sandbox_fixture.h"
#include "windowed.h"

namespace tidecrown {
namespace {

constexpr double SECONDS = 20;
/// For answers that are on their way, and the first frames of a scene, before the player sits back.
constexpr double SETTLING = 3;
constexpr double BUDGET = 100;  // % of one core
constexpr double PATIENCE = 240;
constexpr int FRAME_RATE = 30;  // the game's own
/// Below this share of the frame rate a reading says what a busy machine could draw, not what the game costs.
constexpr double FRAMES_NEEDED = 0.95;

/// The load, or that it could not be measured because the frames did not come.
void ReportLoad(std::string_view name, const bench::Load& load, const bench::Load& still) {
    const std::string reference = fmt::format("still window {:.0f}% at {:.1f}", still.percent, still.framesPerSecond);
    if (std::min(load.framesPerSecond, still.framesPerSecond) < FRAMES_NEEDED * FRAME_RATE) {
        bench::Unmeasured(name, BUDGET, "%",
                          fmt::format("{:.0f}% at {:.1f} frames a second, short of {} (a busy machine, or a game too "
                                      "slow to keep the pace); {}",
                                      load.percent, load.framesPerSecond, FRAME_RATE, reference));
    } else {
        bench::Report(name, load.percent, BUDGET, "%", bench::Goal::AtMost,
                      fmt::format("at {:.1f} frames a second; {}", load.framesPerSecond, reference));
    }
}

bench::Load StillWindowLoad() {
    engine::Loop window({.mode = engine::LoopMode::Window, .size = engine::IVec2(720, 1280), .title = "Still"});
    engine::Loop::SetTargetFrameRate(FRAME_RATE);
    bench::Load load;
    EXPECT_TRUE(
        bench::PlayThrough(window, nullptr, {bench::Pause(SETTLING), bench::MeasureLoad(SECONDS, load)}, PATIENCE));
    return load;
}

bool SeaIsShown() {
    return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM && bench::IsPlaying() &&
           Game().kingdom->IsSectorPreloaded;
}

/// The city and then the sea map left alone, in a window on the real clock at the game's own pace.
TEST(Bench, Idle) {
    const test::Display display;
    if (display.Missing()) {
        for (const char* name : {"idle.city", "idle.map"}) {
            bench::Unmeasured(name, BUDGET, "%", *display.Missing());
        }
        return;
    }
    base::Clock::Reset();
    const bench::Load still = StillWindowLoad();
    test::Sandbox sandbox;
    Application application(bench::WindowedLaunch(sandbox));
    bench::Load city;
    bench::Load sea;
    const bool played = bench::PlayThrough(
        application.GetLoop(), &sandbox,
        {bench::Until(bench::IsPlaying), bench::Pause(SETTLING), bench::MeasureLoad(SECONDS, city), bench::Until([] {
             GameFlow::Instance().ChangeGameState();
             return true;
         }),
         bench::Until(SeaIsShown), bench::Pause(SETTLING), bench::MeasureLoad(SECONDS, sea)},
        PATIENCE);
    ASSERT_TRUE(played) << "the city and the sea within " << PATIENCE << " s";
    ReportLoad("idle.city", city, still);
    ReportLoad("idle.map", sea, still);
}

}  // namespace
}  // namespace tidecrown
