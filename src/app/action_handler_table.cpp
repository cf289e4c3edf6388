/*
 * Fills the table that it is given with one handler type per row, each registered together with
 * its class name as text.
 */
#include "app/action_handler_table.h"

#include "model/city/raider_handlers.h"
#include "model/economy/army_handlers.h"
#include "model/events/event_handlers.h"
#include "model/kingdom/map_handlers.h"
#include "model/social/chat/chat_handlers.h"
#include "model/social/notifications/alliance_handlers.h"
#include "model/social/notifications/report_handler.h"

namespace tidecrown {

// A handler class without a row is not registered here. A new one needs its row and the header
// that declares it, since the type is a template argument.
void AddActionHandlers(ActionHandlerTable& table) {
// The # operator makes text of the argument: ROW(EncampActionHandler) becomes
// table.Add<EncampActionHandler>("EncampActionHandler"). Type and name thus cannot drift apart,
// but renaming a class also changes the text that it is registered with.
#define ROW(Handler) table.Add<Handler>(#Handler)
    ROW(NameChangeActionHandler);
    ROW(TeleportActionHandler);
    ROW(NewUserActionHandler);
    ROW(UserDeletedActionHandler);
    ROW(ShieldStartActionHandler);
    ROW(ShieldEndActionHandler);
    ROW(VillagePostDefenseStateUpdateActionHandler);
    ROW(GatherTileReleasedActionHandler);
    ROW(SpawnedTilesUpdateActionHandler);
    ROW(NpcDefeatedActionHandler);
    ROW(EncampActionHandler);
    ROW(RemoveEncampmentActionHandler);
    ROW(RallyStartedActionHandler);
    ROW(RallyCancelActionHandler);
    ROW(TownhallLevelActionHandler);
    ROW(JoinAllianceActionHandler);
    ROW(LeaveAllianceActionHandler);
    ROW(AllianceDeletedActionHandler);
    ROW(AllianceRoleChangedActionHandler);
    ROW(AllianceHelpRequestActionHandler);
    ROW(AllianceHelpSentActionHandler);
    ROW(AllianceHelpCanceledActionHandler);
    ROW(ReportActionHandler);
    ROW(MarchSpeedupActionHandler);
    ROW(MarchCancelActionHandler);
    ROW(ReturnCompleteActionHandler);
    ROW(NpcSpawnActionHandler);
    ROW(EternalFlameExtinguishedActionHandler);
    ROW(TriggerQuestActionHandler);
    ROW(EventsRewardsChangedActionHandler);
    ROW(YouGotMailActionHandler);
#undef ROW
}

}  // namespace tidecrown
