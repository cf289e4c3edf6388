#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes about game events, their rewards and the eternal flame.
DECLARE_ACTION_HANDLER(EternalFlameExtinguishedActionHandler);
DECLARE_ACTION_HANDLER(TriggerQuestActionHandler);
DECLARE_ACTION_HANDLER(EventsRewardsChangedActionHandler);

}  // namespace tidecrown
