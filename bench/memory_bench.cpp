#include "app/flow/game_flow.h"
#include "engine/loop/loop.h"
#include "measure.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "support/player.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr double MB = 1e6;
constexpr int FEW_RESTARTS = 5;
constexpr int MANY_RESTARTS = 50;

/// Plays a while and draws a picture, so that whatever the scene shows is loaded.
void Look(test::Player& player) {
    player.Wait(2s);
    static_cast<void>(engine::Loop::Current().Screenshot());
}

void ChangeScene(test::Player& player) {
    GameFlow::Instance().ChangeGameState();
    player.WaitUntilPlaying();
}

TEST(Bench, Memory) {
    double empty = 0;
    {
        engine::Loop window({.mode = engine::LoopMode::OffScreen});
        window.Step();
        static_cast<void>(window.Screenshot());
        empty = bench::ResidentMemory();
    }
    test::Sandbox sandbox;
    test::Player player(sandbox, {.drawn = true});
    Look(player);
    double most = bench::ResidentMemory();
    ChangeScene(player);
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    Look(player);
    most = std::max(most, bench::ResidentMemory());
    ChangeScene(player);
    Look(player);
    most = std::max(most, bench::ResidentMemory());
    bench::Report("memory", (most - empty) / MB, 150, "MB");
}

TEST(Bench, Restarts) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.drawn = true});
    sandbox.ClearRequests();
    double residentAfterFew = 0;
    double heapAfterFew = 0;
    for (int restart = 1; restart <= MANY_RESTARTS; ++restart) {
        player.PauseAndResume();
        player.WaitUntilPlaying();
        test::ForgetLoggedInfo();  // the player's log goes to a file, not to memory
        if (restart == FEW_RESTARTS) {
            residentAfterFew = bench::ResidentMemory();
            heapAfterFew = bench::HeapInUse();
        }
    }
    // The heap's figure sees what a restart keeps, which resident memory hides among the pages it reuses.
    bench::Report("memory.restart", bench::ResidentMemory() / residentAfterFew, 1.05, "x");
    bench::Report("memory.restart.heap", bench::HeapInUse() / heapAfterFew, 1.05, "x");
    EXPECT_EQ(sandbox.Requests("/login").size(), size_t{MANY_RESTARTS}) << "a login after each resume";
}

}  // namespace
}  // namespace tidecrown
