#pragma once

#include "world/realm.h"

namespace sandbox {

/// Refuses when the player has fewer.
void TakeItems(Player& player, const std::string& code, int count);
/// Ends the player's shield, if there is one, and tells everybody.
void DropShield(Realm& realm, Player& player);

}  // namespace sandbox
