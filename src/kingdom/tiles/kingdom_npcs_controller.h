#pragma once

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

struct NPCDefeatedResponseData;

/// The raiders on the sea map.
class KingdomNPCsController final : public base::Object {
public:
    void DefeatNPC(const NPCDefeatedResponseData& /*data*/) { NotBuiltYet("KingdomNPCsController::DefeatNPC"); }
};

}  // namespace tidecrown
