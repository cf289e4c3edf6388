/*
 * Applies the server's events about villages, shields, tiles, encampments and rallies to the
 * kingdom's state. Each handler reads a typed body from the event and passes it to the controller,
 * user record or timers it concerns. They hold no state of their own and share what the game
 * manager reaches, so an event works on whatever earlier ones left there. Several therefore check
 * that a village, tile or timer is present before they touch it.
 */
#include "model/kingdom/map_handlers.h"

#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/kingdom_npcs_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/event_bodies.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/world_messages.h"

namespace tidecrown {

// The village is addressed by its own id here, whereas the shield handlers go by the user's id.
void NameChangeActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<NameEventData>({"village_id", "new_name"});
    Game().kingdom->VillagesController->ChangeVillageName(body.village_id, body.new_name);
}

// The village is entered from its new data before the teleport event goes out, so that listeners
// meet it in its new state. The marches towards it are settled last: first their timers, then the
// user's own list of them.
void TeleportActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<TeleportNotificationData>({"user_id", "index", "village_data"});
    const base::Ref<UserData> user = Game().kingdom->UsersData->GetUser(body.user_id);
    Game().kingdom->VillagesController->CreateVillageData(body.village_data);
    Game().kingdom->VillagesController->SendTeleportEvent(body.index);
    // The server names the timers to cancel. This is separate from the list below, which is
    // filtered by march type and not by these ids.
    for (const std::string& timerId : body.incoming_marches) {
        Game().timers->CancelTimer(timerId);
    }
    // A rally that is still gathering follows the village; every other march loses its target.
    user->incomingMarches.EraseIf([](const std::string&, const base::Ref<MarchData>& march) {
        return march->marchType != MarchType::RALLY_WAIT && march->marchType != MarchType::RALLY_LATE_WAIT;
    });
    // This has to follow the removal, since it redirects whatever is left. With one RALLY_WAIT and
    // one march of another type, the latter is dropped and only the rally gets the new tile as its
    // destination.
    for (const base::Ref<MarchData>& march : user->incomingMarches.Values()) {
        march->SetDestinationTile(body.index);
    }
}

// The village enters through the same call as in a teleport, but there is no teleport event and no
// march to redirect.
void NewUserActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->VillagesController->CreateVillageData(data.GetMessageBody<VillageItem>({"user_id", "maptile_id"}));
}

void UserDeletedActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->UsersData->RemoveUser(data.GetMessageBody<DeletedUserData>({"user_id"}).user_id);
}

// Only the village's shield is set; no timer is started here.
void ShieldStartActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<ShieldResponseData>({"user_id"});
    Game().kingdom->VillagesController->SetVillageShield(body.user_id, true);
}

void ShieldEndActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<ShieldResponseData>({"user_id"});
    Game().kingdom->VillagesController->SetVillageShield(body.user_id, false);
    // The village of any user loses its shield above, but the shield timer belongs to the player.
    // It is cancelled only if there is one and the event is about the player, or another user's
    // expiry would end the player's countdown.
    const base::Ref<TimerCalv> shield = Game().timers->GetShieldTimer();
    if (shield && Game().user->IsPlayer(body.user_id)) {
        Game().timers->CancelTimer(shield->TimerId());
    }
}

void VillagePostDefenseStateUpdateActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<VillageStateChangeNotificationData>({"user_id", "state"});
    // Upper case is applied before the look-up, so the server's spelling may be in either case.
    const std::optional<BattleState> state = base::ParseEnum<BattleState>(base::ToUpper(body.state));
    if (!state) {
        // An unknown state is an error even if the user has no village here, because it is parsed
        // before the village is looked up. A missing village is passed over quietly.
        throw base::json::Error("unknown state " + body.state);
    }
    if (const base::Ref<VillageData> village = Game().kingdom->UsersData->GetVillageInfo(body.user_id)) {
        village->SetVillageState(*state);
    }
}

// The flag tells the controller whether the spot leaves the map as well or is merely free again.
void GatherTileReleasedActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<GatherReleaseData>({"tile_id"});
    Game().kingdom->GatheringsController->OnReleaseGather(body.tile_id, body.removed_from_map);
}

// This handler lists no field names for its body, unlike the others.
void SpawnedTilesUpdateActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->KingdomItemsUpdate(data.GetMessageBody<WorldItemsUpdateEventData>());
}

void NpcDefeatedActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->NPCsController->DefeatNPC(data.GetMessageBody<NPCDefeatedResponseData>({"tile_id"}));
}

// The army and the hero's presence are passed on without being among the listed fields.
void EncampActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<EncampmentData>({"user_id", "maptile_id"});
    Game().kingdom->EnchampsController->CreateEncampData(body.user_id, body.maptile_id, body.army_id,
                                                         body.is_hero_present);
}

void RemoveEncampmentActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<RemoveEncampmentNotificationData>({"tile_id", "user_id"});
    const base::Ref<TileData> tile =
        Game().kingdom->MapController->GetTileData(body.tile_id, MapElementType::ENCAMPMENT);
    // The look-up asks for an encampment, so an empty tile or one that holds something else ends
    // the handling here, before the user's encampment is looked up.
    if (!tile) {
        return;
    }
    // Another fleet may have anchored there since, and then it stays on the map.
    const bool clearTile = !tile->OwnerUser || tile->OwnerUser->UserId == body.user_id;
    // The encampment is found by user and tile, not taken from the tile itself. If A's removal
    // arrives when B holds the tile, A's encampment is passed on with clearTile false; if the tile
    // has no owner or is still A's, clearTile is true.
    Game().kingdom->EnchampsController->RemoveEncampmentData(
        Game().kingdom->UsersData->GetEncampInfo(body.user_id, body.tile_id), clearTile);
}

// The timer is made from the whole rally record, while the cancellation below needs just the id.
void RallyStartedActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->RallyController->CreateRallyTimer(data.GetMessageBody<RallyRecord>({"rally_id"}));
}

void RallyCancelActionHandler::Handle(const OnlineEventData& data) {
    Game().kingdom->RallyController->CancelRally(data.GetMessageBody<RallyIdData>({"rally_id"}).rally_id);
}

}  // namespace tidecrown
