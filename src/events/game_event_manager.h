/*
 * Holds the state and the list of game events, next to entry points for server responses about
 * them. The methods report their names through NotBuiltYet and leave both public fields as they
 * are. The two lookups by id hand out plain pointers, which the caller does not own.
 */
#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

// Declarations are enough here because the responses are only passed by reference or pointer. Code
// that reads their fields needs the full definitions.
class GameEventRunningInstanceData;
struct GameEventLaunchResponseData;
struct GameEventProgressUpdateResponseData;
struct GameEventResponseData;
struct GameEventsRewardsChangedResponseData;
struct GameEventLaunchesResponseData;
struct GameEventsResponseData;

enum class GameEventManagerState { Default, Initialization, Active };

class GameEventManager final : public BaseManager {
public:
    void Init(const GameEventsResponseData& /*events*/, const GameEventLaunchesResponseData& /*launches*/) {
        NotBuiltYet("GameEventManager::Init");
    }
    void UpdateActiveState(float /*deltaTime*/) { NotBuiltYet("GameEventManager::UpdateActiveState"); }

    void UpdateGameEventsProgress(const GameEventProgressUpdateResponseData& /*update*/) {
        NotBuiltYet("GameEventManager::UpdateGameEventsProgress");
    }
    void RequestGameEventsProgress(bool /*immediate*/) { NotBuiltYet("GameEventManager::RequestGameEventsProgress"); }
    void UpdateGameEventsRewards(const GameEventsRewardsChangedResponseData& /*changes*/) {
        NotBuiltYet("GameEventManager::UpdateGameEventsRewards");
    }
    // Gives null for every id, so callers must check before they read from it.
    const GameEventLaunchResponseData* GetGameEventLaunchResponseDataById(const std::string& /*id*/) const {
        NotBuiltYet("GameEventManager::GetGameEventLaunchResponseDataById");
        return {};
    }
    // Null for every id, as with the launches above.
    const GameEventResponseData* GetGameEventResponseDataById(const std::string& /*id*/) const {
        NotBuiltYet("GameEventManager::GetGameEventResponseDataById");
        return {};
    }

    // Starts as Default, and no method of this class moves it on.
    GameEventManagerState state = GameEventManagerState::Default;
    /// The announced and the running events.
    std::vector<base::Ref<GameEventRunningInstanceData>> gameEventRunningInstanceDataList;
};

}  // namespace tidecrown
