#pragma once

#include "base/log.h"
#include "core/base_manager.h"
#include "designdata/types/quest_types.h"

namespace tidecrown {

struct TimedQuestsGetResponseData;

class TimedQuestsManager final : public BaseManager {
public:
    void Init(const TimedQuestsGetResponseData& /*data*/) { NotBuiltYet("TimedQuestsManager::Init"); }
    [[nodiscard]] int GetCargoQuestsNumber(CargoType /*type*/, CargoState /*state*/) const {
        NotBuiltYet("TimedQuestsManager::GetCargoQuestsNumber");
        return 0;
    }
};

}  // namespace tidecrown
