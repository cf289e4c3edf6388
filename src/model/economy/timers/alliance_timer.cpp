/*
 * Keeps a timer's helpers as user ids in order of arrival, adding an id only when a search does
 * not find it; MaxUsers does not limit the list.
 */
#include "model/economy/timers/alliance_timer.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"

namespace tidecrown {

void AllianceTimer::AddUser(const std::string& userId) {
    if (std::ranges::count(usersHelping, userId) == 0) {
        usersHelping.push_back(userId);
    }
}

bool AllianceTimer::isUserHelping() const {
    return std::ranges::count(usersHelping, Game().user->serverUserId()) > 0;
}

}  // namespace tidecrown
