#pragma once

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

/// The camera over the sea map.
class KingdomCamera final : public base::Object {
public:
    void CenterOnPlayerVillage() { NotBuiltYet("KingdomCamera::CenterOnPlayerVillage"); }
};

}  // namespace tidecrown
