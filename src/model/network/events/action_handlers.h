#pragma once

#include <memory>
#include <string>

#include "model/network/events/online_event.h"

namespace tidecrown {

class ReportResponseData;

/// Hands the pushed events of one subject to the managers that own the state concerned. It keeps no
/// state, and throws `json::Error` for a body that it cannot use before it has changed anything.
class BaseActionHandler {
public:
    virtual ~BaseActionHandler() = default;
    virtual void Handle(const OnlineEventData& /*data*/) {}
};

/// `NPC_DEFEATED` gives "NpcDefeatedActionHandler".
[[nodiscard]] std::string ActionHandlerName(OnlineEventAction action);
/// Null when there is no class of that name.
[[nodiscard]] std::unique_ptr<BaseActionHandler> CreateActionHandler(std::string_view className);

class ReportActionHandler final : public BaseActionHandler {
public:
    void Handle(const OnlineEventData& data) override;
    /// Files the report in the mailbox, and announces it with a banner.
    static void CreateReportNotification(const base::Ref<ReportResponseData>& report);
};

#define DECLARE_ACTION_HANDLER(Name)                       \
    class Name final : public BaseActionHandler {          \
    public:                                                \
        void Handle(const OnlineEventData& data) override; \
    }

// map_handlers.cpp
DECLARE_ACTION_HANDLER(NameChangeActionHandler);
DECLARE_ACTION_HANDLER(TeleportActionHandler);
DECLARE_ACTION_HANDLER(NewUserActionHandler);
DECLARE_ACTION_HANDLER(UserDeletedActionHandler);
DECLARE_ACTION_HANDLER(ShieldStartActionHandler);
DECLARE_ACTION_HANDLER(ShieldEndActionHandler);
DECLARE_ACTION_HANDLER(VillagePostDefenseStateUpdateActionHandler);
DECLARE_ACTION_HANDLER(GatherTileReleasedActionHandler);
DECLARE_ACTION_HANDLER(SpawnedTilesUpdateActionHandler);
DECLARE_ACTION_HANDLER(NpcDefeatedActionHandler);
DECLARE_ACTION_HANDLER(EncampActionHandler);
DECLARE_ACTION_HANDLER(RemoveEncampmentActionHandler);
DECLARE_ACTION_HANDLER(RallyStartedActionHandler);
DECLARE_ACTION_HANDLER(RallyCancelActionHandler);

// alliance_handlers.cpp
DECLARE_ACTION_HANDLER(TownhallLevelActionHandler);
DECLARE_ACTION_HANDLER(JoinAllianceActionHandler);
DECLARE_ACTION_HANDLER(LeaveAllianceActionHandler);
DECLARE_ACTION_HANDLER(AllianceDeletedActionHandler);
DECLARE_ACTION_HANDLER(AllianceRoleChangedActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpRequestActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpSentActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpCanceledActionHandler);

// player_handlers.cpp
DECLARE_ACTION_HANDLER(MarchSpeedupActionHandler);
DECLARE_ACTION_HANDLER(MarchCancelActionHandler);
DECLARE_ACTION_HANDLER(ReturnCompleteActionHandler);
DECLARE_ACTION_HANDLER(NpcSpawnActionHandler);
DECLARE_ACTION_HANDLER(EternalFlameExtinguishedActionHandler);
DECLARE_ACTION_HANDLER(YouGotMailActionHandler);
DECLARE_ACTION_HANDLER(TriggerQuestActionHandler);
DECLARE_ACTION_HANDLER(EventsRewardsChangedActionHandler);

#undef DECLARE_ACTION_HANDLER

}  // namespace tidecrown
