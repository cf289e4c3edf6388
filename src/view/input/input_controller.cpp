/*
 * Turns raw pointer and back-button input into events and taps for listeners, and locks the UI
 * while tracked server requests are slow. OnUpdate drives both jobs each frame: a press is
 * started, followed and ended in that order, and the request lock climbs through its stages as the
 * wait grows. The request callbacks only fill and empty a table of start times, and the lock reads
 * that table on the next update. Init must run for requests to be seen, and Reset takes the
 * subscriptions back.
 */
#include "view/input/input_controller.h"

#include "base/clock.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/network/requests_manager.h"
#include "view/input/interaction_delay.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/breadcrumbs_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using engine::Input;

// The same name is used to test the tutorial's lock and to remove it, so the two cannot drift
// apart.
constexpr const char* TUTORIAL_UI_LOCK = "UI";

}  // namespace

void InputController::Init() {
    Requests().OnServerRequestStart.Add(this, &InputController::OnServerRequestStart);
    Requests().OnServerRequestComplete.Add(this, &InputController::OnServerRequestComplete);
}

void InputController::Reset() {
    Requests().OnServerRequestStart.RemoveAll(this);
    Requests().OnServerRequestComplete.RemoveAll(this);
}

void InputController::OnUpdate(float deltaTime) {
    // This running sum is the clock for request times; the length of a press is measured with
    // base::Clock instead.
    _timePassed += deltaTime;
    if (Input::BackPressed()) {
        HandleBackButton();
    }
    // While this is off, the lock neither climbs nor lets go; it stays at its stage.
    if (IsLoadingHandlingEnabled()) {
        HandleRequestLock();
    }
    if (Input::PointerWentDown() || Input::PointerWentUp()) {
        inputActivityEvent.Raise();
    }
    // The order of these three lets a press and release in the same frame still count as a tap,
    // and adds the last movement before the tap is judged.
    if (Input::PointerWentDown()) {
        StartPress();
    }
    if (_touchInProgress) {
        FollowPress();
    }
    if (Input::PointerWentUp()) {
        EndPress();
    }
}

// The reference is weak, so registering does not keep a listener alive.
void InputController::RegisterListener(base::WeakInterface<IInputListener> listener) {
    _listeners.Add(std::move(listener));
}

void InputController::UnregisterLisnter(const IInputListener* listener) {
    _listeners.Remove(listener);
}

// False drops the press under way, so its release is not a tap. True changes nothing and does not
// bring a dropped press back.
void InputController::SetEnabled(bool enable) {
    _touchInProgress = _touchInProgress && enable;
}

// Both UI systems are asked, since a point over either one is not on the world.
bool InputController::IsPointOverUI() {
    return engine::EventSystem::IsPointerOverUI() || engine::ImmediateGui::IsPointerOver();
}

bool InputController::IsZooming() {
    return Input::TouchCount() > 1;
}

bool InputController::IsUIOpen() {
    return UI().IsUIOpen();
}

void InputController::StartPress() {
    _downTime = base::Clock::Time();
    _lastTouchPosition = Input::PointerPosition();
    _startTapOverUI = IsPointOverUI();
    _tapDragDist = 0;
    _touchInProgress = true;
    if (!_startTapOverUI) {
        onNonUIMouseDown.Raise();
    }
}

void InputController::FollowPress() {
    const glm::vec2 position = Input::PointerPosition();
    if (position != _lastTouchPosition) {
        inputMoveEvent.Raise();
    }
    // Adds up the path and not the distance from the start: a finger that goes 10 pixels out and
    // 10 back has moved 20. This keeps a drag that returns to its start from passing as a tap.
    _tapDragDist += glm::distance(std::exchange(_lastTouchPosition, position), position);
}

void InputController::EndPress() {
    if (IsTap()) {
        _listeners.Notify(&IInputListener::OnTap, Input::PointerPosition());
    }
    _touchInProgress = false;
}

// The drag limit scales with the screen: a setting of 0.02 on a height of 1000 gives 20 pixels,
// and a path of exactly 20 is too long. The time limit itself is still quick enough. Both the
// press and the release must be off the UI.
bool InputController::IsTap() const {
    const bool onWorld = !_startTapOverUI && !IsPointOverUI();
    const bool quick = static_cast<float>(base::Clock::Time() - _downTime) <= _inputData.timeUntillTap;
    const bool still = _tapDragDist < _inputData.minDistanceTap * static_cast<float>(engine::Screen::Height());
    return _touchInProgress && onWorld && quick && still && !IsZooming();
}

// The first case that fits wins. While the tutorial holds the screens, the button only toggles the
// quit popup; otherwise it closes the topmost thing, and asks about quitting when nothing is open.
void InputController::HandleBackButton() {
    if (Game().tutorial->HoldsTheScreens()) {
        if (!ShowQuitAppPopup(true)) {
            QuitAppPopupController::Hide();
        }
    } else if (UI().IsPopUpOpen()) {
        UI().HidePopUp();
    } else if (!UI().IsUIOpen()) {
        ShowQuitAppPopup(false);
    } else if (const auto breadcrumbs = UI().CurrentController().As<BreadcrumbsController>()) {
        breadcrumbs->PreviousPanel();
    } else {
        UI().Close();
    }
}

bool InputController::ShowQuitAppPopup(bool overrideSorting) {
    // False tells the caller that the popup was already up, which the back button uses to hide it.
    if (QuitAppPopupController::IsShown()) {
        return false;
    }
    base::Action<> onCancel;
    if (Game().tutorial->IsLocked(TUTORIAL_UI_LOCK)) {
        RemoveUILock();
        onCancel = RemoveUILock;
    }
    QuitAppPopupController::Show(overrideSorting, onCancel);
    return true;
}

void InputController::RemoveUILock() {
    Game().tutorial->RemoveLock(TUTORIAL_UI_LOCK);
}

bool InputController::IsLoadingHandlingEnabled() {
    const IGameFlow& flow = Flow();
    return flow.IsInPlayingState() && InteractionDelay::SecondsLeft() <= 0 && !flow.IsRestarting();
}

// The age of the table's first entry, or 0 when it is empty. An entry made at 12 gives 3 when the
// running time is 15.
float InputController::GetLoadingDuration() const {
    return _requestStartTimeDict.empty() ? 0 : static_cast<float>(_timePassed - _requestStartTimeDict.begin()->second);
}

void InputController::OnServerRequestStart(const std::string& url) {
    if (IsLoadingHandlingEnabled() && _inputRequestCollection.IsUrlHandlingEnabled(url)) {
        // The url is the key, so requests to the same url share one entry.
        _requestStartTimeDict.TryAdd(url, _timePassed);
    }
}

void InputController::OnServerRequestComplete(const std::string& url) {
    if (IsLoadingHandlingEnabled()) {
        _requestStartTimeDict.erase(url);
    }
}

// Moves at most one stage per call. Both limits count from the start of the request and not from
// the stage before: with limits of 1 and 10 seconds, the veil comes at 1 and the restart at 10.
// Interaction is switched off at the first stage, before anything is visible.
void InputController::HandleRequestLock() {
    using enum LoadingState;
    if (_requestStartTimeDict.empty()) {
        Unlock();
    } else if (_loadingState == Default) {
        _loadingState = ShortDelay;
        PaxUIManager::SetUiInteractionEnabled(false);
    } else if (_loadingState == ShortDelay && GetLoadingDuration() >= SHORT_DELAY_DURATION) {
        _loadingState = MediumDelay;
        UI().ShowLoadingVeil(this);
    } else if (_loadingState == MediumDelay && GetLoadingDuration() >= MEDIU_DELAY_DURATION) {
        // Set before the restart is ordered, so later calls find no matching stage and do not
        // order it again.
        _loadingState = LongDelay;
        Flow().RestartGame(true, "POP_UP_UNABLE_REACH_SERVER_TITLE", "POP_UP_UNABLE_REACH_SERVER_CONTENT");
    }
}

void InputController::Unlock() {
    using enum LoadingState;
    // In Default there is nothing to undo, and in LongDelay the restart has already been ordered.
    if (_loadingState != ShortDelay && _loadingState != MediumDelay) {
        return;
    }
    PaxUIManager::SetUiInteractionEnabled(true);
    // The exchange resets the stage and yields the old one; the veil was shown only if that was
    // MediumDelay.
    if (std::exchange(_loadingState, Default) == MediumDelay) {
        UI().HideLoadingVeil(this);
    }
}

}  // namespace tidecrown
