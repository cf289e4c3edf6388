#pragma once

#include <set>

#include "world/realm.h"

namespace sandbox {

/// The words of the modifier table that describe a situation, such as "ACT_ASSAULT" or "BLDFARM".
using Situation = std::set<std::string>;

/// A player's modifiers at one moment, and what they make of a design value.
class Stats {
public:
    Stats(Realm& realm, const Player& player);

    /// Every modifier of the table, 0 when the player has none of it.
    [[nodiscard]] const Amounts& Totals() const { return _totals; }

    [[nodiscard]] double Value(const std::string& property, double base, const Situation& situation = {}) const;
    [[nodiscard]] Amounts Costs(const std::string& property, const Json& base, const Situation& situation = {}) const;
    /// `field` is the unit's design value that the property modifies.
    [[nodiscard]] double OfUnit(const std::string& unit, const std::string& property, const char* field,
                                Situation situation = {}) const;
    [[nodiscard]] Amounts UnitCosts(const std::string& unit, const std::string& property, const char* field) const;
    /// The sum of an attribute over the player's buildings; of one code, when that is given.
    [[nodiscard]] double OfBuildings(const std::string& attribute, const std::string& code = {}) const;

private:
    void Add(const Json& modifiers, double factor = 1);
    void AddLeader();

    const Design& _design;
    const Player& _player;
    Amounts _totals;
};

/// What changes when one level takes the place of another.
Amounts ModifierDifferences(const Json& before, const Json& after);
/// The answer of a request that only changes modifiers.
Json UpdatedModifiers(Realm& realm, const Player& player);

/// The highest, or 0.
int BuildingLevelOf(const Player& player, const std::string& code);
/// Refuses unless each building and research that the object names has its level.
void RequireLevels(const Player& player, const Json& requirements);
/// Counted as the game counts it: buildings, research, troops and the leader.
int Power(const Realm& realm, const Player& player);

}  // namespace sandbox
