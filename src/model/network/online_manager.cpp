/*
 * Passes events pushed by the server from any thread to the code that handles them.
 * AddUpdateToStack appends under the lock, and Update takes the oldest event and runs it: a timer
 * goes to the state changes, another event is matched to an action by its subject and goes to that
 * action's handler. The lock is released before a handler runs, but the map of handlers has no
 * lock of its own, so Update must stay on one thread.
 */
#include "model/network/online_manager.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/timer_data.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

OnlineManager::OnlineManager()
    : _loginManager(base::Make<tidecrown::LoginManager>()),
      _requestsManager(base::Make<tidecrown::RequestsManager>()) {}

OnlineManager::~OnlineManager() = default;

void OnlineManager::AddUpdateToStack(OnlineEventArgs newUpdate) {
    const std::scoped_lock lock(_queueMutex);
    _updateQueue.push_back(std::move(newUpdate));
}

bool OnlineManager::HasQueuedUpdates() {
    const std::scoped_lock lock(_queueMutex);
    return !_updateQueue.empty();
}

std::optional<OnlineEventArgs> OnlineManager::TakeUpdate() {
    const std::scoped_lock lock(_queueMutex);
    if (_updateQueue.empty()) {
        return std::nullopt;
    }
    // Moved out first, since pop_front destroys the front element.
    OnlineEventArgs update = std::move(_updateQueue.front());
    _updateQueue.pop_front();
    return update;
}

void OnlineManager::Update() {
    const std::optional<OnlineEventArgs> command = TakeUpdate();
    if (!command) {
        return;
    }
    // The event has already left the queue, so one whose body cannot be read is lost with a
    // warning and not tried again.
    try {
        ExecuteOnlineCommand(*command);
    } catch (const base::json::Error& error) {
        base::Log::Warning("[Server notification] Dropped the {} event {}: {}", command->type, command->data.subject,
                           error.what());
    }
}

void OnlineManager::ExecuteOnlineCommand(const OnlineEventArgs& command) {
    if (command.ResponseType() == OnlineEventType::TIMER) {
        _stateChanges->TimerPushed(command.data.GetMessageBody<TimerData>({"_id", "eta"}));
        return;
    }
    const std::string& subject = command.data.subject;
    // Upper-casing first lets subjects that differ only in case name the same action.
    const std::optional<OnlineEventAction> action = base::ParseEnum<OnlineEventAction>(base::ToUpper(subject));
    if (!action) {
        base::Log::Warning("Unknown command: {}\nThis client knows no such subject.", subject);
        return;
    }
    base::Log::Info("<color=green>[Server notification] {} received at: {}</color>", base::EnumName(*action),
                    base::ToText(static_cast<float>(base::Clock::RealTime())));
    if (BaseActionHandler* handler = HandlerFor(*action, subject)) {
        handler->Handle(command.data);
    } else {
        base::Log::Warning("There is no {0} actoin handler. The action was ignored", subject);
    }
}

BaseActionHandler* OnlineManager::HandlerFor(OnlineEventAction action, const std::string& subject) {
    // The entry stays even when creation fails. Its null then marks the action as tried, so a
    // handler has to be in the table before the first event of its action arrives.
    const auto [entry, isNew] = _actionHandlerDict.try_emplace(action);
    if (isNew) {
        const std::string className = ActionHandlerName(action);
        entry->second = _handlers.Create(className);
        if (!entry->second) {
            base::Log::Warning("Unable to create {0} action handler.\n {1}", subject, "There is no class " + className);
        }
    }
    return entry->second.get();
}

}  // namespace tidecrown
