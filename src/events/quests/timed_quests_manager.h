#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct TimedQuestsGetResponseData;

class TimedQuestsManager final : public BaseManager {
public:
    void Init(const TimedQuestsGetResponseData& /*data*/) { NotBuiltYet("TimedQuestsManager::Init"); }
};

}  // namespace tidecrown
