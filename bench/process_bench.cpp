#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/files.h"
#include "measure.h"
#include "platform/folders.h"
#include "player_process.h"
#include "support/display.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace bench {
namespace {

constexpr int RUNS = 5;           // of the start, after one that fills the caches
constexpr double PATIENCE = 120;  // real seconds for each launch to get where it is going
constexpr double SETTLING = 5;    // after a screen closed or a scene came, before the player sits back
constexpr double IDLE_SECONDS = 60;
constexpr double BUSY_SECONDS = 10;
constexpr double TAP_EVERY = 0.05;
constexpr int MARCHES = 300;
constexpr int CAPTAINS = 20;  // the owners of those marches
constexpr int MAP_SIZE = 512;
constexpr double VOYAGE = 600;  // seconds, half of it behind each march
// Points of the window at 720 x 1280: the bottom bar's buttons.
constexpr int MAP_BUTTON[] = {80, 1225};
constexpr int MAIL_BUTTON[] = {220, 1225};

constexpr double START_BUDGET = 0.6;   // s, until the city is drawn
constexpr double TAP_BUDGET = 1.45;    // s, until it took a tap
constexpr double IDLE_BUDGET = 40;     // % of one core
constexpr double MEMORY_BUDGET = 190;  // MB
constexpr double BUSY_BUDGET = 100;    // ms

constexpr const char* INTO_THE_CITY = "LOAD_USER_DATA >> VILLAGE";
constexpr const char* ONTO_THE_SEA = "VILLAGE >> KINGDOM";
constexpr const char* BACK_TO_THE_CITY = "KINGDOM >> VILLAGE";

/// When a launch showed the city, and when the city took its first tap, in real seconds from the launch.
struct Start {
    double drawn = 0;
    double tapped = 0;
};

/// The game's own program against a sandbox, as a player runs it, each launch a new process with its own window.
class Launches {
public:
    Launches() {
        sandbox.Control("world", R"({"patch": {"new_players_know_the_tutorial": true, "rate_prompt_answered": true,
                                               "quests_judged": false, "game_events": []}})");
        std::filesystem::create_directories(_dataDir);
        base::WriteFile(_dataDir / "preferences.json", R"({"TermsAndConditions":1})");
    }

    std::unique_ptr<PlayerProcess> Launch() {
        display = std::make_unique<WindowSystem>();
        if (display->Missing()) {
            throw std::runtime_error(*display->Missing());
        }
        auto game = std::make_unique<PlayerProcess>(platform::Folders::Installation() / "bin/tidecrown",
                                                    sandbox.SettingsFile(), _dataDir, *display);
        game->meanwhile = [this] { sandbox.SyncClock(); };
        return game;
    }

    /// Until the city is shown, and then until it takes a tap on the mail button, tried every 50 ms: the tap opens
    /// the mailbox, which the game logs.
    Start PlayUntilTapped(PlayerProcess& game) {
        Start start;
        size_t shown = 0;
        EXPECT_TRUE(game.WaitUntil([&] { return game.Find(INTO_THE_CITY) != nullptr; }, PATIENCE)) << "the city came";
        shown = display->Shown();
        EXPECT_TRUE(game.WaitUntil([&] { return display->Shown() > static_cast<int>(shown); }, PATIENCE))
            << "a picture of the city was shown";
        start.drawn = game.Seconds();
        const size_t since = game.LinesRead();
        const auto taken = [&] { return game.Find("Show panel start", since) || game.Find("Show popup start", since); };
        while (!taken()) {
            if (game.Seconds() > PATIENCE) {
                ADD_FAILURE() << "no tap was taken";
                return start;
            }
            display->Tap(MAIL_BUTTON[0], MAIL_BUTTON[1]);
            game.WaitUntil(taken, game.Seconds() + TAP_EVERY);
        }
        start.tapped = (game.Find("Show panel start", since) ? game.Find("Show panel start", since)
                                                             : game.Find("Show popup start", since))
                           ->seconds;
        return start;
    }

    /// Taps the map button until the game changes to the scene that `change` logs.
    void ChangeScene(PlayerProcess& game, const char* change) {
        const size_t since = game.LinesRead();
        display->Tap(MAP_BUTTON[0], MAP_BUTTON[1]);
        EXPECT_TRUE(game.WaitUntil([&] { return game.Find(change, since) != nullptr; }, game.Seconds() + PATIENCE))
            << change;
    }

    /// Other players' fleets on their way between tiles near the player's port, as the sector's answer reports
    /// them.
    void SendMarches() {
        const int home = static_cast<int>(sandbox.StoredPlayer().At("tile").AsInt64());
        std::vector<std::string> captains;
        for (int count = 0; count < CAPTAINS; ++count) {
            captains.push_back(sandbox.AddPlayer(fmt::format("Captain {}", count)));
        }
        const double now = base::Clock::UtcNow();
        std::string timers;
        const auto near = [&](int rows, int columns) { return home + rows * MAP_SIZE + columns; };
        for (int count = 0; count < MARCHES; ++count) {
            const int from = near(count / 25 * 2 - 11, count % 25 / 2 - 6);
            // Never the player's own port, which would make them an attack on the player.
            const int row = count % 10 - 5;
            const int to = near(row >= 0 ? row + 1 : row, count % 7 - 3);
            timers += fmt::format(
                R"({}"voyage{}": {{"id": "voyage{}", "owner": "{}", "name": "march:attack", "created_at": {},
                    "eta": {}, "kwargs": {{"source_tile_id": {}, "dest_tile_id": {}}}, "multiplayer": true}})",
                timers.empty() ? "" : ",", count, count, captains[count % CAPTAINS], now - VOYAGE / 2, now + VOYAGE / 2,
                from, to);
        }
        sandbox.Control("world", fmt::format(R"({{"patch": {{"timers": {{{}}}}}}})", timers));
    }

    test::Sandbox sandbox;
    std::unique_ptr<WindowSystem> display;

private:
    std::filesystem::path _dataDir = test::TempDir() / "player";
};

double Megabytes(double bytes) {
    return bytes / 1e6;
}

struct Line {
    const char* name;
    double budget;
    const char* unit;
};

/// Whether a real window can be had on `display`; if not, the lines say why they are not measured.
bool WindowsFor(const test::Display& display, std::initializer_list<Line> lines) {
    std::optional<std::string> missing = display.Missing();
    if (!missing) {
        missing = WindowSystem().Missing();
    }
    if (!missing) {
        return true;
    }
    for (const Line& line : lines) {
        Unmeasured(line.name, line.budget, line.unit, *missing);
    }
    return false;
}

/// The game's whole process, every thread of it, in a real window: its start, its load left alone in the city and
/// its memory once the city and the sea were visited.
TEST(Bench, Process) {
    const test::Display display;
    if (!WindowsFor(display, {{"start.cold", START_BUDGET, "s"},
                              {"idle.city.process", IDLE_BUDGET, "%"},
                              {"memory.process", MEMORY_BUDGET, "MB"}})) {
        return;
    }
    base::Clock::Reset();
    Launches launches;
    std::vector<double> drawn;
    std::vector<double> tapped;
    double idle = 0;
    double idleFrames = 0;
    std::pair<double, double> memory;
    for (int run = 0; run <= RUNS; ++run) {
        const std::unique_ptr<PlayerProcess> game = launches.Launch();
        const Start start = launches.PlayUntilTapped(*game);
        ASSERT_FALSE(testing::Test::HasFailure());
        if (run > 0) {
            drawn.push_back(start.drawn);
            tapped.push_back(start.tapped);
        } else {
            // The launch that fills the caches shows the sea too, so that the last one finds the sea's programs kept
            // as a player's later runs do.
            launches.display->PressEscape();
            game->Pause(SETTLING);
            launches.ChangeScene(*game, ONTO_THE_SEA);
            game->Pause(SETTLING);
            launches.ChangeScene(*game, BACK_TO_THE_CITY);
            ASSERT_FALSE(testing::Test::HasFailure());
        }
        if (run == RUNS) {
            launches.display->PressEscape();  // the mailbox goes
            game->Pause(SETTLING);
            const double cpu = game->CpuSeconds();
            const int shown = launches.display->Shown();
            const Stopwatch window;
            game->Pause(IDLE_SECONDS);
            idle = 100 * (game->CpuSeconds() - cpu) / window.Seconds();
            idleFrames = (launches.display->Shown() - shown) / window.Seconds();
            launches.ChangeScene(*game, ONTO_THE_SEA);
            game->Pause(SETTLING);
            launches.ChangeScene(*game, BACK_TO_THE_CITY);
            game->Pause(SETTLING);
            ASSERT_FALSE(testing::Test::HasFailure());
            memory = game->Memory();
        }
    }
    // The first tap has a budget of its own, which the line misses too when it misses it.
    Report("start.cold", Median(drawn), START_BUDGET, "s", Goal::AtMost,
           fmt::format("city drawn, fastest {:.2f} s, slowest {:.2f} s; first tap taken {:.2f} s, budget {} s {} "
                       "(fastest {:.2f}, slowest {:.2f}; the city is deaf to taps for its first 0.8 s)",
                       *std::ranges::min_element(drawn), *std::ranges::max_element(drawn), Median(tapped), TAP_BUDGET,
                       Median(tapped) <= TAP_BUDGET ? "ok" : "MISS", *std::ranges::min_element(tapped),
                       *std::ranges::max_element(tapped)),
           Median(tapped) <= TAP_BUDGET);
    Report("idle.city.process", idle, IDLE_BUDGET, "%", Goal::AtMost,
           fmt::format("{:.1f} pictures shown a second", idleFrames));
    Report("memory.process", Megabytes(memory.first), MEMORY_BUDGET, "MB", Goal::AtMost,
           fmt::format("proportional {:.0f} MB", Megabytes(memory.second)));
}

/// The game's whole process on a sea crowded with other players' fleets, after a first launch that made the account
/// and filled the caches.
TEST(Bench, ProcessOnABusySea) {
    const test::Display display;
    if (!WindowsFor(display, {{"frame.map.busy", BUSY_BUDGET, "ms"}})) {
        return;
    }
    base::Clock::Reset();
    Launches launches;
    static_cast<void>(launches.PlayUntilTapped(*launches.Launch()));
    ASSERT_FALSE(testing::Test::HasFailure());
    launches.SendMarches();
    const std::unique_ptr<PlayerProcess> game = launches.Launch();
    static_cast<void>(launches.PlayUntilTapped(*game));
    ASSERT_FALSE(testing::Test::HasFailure());
    launches.display->PressEscape();
    game->Pause(SETTLING);
    launches.ChangeScene(*game, ONTO_THE_SEA);
    game->Pause(SETTLING);
    ASSERT_FALSE(testing::Test::HasFailure());
    const double cpu = game->CpuSeconds();
    const int shown = launches.display->Shown();
    const Stopwatch window;
    game->Pause(BUSY_SECONDS);
    const int frames = launches.display->Shown() - shown;
    if (frames == 0) {
        Unmeasured("frame.map.busy", BUSY_BUDGET, "ms", "no picture was shown on the sea map");
        return;
    }
    Report("frame.map.busy", 1000 * (game->CpuSeconds() - cpu) / frames, BUSY_BUDGET, "ms", Goal::AtMost,
           fmt::format("{} marches, {:.1f} pictures shown a second", MARCHES, frames / window.Seconds()));
}

}  // namespace
}  // namespace bench
