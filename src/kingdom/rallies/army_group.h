#pragma once

#include <optional>
#include <string>

#include "economy/troops/troop_records.h"

namespace tidecrown {

/// One user's army in a rally or a garrison.
class ArmyData final : public base::Object {
public:
    /// None until they are fetched.
    std::optional<TroopTable> troops;
};

/// At most one army for each user.
class ArmyGroup : public base::Object {
public:
    /// Null when the user has none here.
    [[nodiscard]] base::Ref<ArmyData> GetArmy(const std::string& userId) const { return usersArmies.ValueOr(userId); }
    [[nodiscard]] bool HasArmyFromUser(const std::string& userId) const { return usersArmies.contains(userId); }

    base::OrderedMap<std::string, base::Ref<ArmyData>> usersArmies;
};

}  // namespace tidecrown
