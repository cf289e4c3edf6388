#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

/// Moves the player's village to a tile of its kingdom.
struct TeleportRequestData {
    explicit TeleportRequestData(int tileIndex);

    std::string village_id;
    int kingdom_id = 0;
    int maptile_id = 0;
};
JSON_FIELDS(TeleportRequestData, village_id, kingdom_id, maptile_id);

struct TeleportResponseData {
    int maptile_id = 0;
    int kingdom_id = 0;
    int sector_id = 0;
};
JSON_FIELDS(TeleportResponseData, maptile_id, kingdom_id, sector_id);

/// Asks for the details of tiles of the player's kingdom.
struct TilesRequestData {
    explicit TilesRequestData(std::vector<int> tileIndices);

    int kingdom_id = 0;
    std::vector<int> maptile_ids;
};
JSON_FIELDS(TilesRequestData, kingdom_id, maptile_ids);

/// How much of the world one request of map items covers.
enum class ZoomLevelType { SECTOR_LEVEL = 2 };

/// Asks for all that stands in some sectors.
struct WorldItemsRequestData {
    int zoom_level = 0;
    int kingdom_id = 0;
    std::vector<int> sectors;
};
JSON_FIELDS(WorldItemsRequestData, zoom_level, kingdom_id, sectors);

/// Tiles, and the timers of the marches on them.
struct WorldItemsResponseData {
    std::vector<RawTile> world_items;
    std::vector<TimerData> multiplayer_tasks;
};
JSON_FIELDS(WorldItemsResponseData, world_items, multiplayer_tasks);

/// Asks for the tiles that were spawned last.
struct WorldItemsUpdateRequestData {
    int kingdom_id = 0;
    int count = 0;
};
JSON_FIELDS(WorldItemsUpdateRequestData, kingdom_id, count);

/// The body of the pushed event `SPAWNED_TILES_UPDATE`.
struct WorldItemsUpdateEventData {
    std::vector<int> removed_tiles;
    int added_tiles_no = 0;
};
JSON_FIELDS(WorldItemsUpdateEventData, removed_tiles, added_tiles_no);

/// The body of the pushed event `NPC_DEFEATED`.
struct NPCDefeatedResponseData {
    int tile_id = 0;
    std::optional<GatheringItem> lair;  // the spot that the raider leaves behind
};
JSON_FIELDS(NPCDefeatedResponseData, tile_id, lair);

/// The body of the pushed events `SHIELD_START` and `SHIELD_END`.
struct ShieldResponseData {
    std::string user_id;
    int kingdom_id = 0;
};
JSON_FIELDS(ShieldResponseData, user_id, kingdom_id);

}  // namespace tidecrown
