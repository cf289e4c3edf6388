#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes about alliances. They stand with the banners, which three of them raise.
DECLARE_ACTION_HANDLER(TownhallLevelActionHandler);
DECLARE_ACTION_HANDLER(JoinAllianceActionHandler);
DECLARE_ACTION_HANDLER(LeaveAllianceActionHandler);
DECLARE_ACTION_HANDLER(AllianceDeletedActionHandler);
DECLARE_ACTION_HANDLER(AllianceRoleChangedActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpRequestActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpSentActionHandler);
DECLARE_ACTION_HANDLER(AllianceHelpCanceledActionHandler);

}  // namespace tidecrown
