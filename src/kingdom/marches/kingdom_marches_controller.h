#pragma once

#include "base/event.h"
#include "base/log.h"

namespace tidecrown {

class MarchData;

/// Turns march timers into marches on the map.
class KingdomMarchesController final : public base::Object {
public:
    [[nodiscard]] bool HasGatherMarches(const std::string& /*userId*/) const {
        NotBuiltYet("KingdomMarchesController::HasGatherMarches");
        return false;
    }
    base::Event<const base::Ref<MarchData>&> marchCreatedEvent;
    base::Event<const base::Ref<MarchData>&> marchCompletedEvent;
    base::Event<const base::Ref<MarchData>&> marchCanceledEvent;
};

}  // namespace tidecrown
