/*
 * Owns the controllers of the sea map and runs them through a session. The constructor makes those
 * that outlast a reset, while `MapController` exists only from `BuildMap` until `Reset`. `Init`
 * builds the map first and then fills it with the player's village, marches, reinforcements,
 * alliance and rallies. Lookups by tile go through the map to the owner, and lookups by id go to
 * `UsersData`.
 */
#include "model/kingdom/kingdom_manager.h"

#include <stdexcept>

#include "base/log.h"
#include "base/numbers.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/generation/map_saved_data.h"
#include "model/kingdom/kingdom_scene_listener.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/tile_requests.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/players_alliance.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/kingdom_npcs_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

constexpr float CULLING_BORDER = 150;  // world units

}  // namespace

KingdomManager::KingdomManager()
    : UsersData(base::Make<KingdomUsersData>()),
      MarchController(base::Make<KingdomMarchesController>()),
      RallyController(base::Make<KingdomRalliesController>()),
      UserActionController(base::Make<KingdomUserActionManager>()),
      VillagesController(base::Make<KingdomVillagesController>()),
      ReinforceController(base::Make<KingdomReinforceController>()),
      EnchampsController(base::Make<KingdomEnchampsController>()),
      GatheringsController(base::Make<KingdomGatheringsController>()),
      NPCsController(base::Make<KingdomNPCsController>()),
      _tileRequests(base::Make<TileRequests>(
          [self = base::Weak<KingdomManager>(this)](const std::vector<int>& tiles) {
              // The callbacks hold the manager weakly, because it owns `_tileRequests` and a
              // strong reference back would keep both alive for good.
              return Requests().GetTilesInfo(TilesRequestData(tiles),
                                             base::Bind(self.Get(), &KingdomManager::CacheTileData));
          },
          [self = base::Weak<KingdomManager>(this)] { return self->MapController; })),
      _alliance(base::Make<PlayersAlliance>()) {
    // `UserManager` finds its records through this registration, and its `Init` throws while there
    // is none.
    PlayerRecords::Register(UsersData);
    SeaQueries::Register(base::Weak<KingdomManager>(this));
}

void KingdomManager::SetAlliance(base::Ref<PlayersAlliance> alliance) {
    // Belongs before `Init`, which subscribes to the alliance held at that moment; `Reset`
    // unsubscribes from the one held then.
    _alliance = std::move(alliance);
}

void KingdomManager::Init(const GetAllRalliesResponseData& rallies, const std::vector<TimerData>& timers) {
    // Comes before the march and rally controllers are initialised, so that whatever they report
    // while filling up already has its listeners.
    FollowThePlayersFleets();
    BuildMap();
    // Needs the map from `BuildMap`, and puts the player's own village on it before any other
    // data.
    MapController->AddData(GetUserData(Game().user->serverUserId())->village);
    MarchController->Init();
    ReinforceController->Init();
    _homeSector = MapController->GetSector(Game().user->tileIndex());
    MapController->PreloadSector(_homeSector);
    // The first answer and each later update run the same handler, so both bring members onto the
    // map in the same way.
    _alliance->TryGetAlianceData(base::Bind(this, &KingdomManager::OnAlianceMemberDataUpdated));
    _alliance->onAllianceDataUpdated.Add(this, &KingdomManager::OnAlianceMemberDataUpdated);
    RallyController->Init(rallies);
    PreloadUserItems(timers);
    UsersData->userDeletedEvent.Add(this, &KingdomManager::OnUserDeleted);
}

void KingdomManager::BuildMap() {
    const base::Ref<KingdomSceneListener> scene = KingdomSceneListener::Current();
    if (!scene) {
        // The scene supplies the map's data and design, so there is nothing to build from without
        // it.
        throw std::logic_error("The sea map was built before its scene was made");
    }
    LoadedMap loaded = scene->LoadMap();
    // Moves only the tiles out of the saved map; its island list stays whole for `OnMapBuilt`
    // below.
    MapController = base::Make<KingdomMapController>(std::move(loaded.saved->MapData), loaded.design.mapInfo,
                                                     loaded.design.sectorTilesNumber, CULLING_BORDER);
    // Joined before `Init` preloads the home sector, so that sectors found by that are heard.
    MapController->undiscoveredSectorsFound.Add(this, &KingdomManager::OnSectorsDiscovered);
    scene->OnMapBuilt(MapController, loaded.saved->Islands);
}

void KingdomManager::Reset() {
    // The listeners go first, so that clearing rallies and marches below does not hand heroes or
    // troops back as if fleets had come home.
    LeaveThePlayersFleets();
    RallyController->Reset();
    ReinforceController->Reset();
    MarchController->Reset();
    _tileRequests->Stop();
    UsersData->userDeletedEvent.Remove(this, &KingdomManager::OnUserDeleted);
    _alliance->onAllianceDataUpdated.Remove(this, &KingdomManager::OnAlianceMemberDataUpdated);
    // The scene may already be gone here, which is no error as it is in `BuildMap`. If it is
    // there, it is told while `MapController` still exists.
    if (const base::Ref<KingdomSceneListener> scene = KingdomSceneListener::Current()) {
        scene->OnMapDropped();
    }
    // A null map is how `GetUserByTile` and late network answers tell that no session is running.
    MapController = nullptr;
}

void KingdomManager::Update() {
    MapController->Update();
}

MapElementType KingdomManager::GetMapElementType(const RawTile& tile) {
    // A type that does not parse as a number counts as element type 0.
    return static_cast<MapElementType>(base::ParseInt64(tile.ValueOr("type")).value_or(0));
}

base::Ref<UserData> KingdomManager::GetUserByTile(int tileIndex) const {
    const base::Ref<TileData> element = MapController ? MapController->GetTileData(tileIndex) : nullptr;
    // The tile holds its owner weakly, so a tile can outlast its user and then gives null, like a
    // tile without data.
    return element ? element->OwnerUser.Lock() : nullptr;
}

base::Ref<UserData> KingdomManager::GetUserData(const std::string& userId) {
    return UsersData->GetUser(userId);
}

base::Ref<MarchData> KingdomManager::MarchOf(const TimerCalv& timer) {
    // A march is stored under the id of its timer, so the timer's user and id are enough to find
    // it.
    return GetUserData(timer.UserId())->marches.ValueOr(timer.TimerId());
}

std::string KingdomManager::GetUserIdByTile(int tileIndex) const {
    const base::Ref<UserData> owner = GetUserByTile(tileIndex);
    // Empty without a map, without data for the tile or without a living owner.
    return owner ? owner->UserId : "";
}

// Clears the map of all that the deleted user had there, each kind through its own controller. The
// village may be missing, as a user can be known without one.
void KingdomManager::OnUserDeleted(const base::Ref<UserData>& user) {
    if (user->village) {
        VillagesController->RemoveVillageData(user->village);
    }
    for (const base::Ref<MarchData>& march : user->marches.Values()) {
        MarchController->RemoveMarch(march);
    }
    for (const base::Ref<EncampData>& encampment : user->encampments.Values()) {
        EnchampsController->RemoveEncampmentData(encampment, true);
    }
    for (const base::Ref<GatherData>& spot : user->gatherings.Values()) {
        GatheringsController->OnReleaseGather(spot, false);
    }
}

}  // namespace tidecrown
