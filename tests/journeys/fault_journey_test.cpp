#include <cstdlib>
#include <random>

#include "app/flow/game_flow.h"
#include "base/text.h"
#include "engine/loop/screen.h"
#include "support/player.h"
#include "view/ui/popups/message_popups.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using test::Fault;
using test::Player;

/// TIDECROWN_FAULT_SEED and TIDECROWN_FAULT_ACTIONS choose a longer run.
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// What the sandbox does wrong for a while: any path, a few times or until it is told to stop.
std::vector<Fault> FaultsOfOneKind() {
    return {
        {.times = 3, .delay = 0.05},
        {.times = 2, .drop = true},
        {.times = 2, .status = 503},
        {.times = 2, .code = 10},
        {.times = 1, .code = 8000},
        {.path = "/village/change-name", .times = -1, .code = 14},
        {.times = -1, .hold = true},
        {.times = 1, .truncate = true},
        {.times = 1, .body = "\x01 not an answer"},
        {.times = 1, .drip = 1},  // a byte a second, for as long as the client waits
    };
}

constexpr std::string_view UNREADABLE = "failed deserialization";

/// The texts that move on from where a refusal or a lost connection has left the player.
constexpr std::string_view WAYS_ON[] = {"Restart", "OK", "Retry", "Cancel", "Close"};

class FaultyPlayer {
public:
    FaultyPlayer(test::Sandbox& sandbox, Player& player, unsigned seed)
        : _sandbox(sandbox), _player(player), _chance(seed) {}

    void Act() {
        const engine::Vec2 screen(engine::Screen::Size());
        const auto anywhere = [&] { return engine::Vec2(Uniform(0, screen.x), Uniform(0, screen.y)); };
        switch (Pick(14)) {
            case 0:
            case 1:
                return _player.TapAt(anywhere());
            case 2:
            case 3:
            case 4:
                return TapSomeText();
            case 5:
                return _player.Drag(anywhere(), anywhere());
            case 6:
                _player.Type(Pick(2) ? "Ida of the Isles" : "\xF0\x9F\x8C\x8A <b>&amp;</b>");
                return Pick(2) ? _player.PressEnter() : void();
            case 7:
                return _player.PressBack();
            case 8:
                return MoveOn();
            case 9:
            case 10:
                return ChangeFaults();
            case 11:
                // Every resume starts the game again, through the login and its requests.
                return Pick(8) ? _player.PauseAndResume() : _player.Relaunch();
            default:
                return _player.Wait(test::Seconds(Uniform(0.03, 3)));
        }
    }

    /// Leaves the sandbox sound and lets whatever the faults left run its course.
    void Recover() {
        _sandbox.ClearFaults();
        for (int attempt = 0; attempt < 6 && !IsPlaying(); ++attempt) {
            MoveOn();
            _player.Wait(12s);
        }
        _player.WaitUntilPlaying();
    }

    [[nodiscard]] static bool IsPlaying() {
        const GameFlow& flow = GameFlow::Instance();
        return flow.IsInPlayingState() && !flow.IsRestarting();
    }

private:
    [[nodiscard]] int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(_chance); }
    [[nodiscard]] float Uniform(double from, double to) {
        return static_cast<float>(std::uniform_real_distribution(from, to)(_chance));
    }

    void MoveOn() {
        for (const std::string_view text : WAYS_ON) {
            if (_player.Sees(text)) {
                return _player.TapText(text);
            }
        }
    }

    /// Mostly the labels of buttons, so that the player asks the server for things.
    void TapSomeText() {
        std::ignore = _player.TapAnyText([this](size_t count) { return Pick(static_cast<int>(count)); });
    }

    void ChangeFaults() {
        _sandbox.ClearFaults();
        if (Pick(3) > 0) {
            const std::vector<Fault> faults = FaultsOfOneKind();
            _sandbox.Force(faults[Pick(static_cast<int>(faults.size()))]);
        }
    }

    test::Sandbox& _sandbox;
    Player& _player;
    std::mt19937 _chance;
};

/// Back opens the question whether to leave once every screen has closed, and its buttons answer: so the
/// input is neither veiled nor locked.
void ExpectInputToBeLive(Player& player) {
    for (int press = 0; press < 8 && !QuitAppPopupController::IsShown(); ++press) {
        player.PressBack();
    }
    ASSERT_TRUE(QuitAppPopupController::IsShown());
    player.TapText("Cancel");
    EXPECT_FALSE(QuitAppPopupController::IsShown());
    EXPECT_FALSE(player.IsOpen("LoadingVeil"));
}

/// A quit, or the end that an unreadable answer brings.
bool IsPrescribedExit(int status) {
    const std::vector<std::string> errors = test::Logged(base::LogType::Error);
    return status == 0 || (status == 1 && !errors.empty() && base::Contains(errors.back(), UNREADABLE));
}

TEST(FaultJourney, APlayerWhoDoesAnythingWhileTheServerFailsIsNeverStuck) {
    const auto seed = static_cast<unsigned>(FromEnvironment("TIDECROWN_FAULT_SEED", 1));
    const int actions = FromEnvironment("TIDECROWN_FAULT_ACTIONS", 120);
    // The faults are meant to be heard, and an answer that cannot be read ends the game with an error.
    test::AllowLoggedError("Forced");
    test::AllowLoggedError(std::string(UNREADABLE));
    test::Sandbox sandbox;
    // Relaunches return at once, so that the player acts during start-up too.
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitUntilPlaying();
    FaultyPlayer faulty(sandbox, player, seed);
    int quits = 0;
    for (int action = 1; action <= actions; ++action) {
        faulty.Act();
        if (player.HasQuit()) {
            ASSERT_TRUE(IsPrescribedExit(player.ExitStatus())) << "after action " << action << " of seed " << seed;
            ++quits;
            player.Relaunch();
        }
        if (action % 500 == 0 || action == actions) {
            faulty.Recover();
            ExpectInputToBeLive(player);
            fmt::print(stderr, "{} actions of seed {}, {} quits\n", action, seed, quits);
        }
    }
}

}  // namespace
}  // namespace tidecrown
