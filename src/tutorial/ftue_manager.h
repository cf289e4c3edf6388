#pragma once

#include <string_view>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class FTUEBaseStep;

class FTUEManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("FTUEManager::Init"); }
    [[nodiscard]] base::Ref<FTUEBaseStep> CurrentNode() const {
        NotBuiltYet("FTUEManager::CurrentNode");
        return nullptr;
    }
    [[nodiscard]] bool IsLocked(std::string_view /*lockType*/) const {
        NotBuiltYet("FTUEManager::IsLocked");
        return false;
    }
    void RemoveLock(std::string_view /*lockType*/) { NotBuiltYet("FTUEManager::RemoveLock"); }
};

}  // namespace tidecrown
