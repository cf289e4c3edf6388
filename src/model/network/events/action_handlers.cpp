#include "model/network/events/action_handlers.h"

#include <map>

#include "base/text.h"

namespace tidecrown {
namespace {

template <class Handler>
std::unique_ptr<BaseActionHandler> Create() {
    return std::make_unique<Handler>();
}

}  // namespace

std::string ActionHandlerName(OnlineEventAction action) {
    std::string name;
    for (const std::string& word : base::Split(base::EnumName(action), "_")) {
        name += word.substr(0, 1) + base::ToLower(word.substr(1));
    }
    return name + "ActionHandler";
}

std::unique_ptr<BaseActionHandler> CreateActionHandler(std::string_view className) {
#define ROW(Handler) {#Handler, &Create<Handler>}
    static const std::map<std::string_view, std::unique_ptr<BaseActionHandler> (*)()> FACTORIES = {
        ROW(NameChangeActionHandler),
        ROW(TeleportActionHandler),
        ROW(NewUserActionHandler),
        ROW(TownhallLevelActionHandler),
        ROW(JoinAllianceActionHandler),
        ROW(RallyStartedActionHandler),
        ROW(ReportActionHandler),
        ROW(GatherTileReleasedActionHandler),
        ROW(SpawnedTilesUpdateActionHandler),
        ROW(NpcDefeatedActionHandler),
        ROW(ShieldStartActionHandler),
        ROW(ShieldEndActionHandler),
        ROW(VillagePostDefenseStateUpdateActionHandler),
        ROW(MarchSpeedupActionHandler),
        ROW(MarchCancelActionHandler),
        ROW(EncampActionHandler),
        ROW(RemoveEncampmentActionHandler),
        ROW(ReturnCompleteActionHandler),
        ROW(TriggerQuestActionHandler),
        ROW(NpcSpawnActionHandler),
        ROW(AllianceHelpRequestActionHandler),
        ROW(AllianceHelpSentActionHandler),
        ROW(AllianceHelpCanceledActionHandler),
        ROW(EternalFlameExtinguishedActionHandler),
        ROW(YouGotMailActionHandler),
        ROW(AllianceDeletedActionHandler),
        ROW(LeaveAllianceActionHandler),
        ROW(AllianceRoleChangedActionHandler),
        ROW(UserDeletedActionHandler),
        ROW(RallyCancelActionHandler),
        ROW(EventsRewardsChangedActionHandler),
    };
#undef ROW
    const auto found = FACTORIES.find(className);
    return found == FACTORIES.end() ? nullptr : found->second();
}

}  // namespace tidecrown
