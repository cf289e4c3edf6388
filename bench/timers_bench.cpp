#include <fmt/format.h>

#include "engine/loop/loop.h"
#include "measure.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int TIMERS = 100;
constexpr int FRAMES = 60;
constexpr int RUNS = 5;

/// Other players' fleets at sea, as the server reports those in view.
std::vector<TimerData> Voyages(int count, int run) {
    std::vector<TimerData> voyages;
    for (int index = 0; index < count; ++index) {
        voyages.push_back(
            {.user_id = fmt::format("stranger{}", index % 7),
             ._id = fmt::format("voyage{}-{}", run, index),
             .created_at = TimersManager::ServerTime() - 60,
             .eta = TimersManager::ServerTime() + 3600 + index,
             .name = "march:attack",
             .kwargs = fmt::format(R"({{"source_tile_id":{},"dest_tile_id":{}}})", 1000 + index, 90'000 + index)});
    }
    return voyages;
}

/// Made, carried through a second of the game's frames on a moving clock (every listener of theirs and the HUD's
/// refresh in each frame), and cancelled as the server cancels a fleet, which takes its march off the map. The main
/// thread's CPU time.
double CostOf(int count) {
    static int run = 0;
    const std::vector<TimerData> voyages = Voyages(count, ++run);
    TimersManager& timers = *Game().timers;
    engine::Loop& loop = engine::Loop::Current();
    const double before = bench::ThreadCpuSeconds();
    for (const TimerData& voyage : voyages) {
        timers.CreateTimer(voyage);
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
        loop.Step(test::Player::FRAME);
    }
    for (const TimerData& voyage : voyages) {
        timers.CancelTimer(voyage._id);
    }
    loop.Step(test::Player::FRAME);  // lets go of what was removed
    return bench::ThreadCpuSeconds() - before;
}

TEST(Bench, Timers) {
    test::Sandbox sandbox;
    test::Player player(sandbox);
    player.Wait(1s);
    const size_t known = TimersManager::Timers().size();
    const double growth =
        bench::InterleavedRatio(RUNS, [] { return CostOf(TIMERS); }, [] { return CostOf(10 * TIMERS); });
    bench::Report("timers.growth", growth, 12, "x");
    EXPECT_EQ(TimersManager::Timers().size(), known) << "every timer that the bench made is gone";
}

}  // namespace
}  // namespace tidecrown
