#pragma once

#include "world/realm.h"

namespace sandbox {

/// The raiders around a player's city, as the client reads them.
Json ListRaiders(const Player& player);

}  // namespace sandbox
