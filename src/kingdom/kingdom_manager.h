#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "core/base_manager.h"
#include "kingdom/map/map_types.h"

namespace engine {
class Node;
}

namespace tidecrown {

struct WorldItemsUpdateEventData;
class KingdomCamera;
class AllianceData;
class KingdomEnchampsController;
class KingdomFXManager;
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
class KingdomInputEvents;
class KingdomVisualObjects;
class KingdomZoomController;
class RawTile;
class UserData;
enum class ZoomLevelMask;

/// The client's copy of the shared sea map, and the way to each of its parts.
class KingdomManager final : public BaseManager {
public:
    KingdomManager();
    void Init(const GetAllRalliesResponseData& rallies, const std::vector<TimerData>& timers);
    void Reset() override;
    void EnterKingdom();
    void LeaveKingdom();
    void Update();

    /// `NONE` when the item's "type" is no number.
    [[nodiscard]] static MapElementType GetMapElementType(const RawTile& tile);
    /// Null for a tile without an owner.
    [[nodiscard]] base::Ref<UserData> GetUserByTile(int tileIndex) const;

    /// An unknown id gets a new record, as an enemy.
    base::Ref<UserData> GetUserData(const std::string& userId);
    /// Empty for a tile without an owner.
    [[nodiscard]] std::string GetUserIdByTile(int tileIndex) const;

    void KingdomItemsUpdate(const WorldItemsUpdateEventData& /*update*/) {
        NotBuiltYet("KingdomManager::KingdomItemsUpdate");
    }
    /// Starts to follow the player's alliance.
    void GameDataLoaded() override;
    void OnAlianceMemberDataUpdated(const base::Ref<AllianceData>& alliance);
    /// A change of the player's own alliance changes how everybody stands.
    void UpdateUserStatus(UserData& user, const std::string& allianceTag, const std::string& allianceId);
    void OnJoinAlliance(const std::string& userId, const std::string& allianceId, const std::string& allianceTag);
    void OnLeaveAlliance(const std::string& userId);
    void OnDeleteAlliance(const std::string& userId);

    /// The map sector that holds the player's tile has been loaded.
    bool IsSectorPreloaded = false;
    base::Event<> OnSectorPreloaded;

    base::Weak<KingdomCamera> kingdomCamera;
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
    base::Ref<KingdomFXManager> FXManager;
    base::Ref<KingdomVisualObjects> VisualObjects;

private:
    void BuildMap();
    void OnZoomChanged(ZoomLevelMask zoom, ZoomLevelMask oldZoom);

    base::Ref<KingdomZoomController> zoomController;
    base::Ref<KingdomInputEvents> kingdomInputEvents;
    base::Weak<engine::Node> kingdomContainer;
};

}  // namespace tidecrown
