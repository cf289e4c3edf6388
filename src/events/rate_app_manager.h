/*
 * Declares a manager whose Init only reports its own name through NotBuiltYet.
 */
#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class RateAppManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("RateAppManager::Init"); }
};

}  // namespace tidecrown
