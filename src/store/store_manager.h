/*
 * Declares the store's manager, which is set up from a configuration given as a string.
 */
#pragma once

#include <string>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class StoreManager final : public BaseManager {
public:
    void Init(const std::string& /*config*/) { NotBuiltYet("StoreManager::Init"); }
};

}  // namespace tidecrown
