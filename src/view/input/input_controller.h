#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "base/event.h"
#include "base/listeners.h"
#include "model/game/base_manager.h"
#include "model/game/input_activity.h"
#include "model/network/input_request_collection.h"

namespace tidecrown {

/// What still counts as a tap.
struct InputData {
    float timeUntillTap = 0.2F;    // seconds
    float minDistanceTap = 0.05F;  // path length, as a fraction of the screen's height
};

class IInputListener {
public:
    virtual void OnTap(glm::vec2 screenPosition) = 0;

protected:
    ~IInputListener() = default;
};

/// The input rules of the play states: taps on the world, the back button, and the lock on the UI
/// while the player waits for the server.
class InputController final : public BaseManager {
public:
    static constexpr float SHORT_DELAY_DURATION = 1;   // seconds until the veil
    static constexpr float MEDIU_DELAY_DURATION = 10;  // seconds until the restart
    /// Stands for the several requests of leaving an alliance.
    static constexpr const char* LEAVE_ALLIANCE = InputRequestCollection::LEAVE_ALLIANCE;

    void Init();
    void Reset() override;
    void OnUpdate(float deltaTime);

    void RegisterListener(base::WeakInterface<IInputListener> listener);
    void UnregisterLisnter(const IInputListener* listener);
    /// Disabling only ends the press in progress; the next one counts.
    void SetEnabled(bool enable);

    [[nodiscard]] static bool IsPointOverUI();
    [[nodiscard]] static bool IsZooming();
    [[nodiscard]] static bool IsDevice() { return true; }
    [[nodiscard]] static bool IsUIOpen();

    /// False when the popup is open already.
    static bool ShowQuitAppPopup(bool overrideSorting);
    static void RemoveUILock();

    [[nodiscard]] static bool IsLoadingHandlingEnabled();
    /// How long the oldest locking request has been pending.
    [[nodiscard]] float GetLoadingDuration() const;
    void OnServerRequestStart(const std::string& url);
    void OnServerRequestComplete(const std::string& url);

    /// The pointer went down or up: the model's own event, which the analytics hear.
    base::Event<>& inputActivityEvent = InputActivity();
    /// The pointer moved during a press.
    base::Event<> inputMoveEvent;
    base::Event<> onNonUIMouseDown;

private:
    enum class LoadingState { Default, ShortDelay, MediumDelay, LongDelay };

    static void HandleBackButton();
    void HandleRequestLock();
    void Unlock();
    void StartPress();
    void FollowPress();
    void EndPress();
    [[nodiscard]] bool IsTap() const;

    InputData _inputData;
    double _downTime = 0;
    bool _touchInProgress = false;
    base::ListenerList<IInputListener> _listeners;
    glm::vec2 _lastTouchPosition{0};
    float _tapDragDist = 0;  // pixels
    bool _startTapOverUI = false;

    double _timePassed = 0;  // game seconds spent in the play states
    InputRequestCollection _inputRequestCollection;
    base::OrderedMap<std::string, double> _requestStartTimeDict;  // the pending requests, oldest first
    LoadingState _loadingState = LoadingState::Default;
};

}  // namespace tidecrown
