#pragma once

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

/// The gathering spots on the sea map.
class KingdomGatheringsController final : public base::Object {
public:
    void OnReleaseGather(int /*tileIndex*/, bool /*removedFromMap*/) {
        NotBuiltYet("KingdomGatheringsController::OnReleaseGather");
    }
};

}  // namespace tidecrown
