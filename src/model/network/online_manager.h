#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "model/game/base_manager.h"
#include "model/network/events/action_handlers.h"
#include "model/network/events/online_event.h"
#include "model/network/player_state_changes.h"

namespace tidecrown {

class LoginManager;
class RequestsManager;

/// Owns the link to the game server, and the queue of the events that the server pushes.
class OnlineManager final : public BaseManager {
public:
    OnlineManager();
    ~OnlineManager() override;

    [[nodiscard]] tidecrown::LoginManager& LoginManager() const { return *_loginManager; }
    [[nodiscard]] tidecrown::RequestsManager& RequestsManager() const { return *_requestsManager; }
    /// Where answers and pushed timers go. Until the program names one, they change nothing.
    [[nodiscard]] PlayerStateChanges& StateChanges() const { return *_stateChanges; }
    void SetStateChanges(std::unique_ptr<PlayerStateChanges> changes) { _stateChanges = std::move(changes); }
    /// The handlers of pushed events, which the program names. A subject without one is ignored with a warning.
    [[nodiscard]] ActionHandlerTable& Handlers() { return _handlers; }

    /// Safe on any thread.
    void AddUpdateToStack(OnlineEventArgs newUpdate);
    [[nodiscard]] bool HasQueuedUpdates();
    /// Handles one event at most, so that a burst is spread over many frames.
    void Update();

private:
    [[nodiscard]] std::optional<OnlineEventArgs> TakeUpdate();
    void ExecuteOnlineCommand(const OnlineEventArgs& command);
    /// Null when the action has none.
    [[nodiscard]] BaseActionHandler* HandlerFor(OnlineEventAction action, const std::string& subject);

    base::Ref<tidecrown::LoginManager> _loginManager;
    base::Ref<tidecrown::RequestsManager> _requestsManager;
    std::unique_ptr<PlayerStateChanges> _stateChanges = std::make_unique<PlayerStateChanges>();
    std::mutex _queueMutex;
    std::deque<OnlineEventArgs> _updateQueue;
    ActionHandlerTable _handlers;
    std::map<OnlineEventAction, std::unique_ptr<BaseActionHandler>> _actionHandlerDict;
};

}  // namespace tidecrown
