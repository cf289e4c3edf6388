#pragma once

#include "base/event.h"
#include "base/log.h"
#include "economy/items/item_types.h"

namespace tidecrown {

struct SendMarchResponseData;

/// The player's commands on the map.
class KingdomUserActionManager final : public base::Object {
public:
    static constexpr int RANDOM_TELEPORT_ID = -1;

    void CanTeleport(ShopItemAction /*action*/, int /*tileIndex*/, base::Action<> /*onSuccesUse*/,
                     base::Action<int> /*OnFailed*/) {
        NotBuiltYet("KingdomUserActionManager::CanTeleport");
    }

    /// An attack or a rally attack was sent.
    base::Event<const SendMarchResponseData&> onMarchStart;
};

}  // namespace tidecrown
