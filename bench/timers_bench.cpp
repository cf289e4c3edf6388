#include <fmt/format.h>

#include "core/game_manager.h"
#include "economy/timers/timers_manager.h"
#include "measure.h"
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

/// Made, updated for a second of frames with every listener, and removed.
double CostOf(int count) {
    std::vector<double> times;
    for (int run = 0; run <= RUNS; ++run) {
        const std::vector<TimerData> voyages = Voyages(count, run);
        TimersManager& timers = *Game().timers;
        const double time = bench::TimeOf([&] {
            for (const TimerData& voyage : voyages) {
                timers.CreateTimer(voyage);
            }
            for (int frame = 0; frame < FRAMES; ++frame) {
                timers.Update(0);  // the frames' own updates move the clock
            }
            for (const TimerData& voyage : voyages) {
                timers.RemoveTimer(voyage._id);
            }
        });
        if (run > 0) {
            times.push_back(time);
        }
    }
    return bench::Median(times);
}

TEST(Bench, Timers) {
    test::Sandbox sandbox;
    test::Player player(sandbox);
    player.Wait(1s);
    const double few = CostOf(TIMERS);
    const double many = CostOf(10 * TIMERS);
    bench::Report("timers.growth", many / few, 12, "x");
}

}  // namespace
}  // namespace tidecrown
