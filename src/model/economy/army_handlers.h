#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes about the player's fleets: a speed-up, a recall, a return home.
DECLARE_ACTION_HANDLER(MarchSpeedupActionHandler);
DECLARE_ACTION_HANDLER(MarchCancelActionHandler);
DECLARE_ACTION_HANDLER(ReturnCompleteActionHandler);

}  // namespace tidecrown
