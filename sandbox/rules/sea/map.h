#pragma once

#include "world/realm.h"

/// What stands on the sea map.
namespace sandbox {

SiteKind KindAt(Realm& realm, int tile);
/// The player whose village or army is there, or null.
Player* OwnerAt(Realm& realm, int tile);
bool IsFree(Realm& realm, int tile);
int FreeTileNear(Realm& realm, int tile, int range);

bool AreAllies(const Player& one, const Player& other);
bool HasShield(Realm& realm, const Player& player);

/// With numbers as numbers, as events carry it. Null for an empty tile.
Json TileRecord(Realm& realm, int tile);
/// With every value as text, as the map's endpoints carry it.
Json TileTexts(Realm& realm, int tile);

/// Puts a new enemy or spot near the place of one that is gone.
void Respawn(Realm& realm, SiteKind kind, int nearTile);

void RequireNothingAtSea(const Player& player);
void Teleport(Realm& realm, Player& player, int tile);

}  // namespace sandbox
