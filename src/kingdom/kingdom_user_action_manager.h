#pragma once

#include "base/event.h"

namespace tidecrown {

struct SendMarchResponseData;

/// The player's commands on the map.
class KingdomUserActionManager final : public base::Object {
public:
    /// An attack or a rally attack was sent.
    base::Event<const SendMarchResponseData&> onMarchStart;
};

}  // namespace tidecrown
