#pragma once

#include <string>

#include "base/log.h"

namespace tidecrown {

/// The game's side of crash reporting.
class FabricManager final : public base::Object {
public:
    void ServerSelected() { NotBuiltYet("FabricManager::ServerSelected"); }
    static void AddCustomKey(const std::string& /*key*/, const std::string& /*data*/) {
        NotBuiltYet("FabricManager::AddCustomKey");
    }
};

}  // namespace tidecrown
