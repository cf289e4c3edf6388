/*
 * Builds the map's model by creating the controllers for users, marches, rallies, tiles and
 * effects together with the manager. Lookups of users are passed on to UsersData, which holds the
 * records for all of them.
 */
#include "kingdom/kingdom_manager.h"

#include "base/log.h"
#include "kingdom/kingdom_user_action_manager.h"
#include "kingdom/marches/kingdom_marches_controller.h"
#include "kingdom/rallies/kingdom_rallies_controller.h"
#include "kingdom/rallies/kingdom_reinforce_controller.h"
#include "kingdom/tiles/kingdom_enchamps_controller.h"
#include "kingdom/tiles/kingdom_gatherings_controller.h"
#include "kingdom/tiles/kingdom_npcs_controller.h"
#include "kingdom/tiles/kingdom_villages_controller.h"
#include "kingdom/users/kingdom_users_data.h"
#include "kingdom/visuals/kingdom_fx_manager.h"

namespace tidecrown {

// MapController and VisualObjects are not in this list, so they start empty and must be checked or
// set before use. Members are initialized in the order of their declarations in the class,
// whatever the order here. Make needs the full class, hence an include for each one.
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
      FXManager(base::Make<KingdomFXManager>()) {}

// Not const, since asking for an unknown id adds a record. To the caller this means that a lookup
// can make the users list grow.
base::Ref<UserData> KingdomManager::GetUserData(const std::string& userId) {
    return UsersData->GetUser(userId);
}

std::string KingdomManager::GetUserIdByTile(int /*tileIndex*/) const {
    NotBuiltYet("KingdomManager::GetUserIdByTile");
    return {};
}

}  // namespace tidecrown
