#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class AllianceManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("AllianceManager::Init"); }
    void Update() { NotBuiltYet("AllianceManager::Update"); }
};

}  // namespace tidecrown
