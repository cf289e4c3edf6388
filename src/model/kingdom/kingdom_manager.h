#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/economy/sea_queries.h"
#include "model/game/base_manager.h"
#include "model/network/messages/map_types.h"

namespace tidecrown {

struct WorldItemsUpdateEventData;
class AllianceData;
class KingdomEnchampsController;
class KingdomGatheringsController;
class KingdomNPCsController;
class KingdomReinforceController;
class KingdomVillagesController;
struct GetAllRalliesResponseData;
struct TimerData;

class KingdomMapController;
class KingdomMarchesController;
class KingdomRalliesController;
class KingdomUserActionManager;
class KingdomUsersData;
class MarchData;
class PlayersAlliance;
class RallyData;
class RawTile;
class TileData;
class TileRequests;
class TimerCalv;
class UserData;
struct WorldItemsResponseData;

/// The client's copy of the shared sea map, and the way to each of its parts. What shows it is the sea's scene, which
/// it reaches only through `KingdomSceneListener`; it answers the economy's `SeaQueries`.
class KingdomManager final : public BaseManager, public SeaQueries {
public:
    KingdomManager();
    void Init(const GetAllRalliesResponseData& rallies, const std::vector<TimerData>& timers);
    void Reset() override;
    void GameDataLoaded() override;
    /// Culling and sector discovery, once a frame while the sea is shown, after the scene has told the map its view.
    void Update();

    /// `NONE` when the item's "type" is no number.
    [[nodiscard]] static MapElementType GetMapElementType(const RawTile& tile);
    /// Null for a tile without an owner.
    [[nodiscard]] base::Ref<UserData> GetUserByTile(int tileIndex) const;

    /// An unknown id gets a new record, as an enemy.
    base::Ref<UserData> GetUserData(const std::string& userId);
    [[nodiscard]] std::string GetUserIdByTile(int tileIndex) const override;
    [[nodiscard]] bool IsPlayerInDangerousWaters() override;
    [[nodiscard]] bool HasPlayerOffensiveMarches() override;
    /// The march that a timer carries, or null.
    [[nodiscard]] base::Ref<MarchData> MarchOf(const TimerCalv& timer);

    /// These two ask the server only for tiles that hold nothing yet: see `TileRequests`.
    void ForceGetTileData(int tileIndex, base::Action<const base::Ref<TileData>&> callback);
    void UpdateTileData(const std::vector<int>& tileIndexes, base::Action<> completion);
    /// The hero of each tile's owner, or its raider's code. Caches nothing, and a failure calls nothing.
    static void GetOwnerHeroId(std::vector<int> tileIndexes,
                               const base::Action<const base::OrderedMap<int, std::string>&>& callback);

    void CacheTileData(const std::vector<RawTile>& tiles);
    void CreateWoldItemData(const RawTile& tile, MapElementType type);
    void ParseTimers(const std::vector<TimerData>& timers);
    void KingdomItemsUpdate(const WorldItemsUpdateEventData& update);

    /// Whom the map asks for the player's alliance, set before `Init`; until then a plain `PlayersAlliance`.
    void SetAlliance(base::Ref<PlayersAlliance> alliance);
    [[nodiscard]] const PlayersAlliance& Alliance() const { return *_alliance; }

    void OnJoinAlliance(const std::string& userId, const std::string& allianceId, const std::string& allianceTag);
    void OnLeaveAlliance(const std::string& userId);
    void OnDeleteAlliance(const std::string& userId);

    /// The map sector that holds the player's tile has been loaded.
    bool IsSectorPreloaded = false;
    base::Event<> OnSectorPreloaded;

    base::Ref<KingdomUsersData> UsersData;
    base::Ref<KingdomMapController> MapController;
    base::Ref<KingdomMarchesController> MarchController;
    base::Ref<KingdomRalliesController> RallyController;
    base::Ref<KingdomUserActionManager> UserActionController;
    base::Ref<KingdomVillagesController> VillagesController;
    base::Ref<KingdomReinforceController> ReinforceController;
    base::Ref<KingdomEnchampsController> EnchampsController;
    base::Ref<KingdomGatheringsController> GatheringsController;
    base::Ref<KingdomNPCsController> NPCsController;

private:
    /// What the player's fleets change in the economy.
    void FollowThePlayersFleets();
    void LeaveThePlayersFleets();
    void OnFleetSailed(const base::Ref<MarchData>& march);
    void OnFleetArrived(const base::Ref<MarchData>& march);
    void OnFleetCalledOff(const base::Ref<MarchData>& march);
    void OnRallyChanged(const base::Ref<RallyData>& rally);

    void BuildMap();
    void PreloadUserItems(const std::vector<TimerData>& timers);
    void OnSectorsDiscovered(const std::vector<int>& sectors);
    void ParseKingdomItemsResponse(const WorldItemsResponseData& answer);
    void ParseWorldItems(const std::vector<RawTile>& items);
    void ParseTimer(const TimerData& timer);
    void OnUserDeleted(const base::Ref<UserData>& user);
    void OnAlianceMemberDataUpdated(const base::Ref<AllianceData>& alliance);
    void UpdateUserStatus(UserData& user, const std::string& allianceTag, const std::string& allianceId);

    base::Ref<TileRequests> _tileRequests;
    base::Ref<PlayersAlliance> _alliance;
    int _homeSector = 0;  // the player's, at login
};

}  // namespace tidecrown
