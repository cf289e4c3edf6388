/*
 * Turns what the server sends about the map into elements, reinforcements and timers. Raw tiles go
 * through CreateWoldItemData, which hands each to the controller for its type; timers go through
 * ParseTimer, which sorts them by type in much the same way. Answers arrive after the calls that
 * asked for them have returned, so the callbacks carry copies of what they need. Where tiles and
 * timers come together, the tiles are handled first.
 */
#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/tile_requests.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/kingdom_npcs_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
// How the map's content comes from the server.
namespace {

// Runs `create` only when the tile can be read as an Item; otherwise the tile is passed over
// silently.
template <class Item>
void WithItem(const RawTile& tile, const auto& create) {
    if (const std::optional<Item> item = DictionaryBased::Create<Item>(tile)) {
        create(*item);
    }
}

// For an NPC the result is its `code`, for a village or a gathering the `hero_id` of the owner in
// `user_info`. Other elements give no hero, and neither do these two when the owner can't be read.
std::optional<std::string> HeroOn(const RawTile& tile) {
    const MapElementType type = KingdomManager::GetMapElementType(tile);
    if (type == MapElementType::NPC) {
        return tile.ValueOr("code");
    }
    const auto owner = TileUserInfoResponse::Parse(tile.ValueOr("user_info"));
    const bool showsHero = type == MapElementType::VILLAGE || type == MapElementType::GATHERING;
    return owner && showsHero ? std::optional(owner->hero_id) : std::nullopt;
}

}  // namespace

// The sectors count as discovered only once their items have been parsed. A failed request takes
// them off the pending ones instead, so that they can be requested again.
void KingdomManager::OnSectorsDiscovered(const std::vector<int>& sectors) {
    const base::Weak<KingdomMapController> map = MapController;  // gone after a reset
    const auto fetched = [this, map, sectors](const WorldItemsResponseData& answer) {
        if (!map) {
            return;
        }
        ParseKingdomItemsResponse(answer);
        map->AddDiscovedSectors(sectors);
        // The flag is touched only when the home sector is among those answered. The exchange then
        // lets the event through once: a second answer with the home sector finds the flag true.
        if (std::ranges::count(sectors, _homeSector) > 0 && !std::exchange(IsSectorPreloaded, true)) {
            OnSectorPreloaded.Raise();
        }
    };
    const auto failed = [map, sectors](int /*code*/) {
        if (map) {
            map->RemovePendingSectors(sectors);
        }
    };
    Requests().GetWorldItems({.zoom_level = static_cast<int>(ZoomLevelType::SECTOR_LEVEL),
                              .kingdom_id = Game().user->KingdomId(),
                              .sectors = sectors},
                             Guarded(fetched), failed);
}

void KingdomManager::ParseKingdomItemsResponse(const WorldItemsResponseData& answer) {
    ParseWorldItems(answer.world_items);
    ParseTimers(answer.multiplayer_tasks);
}

void KingdomManager::ParseWorldItems(const std::vector<RawTile>& items) {
    for (const RawTile& tile : items) {
        CreateWoldItemData(tile, GetMapElementType(tile));
    }
}

// Tiles are dropped while there is no map. In the default case a numeric `type` is ignored
// silently and a missing one counts as "0"; only text that is no number, such as "abc", is logged.
void KingdomManager::CreateWoldItemData(const RawTile& tile, MapElementType type) {
    if (!MapController) {
        return;
    }
    switch (type) {
        case MapElementType::VILLAGE:
            return WithItem<VillageItem>(tile, [&](const auto& item) { VillagesController->CreateVillageData(item); });
        case MapElementType::NPC:
            return WithItem<NPCItem>(tile, [&](const auto& item) { NPCsController->CreateNPCTile(item); });
        case MapElementType::ENCAMPMENT:
            return WithItem<EncampmentItem>(tile,
                                            [&](const auto& item) { EnchampsController->CreateEncampData(item); });
        case MapElementType::GATHERING:
            return WithItem<GatheringItem>(tile,
                                           [&](const auto& item) { GatheringsController->CreateGatheringTile(item); });
        default:
            if (!base::ParseInt64(tile.ValueOr("type", "0"))) {
                base::Log::Warning("[Kingdom] A map item has the unreadable type {}", tile.ValueOr("type"));
            }
    }
}

void KingdomManager::CacheTileData(const std::vector<RawTile>& tiles) {
    for (const RawTile& tile : tiles) {
        // The id comes from the tile and is set on the owner before UsersData gets it. This
        // happens before the element is created, and a tile without an owner or a `user_id` still
        // gets its element.
        if (auto owner = TileUserInfoResponse::Parse(tile.ValueOr("user_info")); owner && tile.contains("user_id")) {
            owner->user_id = tile.ValueOr("user_id");
            UsersData->GetUser(*owner);
        }
        CreateWoldItemData(tile, GetMapElementType(tile));
    }
}

void KingdomManager::ParseTimers(const std::vector<TimerData>& timers) {
    // ParseTimer uses the map without a check of its own, so this one has to come first.
    if (MapController) {
        std::ranges::for_each(timers, [this](const TimerData& timer) { ParseTimer(timer); });
    }
}

// Ignores timers without fleet data or bound for a tile off the map, and types other than the
// three below.
void KingdomManager::ParseTimer(const TimerData& timer) {
    const auto fleet = timer.GetExtraData<ReinforceTimerExtraData>();
    if (!fleet || !MapController->AcceptsTile(fleet->dest_tile_id)) {
        return;
    }
    if (timer.Type() == TimerType::gather) {
        // A timer that came before its spot raises no creation now.
        const bool known = Game().timers->HasTimer(timer._id);
        // Has to follow HasTimer, which must answer for the state before this timer is created.
        const base::Ref<TimerCalv> gathering = Game().timers->CreateTimer(timer);
        if (known) {
            GatheringsController->OnOccupyGather(gathering);
        }
    } else if (timer.Type() == TimerType::reinforce_static && Game().user->IsAlly(GetUserData(timer.user_id))) {
        // Only allies get here. The army is recorded under its destination tile, and this branch
        // creates no timer.
        ReinforceController->AddReinforment(fleet->dest_tile_id,
                                            base::Make<ArmyData>(timer.user_id, fleet->army_id, "", std::nullopt),
                                            fleet->reinforced_user_id);
    } else if (timer.Type() == TimerType::march && MapController->AcceptsTile(fleet->source_tile_id)) {
        // The status follows from the alliance tag that the timer carries. It is set before the
        // timer is created, so whatever runs on the creation reads the new status.
        if (const auto& owner = timer.GetUserInfo()) {
            GetUserData(fleet->user_id)
                ->SetStatus(KingdomUsersData::GetUserStatus(fleet->user_id, owner->alliance_tag));
        }
        Game().timers->CreateTimer(timer);
    }
}

void KingdomManager::PreloadUserItems(const std::vector<TimerData>& timers) {
    std::vector<int> destinations;
    for (const TimerData& timer : timers) {
        if (const auto route = timer.GetExtraData<MarchBaseData>()) {
            destinations.push_back(route->dest_tile_id);
        }
    }
    // The timers wait until the tiles they lead to have been fetched. The lambda holds its own
    // copy, as the caller's list may be gone by then. Timers without a route add no tile but are
    // parsed all the same.
    UpdateTileData(destinations, Guarded([this, timers] { ParseTimers(timers); }));
}

void KingdomManager::ForceGetTileData(int tileIndex, base::Action<const base::Ref<TileData>&> callback) {
    _tileRequests->Fetch(tileIndex, std::move(callback));
}

void KingdomManager::UpdateTileData(const std::vector<int>& tileIndexes, base::Action<> completion) {
    _tileRequests->Fetch(tileIndexes, std::move(completion));
}

void KingdomManager::KingdomItemsUpdate(const WorldItemsUpdateEventData& update) {
    // Removals come before the request for new tiles, so an element that has just spawned on a
    // freed tile is not taken away again.
    for (const int tile : update.removed_tiles) {
        const base::Ref<TileData> element =
            MapController->AcceptsTile(tile) ? MapController->GetTileData(tile) : nullptr;
        if (!element) {
            continue;
        }
        // The remove events go out while the element is still on the map, so those who listen can
        // look it up by its tile.
        if (element->elementType == MapElementType::NPC) {
            NPCsController->SendNPCRemoveEvent(tile);
        } else if (element->elementType == MapElementType::GATHERING) {
            GatheringsController->SendGatherRemoveEvent(tile);
        }
        MapController->RemoveData(element);
    }
    // The update gives only the number of new tiles, not which they are, so that many of the
    // latest are requested. They take the same path as the items of a sector.
    if (update.added_tiles_no > 0) {
        Requests().GetLatestSpawnedTiles({.kingdom_id = Game().user->KingdomId(), .count = update.added_tiles_no},
                                         base::Bind(this, &KingdomManager::ParseKingdomItemsResponse));
    }
}

// The result is keyed by tile and may be smaller than the request: tiles without a hero, or that
// can't be read as a WorldItem, are left out.
void KingdomManager::GetOwnerHeroId(std::vector<int> tileIndexes,
                                    const base::Action<const base::OrderedMap<int, std::string>&>& callback) {
    Requests().GetTilesInfo(TilesRequestData(std::move(tileIndexes)), [callback](const std::vector<RawTile>& tiles) {
        base::OrderedMap<int, std::string> heroes;
        for (const RawTile& tile : tiles) {
            if (const std::optional<std::string> hero = HeroOn(tile)) {
                WithItem<WorldItem>(tile, [&](const WorldItem& item) { heroes[item.maptile_id] = *hero; });
            }
        }
        base::CallIfSet(callback, heroes);
    });
}

}  // namespace tidecrown
