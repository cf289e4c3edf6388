#pragma once

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

/// The effects that play on the sea map.
class KingdomFXManager final : public base::Object {
public:
    void Teleport(int /*tileIndex*/) { NotBuiltYet("KingdomFXManager::Teleport"); }
};

}  // namespace tidecrown
