#pragma once

#include "world/realm.h"

namespace sandbox {

/// Refuses when the player has too little.
void SpendEnergy(Player& player, double amount);

}  // namespace sandbox
