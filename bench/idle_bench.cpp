#include "app/application.h"
#include "base/clock.h"
#include "core/flow/game_flow.h"
#include "core/game_manager.h"
#include "engine/loop/loop.h"
#include "kingdom/kingdom_manager.h"
#include "measure.h"
#include "support/sandbox_fixture.h"
#include "windowed.h"

namespace tidecrown {
namespace {

constexpr double SECONDS = 20;
/// For answers that are on their way, and the first frames of a scene, before the player sits back.
constexpr double SETTLING = 3;
constexpr double BUDGET = 100;  // % of one core
constexpr double PATIENCE = 240;

/// The whole process, with an empty window of the game's size drawn at the game's frame rate: what a window costs
/// before there is anything in it.
double StillWindowLoad() {
    engine::Loop window({.mode = engine::LoopMode::Window, .size = engine::IVec2(720, 1280), .title = "Still"});
    engine::Loop::SetTargetFrameRate(30);
    double load = 0;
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
    const bench::Display display;
    if (display.Missing()) {
        for (const char* name : {"idle.city", "idle.map"}) {
            bench::Unmeasured(name, BUDGET, "%", *display.Missing());
        }
        return;
    }
    base::Clock::Reset();
    const double still = StillWindowLoad();
    test::Sandbox sandbox;
    Application application(bench::WindowedLaunch(sandbox));
    double city = 0;
    double sea = 0;
    const bool played = bench::PlayThrough(
        application.GetLoop(), &sandbox,
        {bench::Until(bench::IsPlaying), bench::Pause(SETTLING), bench::MeasureLoad(SECONDS, city), bench::Until([] {
             GameFlow::Instance().ChangeGameState();
             return true;
         }),
         bench::Until(SeaIsShown), bench::Pause(SETTLING), bench::MeasureLoad(SECONDS, sea)},
        PATIENCE);
    ASSERT_TRUE(played) << "the city and the sea within " << PATIENCE << " s";
    const std::string beside = fmt::format("still window {:.0f}%", still);
    bench::Report("idle.city", city, BUDGET, "%", bench::Goal::AtMost, beside);
    bench::Report("idle.map", sea, BUDGET, "%", bench::Goal::AtMost, beside);
}

}  // namespace
}  // namespace tidecrown
