/*
 * Reads the player's stocks and vault protection from the game's resource manager, which must
 * exist by then, and turns a server record into a map.
 */
#include "model/economy/resources/rss.h"

#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

double RSS::Cur(std::string_view name) {
    return Game().resources->GetCurrentStorageFor(name);
}

double RSS::Max(std::string_view name) {
    return Game().resources->GetMaxStorehouseFor(name);
}

double RSS::Protected() {
    return Game().resources->GetProtectedStorage();
}

// The six entries are present even when their amount is 0, in the order Resource1 to Resource6.
base::OrderedMap<std::string, std::int64_t> RSS::GetNameToAmountMapping(const UserResourcesData& record) {
    return {{RESOURCE1, record.Resource1}, {RESOURCE2, record.Resource2}, {RESOURCE3, record.Resource3},
            {RESOURCE4, record.Resource4}, {RESOURCE5, record.Resource5}, {RESOURCE6, record.Resource6}};
}

}  // namespace tidecrown
