/*
 * Fills requests from the current player's state at construction, so `Game().user` must be set by
 * then and later changes do not reach them.
 */
#include "model/network/messages/world_messages.h"

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"

namespace tidecrown {

TeleportRequestData::TeleportRequestData(int tileIndex)
    : village_id(Game().user->villageId), kingdom_id(Game().user->KingdomId()), maptile_id(tileIndex) {}

TilesRequestData::TilesRequestData(std::vector<int> tileIndices)
    : kingdom_id(Game().user->KingdomId()), maptile_ids(std::move(tileIndices)) {}

}  // namespace tidecrown
