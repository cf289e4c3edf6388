#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class TrackingManager final : public BaseManager {
public:
    void LoadTrackedData() { NotBuiltYet("TrackingManager::LoadTrackedData"); }
    void Init() { NotBuiltYet("TrackingManager::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("TrackingManager::Update"); }
};

}  // namespace tidecrown
