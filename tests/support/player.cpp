/*
 * Runs the real client inside the test process and plays it: a launch starts the application on a
 * device's data folder, and frames on a simulated clock carry it from there. A typical act goes
 * one way: WaitUntil steps frames until the target is there, TapAt settles and queues the click,
 * and FinishInput steps until the input is taken and settles again. Step holds each frame back
 * while answers or background work are outstanding, so simulated time does not outrun real work. A
 * wait that runs out ends in Fail, which throws with the state, screens and texts of that moment.
 */
#include "support/player.h"

#include <cstdlib>
#include <ranges>
#include <thread>

#include "app/application.h"
#include "app/flow/game_flow.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "model/game/game_manager.h"
#include "model/network/design_loading/serial_worker.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/pipeline/deserializing_worker.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "view/input/interaction_delay.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using namespace tidecrown;
using engine::CanvasSystem;
using engine::Input;
using engine::Node;
using engine::RectTransform;
using engine::Vec2;
using RealClock = std::chrono::steady_clock;

/// A wait runs at full speed for this long, and then at the pace of real time, for what other processes do.
constexpr Seconds FAST_WAIT = 40s;
// WaitUntil adds this much simulated time after FAST_WAIT, sleeping a frame's length before each
// frame. AwaitAnswers gives up after four times as much real time, 60 seconds.
constexpr Seconds REAL_PATIENCE = 15s;
/// How long an answer may take before the sandbox is asked whether it is holding it.
constexpr Seconds USUAL_ANSWER_TIME = 30ms;
/// Enough for an answer to be decoded, applied and shown, and for the next request to go out.
constexpr int QUIET_FRAMES = 5;
/// The longest that an event which falls due may lag behind the simulated clock.
constexpr Seconds EVENT_LAG = 1s;

/// Work on other threads that the clock must not run ahead of, HTTP aside.
constexpr bool (*BACKGROUND_WORK[])() = {
    RequestsDeserializingThreadManager::IsBusy,
    SerialWorker::IsBusy,
};

// Null when the variable is not set. The constructor tests only the pointer, so a variable set to
// nothing still turns drawing on.
const char* ScreenshotFolder() {
    return std::getenv("TIDECROWN_SCREENSHOTS");
}

/// From the top down.
std::vector<base::Ref<BaseController>> OpenScreens() {
    std::vector<base::Ref<BaseController>> screens(UI().CurrentPopUps().rbegin(), UI().CurrentPopUps().rend());
    screens.push_back(UI().CurrentController());
    screens.emplace_back(UI().HUDController());
    // There may be no panel or HUD yet; with the nulls gone, callers can use each entry unchecked.
    std::erase(screens, nullptr);
    return screens;
}

/// Most screens' roots share a name, so a path may begin at the root of a screen that lacks the rest of it.
base::Ref<BaseComponent> TryGetDescendant(base::Ref<BaseComponent> at, std::string_view path) {
    // For "Root/List/Button" the screen's root must have the ID "Root"; "List" is then looked up
    // in it, and "Button" in "List".
    const std::vector<std::string> names = base::Split(path, "/");
    if (!at || names.empty() || names.front() != at->ID()) {
        return nullptr;
    }
    // Stops at the first name that has no child, which leaves `at` null for the return.
    for (auto name = names.begin() + 1; at && name != names.end(); ++name) {
        at = at->TryGetChild(*name);
    }
    return at;
}

/// Texts that a list has scrolled out of sight count too, after the visible ones.
base::Ref<Node> FindText(const std::function<bool(const std::string&)>& matches) {
    std::vector<base::Ref<engine::Text>> texts = CanvasSystem::VisibleTexts();
    std::ranges::reverse(texts);
    // A visible text of the top screen is now listed twice, which does no harm as the search takes
    // the first match. The partition puts the top screen's texts before all others, and being
    // stable it keeps the visible ones ahead of the scrolled-out ones.
    if (const auto screens = OpenScreens(); !screens.empty()) {
        const Node& top = screens.front()->RootComponent()->GetNode();
        std::ranges::copy(top.GetAllInChildren<engine::Text>(), std::back_inserter(texts));
        std::ranges::stable_partition(texts, [&](const auto& text) { return text->GetNode().IsWithin(top); });
    }
    const auto found =
        std::ranges::find_if(texts, [&](const auto& text) { return text->IsLive() && matches(text->GetText()); });
    return found == texts.end() ? nullptr : &(*found)->GetNode();
}

Vec2 CenterOf(Node& node) {
    return RectTransform::Of(node).ScreenRect().Center();
}

// Goes through all ancestors, so that with a list inside a list the inner one is moved first and
// the outer one then by where the node has come to lie. A list whose viewport already shows the
// node's centre stays as it is.
void ScrollIntoView(Node& node) {
    for (Node* above = node.RawParent(); above; above = above->RawParent()) {
        engine::ScrollRect* list = above->GetRaw<engine::ScrollRect>();
        if (!list || !list->Content() || list->Viewport().ContainsScreenPoint(CenterOf(node))) {
            continue;
        }
        RectTransform& content = *list->Content();
        // One for an axis the list scrolls and zero for the other, so the product below moves
        // nothing sideways in a vertical list.
        const Vec2 axes(list->Scrolls(engine::HORIZONTAL), list->Scrolls(engine::VERTICAL));
        const Vec2 pixels = (list->Viewport().ScreenRect().Center() - CenterOf(node)) * axes;
        // The distance is in screen pixels but the position in the list's own units: 200 pixels at
        // a world scale of 2 move the content by 100.
        content.SetAnchoredPosition(content.AnchoredPosition() + pixels / Vec2(above->WorldScale()));
        // Centring a node near either end would pull the content past its edge, so the positions
        // are brought back into 0 to 1.
        list->SetHorizontalPosition(engine::Clamp01(list->HorizontalPosition()));
        list->SetVerticalPosition(engine::Clamp01(list->VerticalPosition()));
        // Speed left from an earlier scroll could carry the node away again before the tap.
        list->StopMovement();
    }
}

/// A label lets touches through to what it labels, so the graphic hit may be a near relative.
bool IsReachable(Node& node) {
    if (engine::ImmediateGui::Owns(node)) {
        return node.IsActiveInScene();  // the layer takes its own input, over every screen
    }
    const base::Ref<Node> hit = CanvasSystem::HitTest(CenterOf(node));
    // The screen that holds the node decides: the hit must lie in that same screen, so a popup on
    // top of it makes the node unreachable.
    for (const base::Ref<BaseController>& screen : OpenScreens()) {
        if (const Node& root = screen->RootComponent()->GetNode(); node.IsWithin(root)) {
            return hit && hit->IsWithin(root);
        }
    }
    // The node belongs to no open screen, so its own topmost ancestor takes the part of the
    // screen's root.
    return hit && hit->IsWithin(node.Root());
}

}  // namespace

Player::Player(Sandbox& sandbox, PlayerOptions options)
    : _sandbox(sandbox), _options(options), _dataDir(TempDir() / "data") {
    // A screenshot folder in the environment turns drawing on even when the test did not ask for
    // it.
    _options.drawn = options.drawn || ScreenshotFolder();
    if (sandbox.IsRunning()) {
        // Sent before the launch, so the client meets this world from its first request. With the
        // default options the body reads {"patch": {"rate_prompt_answered": true, "quests_judged":
        // false, "game_events": []}}; with gameEvents on, the list is left out and the sandbox
        // keeps its own.
        sandbox.Control(
            "world", fmt::format(R"({{"patch": {{"rate_prompt_answered": {}, "quests_judged": {}{}}}}})",
                                 options.ratePromptAnswered ? "true" : "false", options.gameEvents ? "true" : "false",
                                 options.gameEvents ? "" : R"(, "game_events": [])"));
    }
    SetUpDevice();
    Launch();
}

// Defined here because the header only declares Application, and the unique_ptr needs the complete
// type to delete it.
Player::~Player() = default;

// Has to run before Launch. The folder is switched before the terms are marked as accepted, so
// that the mark belongs to the new device.
void Player::SetUpDevice() {
    platform::Folders::UseDataDir(_dataDir);
    if (_options.acceptedTerms) {
        platform::Preferences::SetInt(OnlineConstants::TERMS_AND_CONDITIONS, 1);
    }
}

void Player::Launch() {
    // A window wins over drawing off screen; with neither option the loop runs undrawn.
    _application =
        std::make_unique<Application>(ApplicationOptions{.settingsFile = _sandbox.SettingsFile(),
                                                         .dataDir = _dataDir,
                                                         .size = _options.size,
                                                         .mode = _options.window  ? engine::LoopMode::Window
                                                                 : _options.drawn ? engine::LoopMode::OffScreen
                                                                                  : engine::LoopMode::Undrawn,
                                                         .echo = LogEcho::Nothing});
    // Without this wait the caller gets a client for which no frame has been stepped here, and has
    // to step it through its start.
    if (_options.waitUntilPlaying) {
        WaitUntilPlaying();
    }
}

void Player::Relaunch() {
    // The assignment in Launch would build the new application before destroying the old one, and
    // two would be alive at once.
    _application.reset();
    Launch();
}

// Destroying the application is an orderly end that may still write files. The folder is therefore
// copied while the game runs, and the copy replaces whatever the end has left.
void Player::RelaunchAfterKill() {
    const std::filesystem::path left = TempDir() / fmt::format("killed{}", ++_kills);
    std::filesystem::copy(_dataDir, left, std::filesystem::copy_options::recursive);
    _application.reset();
    // Only after the application is gone, which could otherwise still write here; the rename needs
    // the name to be free.
    std::filesystem::remove_all(_dataDir);
    std::filesystem::rename(left, _dataDir);
    Launch();
}

void Player::MoveToNewDevice() {
    _application.reset();
    // The count starts at 1 for the folder "data", so the first move goes to "device2" and no
    // folder is used twice.
    _dataDir = TempDir() / fmt::format("device{}", ++_devices);
    SetUpDevice();
    Launch();
}

void Player::MoveToDevice(std::string_view deviceId) {
    _application.reset();
    // The dash keeps these folders apart from the numbered ones: the id "2" gives "device-2", not
    // "device2".
    _dataDir = TempDir() / fmt::format("device-{}", deviceId);
    SetUpDevice();
    // Written before the launch, so that the client starts with this id. A later visit writes the
    // same content again.
    base::WriteFile(_dataDir / "device-id", fmt::format("{}\n", deviceId));
    Launch();
}

void Player::CloseWindow() {
    engine::Loop::Quit();
    Step();
}

void Player::PauseAndResume() {
    // No frame runs between the two events, so no simulated time passes during the pause.
    engine::Loop::Events().OnPause.Raise(true);
    engine::Loop::Events().OnPause.Raise(false);
    Step();
}

bool Player::HasQuit() const {
    return _application->GetLoop().HasQuit();
}

int Player::ExitStatus() const {
    return _application->GetLoop().ExitStatus();
}

bool Player::IsWaitingForAnswers(bool askSandbox) {
    // Returns before the requests are counted, so _answersAreHeld keeps its last value while only
    // background work is going on.
    if (std::ranges::any_of(BACKGROUND_WORK, [](auto isBusy) { return isBusy(); })) {
        return true;
    }
    const int pending = platform::Http::PendingCount();
    // Counts as held only when the sandbox holds every pending request: with two pending and one
    // held, the other answer is still worth waiting for. Once all are held the clock may go on.
    _answersAreHeld = pending > 0 && askSandbox && _sandbox.IsRunning() && _sandbox.HeldRequests() >= pending;
    return pending > 0 && !_answersAreHeld;
}

void Player::AwaitAnswers() {
    const RealClock::time_point start = RealClock::now();
    // If the last look found the answers held, the sandbox is asked at once. Otherwise each frame
    // of a long fault would first cost the usual 30 ms of real time.
    const bool wereHeld = _answersAreHeld;
    while (IsWaitingForAnswers(wereHeld || RealClock::now() - start > USUAL_ANSWER_TIME)) {
        // Measured on the real clock, since the simulated one stands still in this loop.
        if (RealClock::now() - start > 4 * REAL_PATIENCE) {
            Fail("A request neither ended nor timed out");
        }
        std::this_thread::sleep_for(300us);
    }
}

/// Any request may have made the sandbox push something, and so may time.
void Player::AwaitEventsIfDue() {
    // Due after a simulated second, about 30 normal frames, or as soon as a request has started
    // since the last check.
    const bool due = _untilEvents <= 0 || _requestsHeard != platform::Http::StartedCount();
    if (due && _sandbox.IsRunning() && GameFlow::Instance().IsInPlayingState()) {
        _sandbox.AwaitEvents();
        _untilEvents = EVENT_LAG.count();
        _requestsHeard = platform::Http::StartedCount();
    }
}

// Answers come first, then pushed events, then the frame, so the game takes in what belongs to the
// present time before the clock moves. A long frame drives _untilEvents below zero, which makes
// the next step check again.
void Player::Step(double seconds) {
    AwaitAnswers();
    AwaitEventsIfDue();
    _untilEvents -= seconds;
    // The sandbox must read the new time before this frame's requests reach it.
    const base::ListenerId sync = engine::Loop::Events().OnBeforeFrame.Add([this] { _sandbox.SyncClock(); });
    _application->GetLoop().Step(seconds);
    engine::Loop::Events().OnBeforeFrame.Remove(sync);
}

void Player::Wait(Seconds duration) {
    // Rounds to whole frames: one second plays 30, while 10 ms is a third of a frame and plays
    // none.
    for (long frames = std::lround(duration.count() / FRAME); frames > 0; --frames) {
        Step();
    }
}

// An hour becomes 20 frames of 180 seconds. Each Settle plays at least five normal frames besides,
// so a little more time passes than was asked for.
void Player::LetTimePass(Seconds duration) {
    constexpr int LONG_FRAMES = 20;
    for (int frame = 0; frame < LONG_FRAMES; ++frame) {
        Settle();  // a request that stays pending over a long frame would count as unanswered
        Step(duration.count() / LONG_FRAMES);
    }
    Settle();
}

void Player::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    // The condition is tested before any frame, so one that already holds costs no time, and one
    // that waits for the game to quit succeeds before HasQuit is taken for a failure.
    for (double waited = 0; !condition(); waited += FRAME) {
        if (HasQuit() || waited > (FAST_WAIT + REAL_PATIENCE).count()) {
            Fail(fmt::format("{} while waiting for {}", HasQuit() ? "The game quit" : "Time ran out", what));
        }
        if (waited > FAST_WAIT.count()) {
            std::this_thread::sleep_for(Seconds(FRAME));
        }
        Step();
    }
}

void Player::WaitUntilPlaying() {
    const auto isPlaying = [] {
        // The state alone is not enough: during a restart, or while the interaction delay runs,
        // the UI is not ready for taps.
        const GameFlow& flow = GameFlow::Instance();
        return flow.IsInPlayingState() && !flow.IsRestarting() && InteractionDelay::SecondsLeft() == 0;
    };
    WaitUntil(isPlaying, "a play state");
    Settle();
}

// Returns on the frame that shows the text and does not settle, unlike WaitForScreen, so requests
// may still be out.
void Player::WaitForText(std::string_view part) {
    WaitUntil([&] { return Sees(part); }, fmt::format("the text \"{}\"", part));
}

void Player::WaitForScreen(std::string_view name) {
    WaitUntil([&] { return IsOpen(name); }, fmt::format("the screen {}", name));
    Settle();
}

void Player::Settle() {
    // Ten seconds of play: a game that is still busy by then would have a journey go on from a state it never reached.
    constexpr int MOST_FRAMES = 300;
    // Makes the first step ask for pushed events, provided the game is in a play state.
    _untilEvents = 0;
    bool asking = false;
    for (int quiet = 0, frame = 0; quiet < QUIET_FRAMES && !HasQuit(); ++frame) {
        if (frame == MOST_FRAMES) {
            Fail(fmt::format("The game was still busy after {} frames, {}", MOST_FRAMES,
                             asking ? fmt::format("with {} requests unanswered", platform::Http::PendingCount())
                                    : "taking in pushed updates"));
        }
        Step();
        // A held answer does not count as busy, or a journey with a fault could never settle.
        asking = platform::Http::PendingCount() > 0 && !_answersAreHeld;
        const bool hearing = GameFlow::Instance().IsInPlayingState() && Game().online->HasQueuedUpdates();
        // The quiet frames must follow one another: a request or update in the fifth starts the
        // count again.
        quiet = asking || hearing ? 0 : quiet + 1;
    }
}

void Player::Tap(std::string_view path) {
    WaitUntil([&] { return static_cast<bool>(Find(path)); }, fmt::format("the element {}", path));
    // No frame runs between the end of the wait and this second search, so it finds the same
    // element.
    TapNode(Find(path));
}

void Player::TapText(std::string_view text) {
    base::Ref<Node> label;
    const auto isThere = [&] {
        // An exact match anywhere goes before a partial one: "Build" picks the label "Build" even
        // if "Build faster" lies above it.
        label = FindText([&](const std::string& shown) { return shown == text; });
        label = label ? label : FindText([&](const std::string& shown) { return base::Contains(shown, text); });
        return static_cast<bool>(label);
    };
    WaitUntil(isThere, fmt::format("the text \"{}\"", text));
    TapNode(label);
}

bool Player::TapAnyText(const std::function<size_t(size_t)>& pick) {
    CanvasSystem::Update();
    std::vector<base::Ref<Node>> reachable;
    for (const base::Ref<engine::Text>& text : CanvasSystem::VisibleTexts()) {
        if (!text->GetText().empty() && IsReachable(text->GetNode())) {
            reachable.push_back(&text->GetNode());
        }
    }
    if (reachable.empty()) {
        return false;
    }
    // Whatever number `pick` returns is brought into range: 17 with five texts taps the one at
    // index 2.
    TapAt(CenterOf(*reachable[pick(reachable.size()) % reachable.size()]));
    return true;
}

void Player::TapNode(const base::Ref<Node>& node) {
    // Layout, scrolling and hit test are repeated on every try, as a popup may close or a list may
    // move between frames.
    const auto isReachable = [&] {
        CanvasSystem::Update();
        ScrollIntoView(*node);
        return IsReachable(*node);
    };
    WaitUntil(isReachable, node->Path() + " to be uncovered");
    TapAt(CenterOf(*node));
}

void Player::TapAt(Vec2 point) {
    // While a request is out the game ignores taps for a moment, and a player taps once it has settled.
    Settle();
    Input::Click(point);
    FinishInput();
}

void Player::TapWorld(engine::Vec3 point) {
    TapAt(Vec2(engine::Camera::Main()->WorldToScreen(point)));
}

void Player::Drag(Vec2 from, Vec2 to) {
    constexpr int MOVES = 10;
    constexpr int RESTING_FRAMES = 6;  // so that nothing is flung
    Input::PressPointer(from);
    // Move 0 is at `from`, move 5 halfway and move 10 at `to`; six more frames follow before the
    // release.
    for (int move = 0; move <= MOVES + RESTING_FRAMES; ++move) {
        Input::MovePointer(engine::Lerp(from, to, static_cast<float>(move) / MOVES));
        Step();
    }
    Input::ReleasePointer(to);
    FinishInput();
}

void Player::TurnWheel(Vec2 point, float notches) {
    Input::TurnWheel(point, {0, notches});
    FinishInput();
}

void Player::TypeInto(std::string_view path, std::string_view text) {
    Tap(path);
    // Ctrl+A and Backspace empty the field. They are only queued here; the frames that take them
    // run in Type, after the text is queued behind them.
    Input::PressKey(engine::Key::A, false, true);
    Input::PressKey(engine::Key::Backspace);
    Type(text);
    PressEnter();
}

void Player::TypeIntoFieldAfter(std::string_view caption, std::string_view text, int skip) {
    TapFieldAfter(caption, skip);
    Input::PressKey(engine::Key::A, false, true);
    Input::PressKey(engine::Key::Backspace);
    Type(text);
    PressEnter();
}

void Player::TapFieldAfter(std::string_view caption, int skip) {
    const auto field = [&]() -> std::optional<engine::Rect> {
        using Shown = engine::ImmediateGui::Shown;
        const std::vector<Shown>& shown = engine::ImmediateGui::ShownControls();
        const auto label = std::ranges::find_if(shown, [&](const Shown& one) { return one.text == caption; });
        int left = skip;
        // Starts at the captioned control itself. A `skip` of 1 passes the first field and takes
        // the second; a caption that is not shown leaves nothing to go through.
        for (auto it = label; it != shown.end(); ++it) {
            if (it->kind == engine::ImmediateGui::Kind::TextField || it->kind == engine::ImmediateGui::Kind::TextArea) {
                if (left-- == 0) {
                    return it->rect;
                }
            }
        }
        return std::nullopt;
    };
    WaitUntil([&] { return field().has_value(); }, fmt::format("a field after \"{}\"", caption));
    const engine::Vec2 center = field()->Center();
    // The panel measures from the top and input from the bottom: at a height of 720, a centre at
    // 100 is tapped at 620.
    TapAt({center.x, static_cast<float>(engine::Screen::Height()) - center.y});
}

void Player::TapControl(std::string_view caption, int nth) {
    const auto control = [&]() -> std::optional<engine::Rect> {
        int left = nth;
        for (const engine::ImmediateGui::Shown& shown : engine::ImmediateGui::ShownControls()) {
            // The count goes down only for a control that passes the first two tests, so `nth` 0
            // is the first match and labels use up none.
            if (shown.text == caption && shown.kind != engine::ImmediateGui::Kind::Label && left-- == 0) {
                return shown.rect;
            }
        }
        return std::nullopt;
    };
    WaitUntil([&] { return control().has_value(); }, fmt::format("the control \"{}\"", caption));
    const engine::Vec2 center = control()->Center();
    TapAt({center.x, static_cast<float>(engine::Screen::Height()) - center.y});
}

bool Player::SeesControl(std::string_view caption) const {
    return std::ranges::any_of(engine::ImmediateGui::ShownControls(),
                               [&](const engine::ImmediateGui::Shown& shown) { return shown.text == caption; });
}

void Player::Hold(std::string_view path, Seconds duration) {
    WaitUntil([&] { return static_cast<bool>(Find(path)); }, fmt::format("{} to be shown", path));
    // Taken once, so press and release share a point even if the element moves meanwhile.
    const Vec2 point = CenterOf(*Find(path));
    Input::PressPointer(point);
    Wait(duration);
    Input::ReleasePointer(point);
    FinishInput();
}

void Player::Type(std::string_view text) {
    Input::TypeText(std::string(text));
    FinishInput();
}

void Player::PressEnter(bool control) {
    Input::PressKey(engine::Key::Enter, false, control);
    FinishInput();
}

void Player::PressBack() {
    Input::PressKey(engine::Key::Escape);
    FinishInput();
}

void Player::FinishInput() {
    // Input such as the back key may end the game with events still queued, so quitting ends this
    // wait as well.
    WaitUntil([this] { return !Input::HasQueuedEvents() || HasQuit(); }, "the input to be taken");
    Settle();
}

std::vector<std::string> Player::VisibleTexts() const {
    // Brings the canvas up to date first, so that changes since the last frame are seen.
    CanvasSystem::Update();
    std::vector<std::string> texts;
    for (const base::Ref<engine::Text>& text : CanvasSystem::VisibleTexts()) {
        texts.push_back(text->GetText());
    }
    return texts;
}

// The part must lie within a single text; words spread over two labels are not found.
bool Player::Sees(std::string_view part) const {
    return std::ranges::any_of(VisibleTexts(), [&](const std::string& text) { return base::Contains(text, part); });
}

bool Player::IsOpen(std::string_view screenName) const {
    return UI().CurrentUIObject() == screenName || UI().TryGetPopup(screenName);
}

base::Ref<Node> Player::Find(std::string_view path) const {
    for (const base::Ref<BaseController>& screen : OpenScreens()) {
        const base::Ref<BaseComponent> element = TryGetDescendant(screen->RootComponent(), path);
        // An element that is there but inactive does not end the search, as a screen further down
        // may show the same path.
        if (element && element->GetNode().IsActiveInScene()) {
            return &element->GetNode();
        }
    }
    return nullptr;
}

std::string Player::TextOf(std::string_view path) const {
    const base::Ref<Node> element = Find(path);
    // A missing element is a failure, while one that shows no text gives an empty string. Fail
    // does not return, so the element can be used below.
    if (!element) {
        Fail(fmt::format("No open screen shows {}", path));
    }
    std::vector<std::string> texts;
    for (const base::Ref<engine::Text>& text : element->GetAllInChildren<engine::Text>()) {
        if (text->IsLive() && !text->GetText().empty()) {
            texts.push_back(text->GetText());
        }
    }
    return base::Join(texts, " ");
}

void Player::Screenshot(std::string_view name) {
    if (_options.drawn) {
        const std::filesystem::path folder = ScreenshotFolder() ? ScreenshotFolder() : TempDir();
        _application->GetLoop().SaveScreenshot(folder / fmt::format("{}.png", name));
    }
}

void Player::Fail(std::string_view problem) const {
    std::vector<std::string> screens;
    for (const base::Ref<BaseController>& screen : OpenScreens()) {
        screens.push_back(screen->UIObjectType());
    }
    throw std::runtime_error(fmt::format("{}.\n  State: {}\n  Screens: {}\n  Texts: {}", problem,
                                         base::EnumName(GameFlow::Instance().CurrentState()), base::Join(screens, ", "),
                                         base::Join(VisibleTexts(), " | ")));
}

}  // namespace test
