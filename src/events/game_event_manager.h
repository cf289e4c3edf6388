#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct GameEventLaunchesResponseData;
struct GameEventsResponseData;

enum class GameEventManagerState { Default, Initialization, Active };

class GameEventManager final : public BaseManager {
public:
    void Init(const GameEventsResponseData& /*events*/, const GameEventLaunchesResponseData& /*launches*/) {
        NotBuiltYet("GameEventManager::Init");
    }
    void UpdateActiveState(float /*deltaTime*/) { NotBuiltYet("GameEventManager::UpdateActiveState"); }

    GameEventManagerState state = GameEventManagerState::Default;
};

}  // namespace tidecrown
