#include "measure.h"
#include "support/player.h"

namespace tidecrown {
namespace {

constexpr int RUNS = 5;

/// From a launch, with the caches of an earlier one, until the city takes taps. The clock is simulated,
/// so the delay before the first tap counts only as the frames that it takes.
TEST(Bench, WarmStart) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.drawn = true});
    std::vector<double> times;
    for (int run = 0; run < RUNS; ++run) {
        times.push_back(bench::TimeOf([&] { player.Relaunch(); }));
    }
    bench::Report("start.warm", bench::Median(times), 2, "s");
}

}  // namespace
}  // namespace tidecrown
