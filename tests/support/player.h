#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/math.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace engine {
class Node;
}
namespace tidecrown {
class Application;
}

namespace test {

using Seconds = std::chrono::duration<double>;

struct PlayerOptions {
    /// Draws off screen, for `Screenshot`. TIDECROWN_SCREENSHOTS=<folder> turns it on for every journey.
    bool drawn = false;
    /// Draws every frame into a window on the display, as a player sees it; the clock stays simulated.
    bool window = false;
    /// The legal documents were accepted on an earlier day.
    bool acceptedTerms = true;
    /// A launch returns only when the city takes taps.
    bool waitUntilPlaying = true;
    std::optional<engine::IVec2> size{};
    /// The sandbox's game events run and its quests are judged; without them no banner of theirs comes in the way.
    bool gameEvents = false;
    /// The prompt to rate the game was answered on another device.
    bool ratePromptAnswered = true;
};

/// Runs the real client against a sandbox, and acts and looks as a player does. One at a time.
///
/// The clock is simulated and the sandbox follows it. It stands still while an answer is on its way,
/// unless a fault holds that answer, and while pushed events are. Whatever cannot be done or does not come throws,
/// saying what was on the screen instead. An element's `path` is its generated layout constant; it is looked for in the
/// popups, newest first, then in the panel and in the HUD.
class Player {
public:
    static constexpr double FRAME = 1.0 / 30;

    explicit Player(Sandbox& sandbox, PlayerOptions options = {});
    ~Player();

    /// Quits if the game still runs, and starts it again on the same device.
    void Relaunch();
    /// As after `kill -9` at this moment, with neither a pause nor a quit: starts again on the device's files as they
    /// are now, whatever the game would have written on its way out.
    void RelaunchAfterKill();
    /// The same on a device that has never seen the game.
    void MoveToNewDevice();
    /// The same on the device that has this id, which may be another player's: the sandbox knows its
    /// accounts by their devices. Each id has a device of its own, made on first use and kept.
    void MoveToDevice(std::string_view deviceId);
    void CloseWindow();
    void PauseAndResume();
    [[nodiscard]] bool HasQuit() const;
    [[nodiscard]] int ExitStatus() const;

    void Step(double seconds = FRAME);
    /// Plays every frame of that time.
    void Wait(Seconds duration);
    /// Skips through that time in a few long frames, and lets the game take in what fell due.
    void LetTimePass(Seconds duration);
    void WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition");
    /// In the city or on the sea map, with the UI taking taps.
    void WaitUntilPlaying();
    void WaitForText(std::string_view part);
    /// A panel or a popup, by its name in `PaxUINames`.
    void WaitForScreen(std::string_view name);
    /// Until requests are answered, and queued panels and pushed events have had their frames. Fails when the game is
    /// still busy after ten seconds of play.
    void Settle();

    /// These wait for their target, scroll it into view, refuse one that is covered, and settle afterwards.
    void Tap(std::string_view path);
    /// The topmost text that reads exactly so, or else that holds these words.
    void TapText(std::string_view text);
    /// Taps one of the texts that can be tapped now, chosen by `pick` from their number; false when there is none.
    bool TapAnyText(const std::function<size_t(size_t)>& pick);
    void TapNode(const base::Ref<engine::Node>& node);
    /// Screen pixels from the bottom left.
    void TapAt(engine::Vec2 point);
    /// Through the main camera.
    void TapWorld(engine::Vec3 point);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void TurnWheel(engine::Vec2 point, float notches);
    /// Replaces what the field holds, and presses Enter.
    void TypeInto(std::string_view path, std::string_view text);
    /// Into a field of the developer panel: the first (or `skip` more) after the control captioned so.
    void TypeIntoFieldAfter(std::string_view caption, std::string_view text, int skip = 0);
    /// Gives that field the keyboard, as a player taps it before typing.
    void TapFieldAfter(std::string_view caption, int skip = 0);
    /// The `nth` control of the developer panel that reads exactly so.
    void TapControl(std::string_view caption, int nth = 0);
    [[nodiscard]] bool SeesControl(std::string_view caption) const;
    /// Presses an element for that long, and lets go.
    void Hold(std::string_view path, Seconds duration);
    /// Into the field that has the focus.
    void Type(std::string_view text);
    /// With Ctrl, the done key of a field of several lines.
    void PressEnter(bool control = false);
    void PressBack();

    [[nodiscard]] std::vector<std::string> VisibleTexts() const;
    [[nodiscard]] bool Sees(std::string_view part) const;
    [[nodiscard]] bool IsOpen(std::string_view screenName) const;
    /// Null when no open screen shows that element.
    [[nodiscard]] base::Ref<engine::Node> Find(std::string_view path) const;
    /// The texts in and below an element, joined by blanks.
    [[nodiscard]] std::string TextOf(std::string_view path) const;

    /// Writes `<name>.png` to the folder in TIDECROWN_SCREENSHOTS, or else to the test's. Nothing when undrawn.
    void Screenshot(std::string_view name);

private:
    void SetUpDevice();
    void Launch();
    void AwaitAnswers();
    void AwaitEventsIfDue();
    [[nodiscard]] bool IsWaitingForAnswers(bool askSandbox);
    void FinishInput();
    [[noreturn]] void Fail(std::string_view problem) const;

    Sandbox& _sandbox;
    PlayerOptions _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<tidecrown::Application> _application;
    int _devices = 1;
    int _kills = 0;
    bool _answersAreHeld = false;
    double _untilEvents = 0;  // simulated seconds
    int _requestsHeard = 0;   // whose pushed events have arrived
};

}  // namespace test
