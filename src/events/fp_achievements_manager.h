/*
 * Declares a manager whose Init only reports its own name through NotBuiltYet.
 */
#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class FPAchievementsManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("FPAchievementsManager::Init"); }
};

}  // namespace tidecrown
