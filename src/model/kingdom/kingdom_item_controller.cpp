/*
 * Looks the kingdom and its parts up through `Game()` at each call and caches nothing, so
 * controllers follow the map as it is built and dropped.
 */
#include "model/kingdom/kingdom_item_controller.h"

#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"

namespace tidecrown {

KingdomManager& KingdomItemController::Kingdom() {
    return *Game().kingdom;
}

KingdomUsersData& KingdomItemController::UsersData() {
    return *Game().kingdom->UsersData;
}

KingdomMapController& KingdomItemController::MapController() {
    return *Game().kingdom->MapController;
}

}  // namespace tidecrown
