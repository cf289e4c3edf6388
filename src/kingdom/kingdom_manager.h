#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct GetAllRalliesResponseData;
struct TimerData;

class KingdomMapController;
class KingdomMarchesController;
class KingdomRalliesController;
class KingdomUserActionManager;
class KingdomUsersData;
class UserData;

/// The client's copy of the shared sea map, and the way to each of its parts.
class KingdomManager final : public BaseManager {
public:
    void Init(const GetAllRalliesResponseData& /*rallies*/, const std::vector<TimerData>& /*timers*/) {
        NotBuiltYet("KingdomManager::Init");
    }
    void EnterKingdom() { NotBuiltYet("KingdomManager::EnterKingdom"); }
    void LeaveKingdom() { NotBuiltYet("KingdomManager::LeaveKingdom"); }
    void Update() { NotBuiltYet("KingdomManager::Update"); }
    KingdomManager();

    /// An unknown id gets a new record, as an enemy.
    base::Ref<UserData> GetUserData(const std::string& userId);
    /// Empty for a tile without an owner.
    [[nodiscard]] std::string GetUserIdByTile(int tileIndex) const;

    base::Ref<KingdomUsersData> UsersData;
    base::Ref<KingdomMapController> MapController;
    base::Ref<KingdomMarchesController> MarchController;
    base::Ref<KingdomRalliesController> RallyController;
    base::Ref<KingdomUserActionManager> UserActionController;
};

}  // namespace tidecrown
