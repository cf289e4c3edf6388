#pragma once

#include "world/realm.h"

namespace sandbox {

/// Shards are spent on levels at once, as the client does by itself.
void GrantShards(const Realm& realm, Player& player, const std::string& hero, int count);
bool IsLeaderAtHome(const Player& player);
/// Takes a piece of gear out of every preset.
void Unequip(Player& player, const std::string& instance);

}  // namespace sandbox
