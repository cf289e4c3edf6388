#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class NotificationManager final : public BaseManager {
public:
    void Update(double /*deltaTime*/) { NotBuiltYet("NotificationManager::Update"); }
};

}  // namespace tidecrown
