#pragma once

#include <string>

#include "base/log.h"
#include "network/messages/game_event_messages.h"

namespace tidecrown {

/// Words for game events.
class GameEventHelper {
public:
    [[nodiscard]] static std::string GetCategoryText(GameEventCategory /*category*/) {
        NotBuiltYet("GameEventHelper::GetCategoryText");
        return {};
    }
};

}  // namespace tidecrown
