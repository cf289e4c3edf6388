#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes for the chat to tell.
DECLARE_ACTION_HANDLER(YouGotMailActionHandler);

}  // namespace tidecrown
