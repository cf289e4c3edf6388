#pragma once

#include "rules/economy/stats.h"

namespace sandbox {

/// One army in a battle.
struct Combatant {
    Player* player = nullptr;  // null for the game's own forces
    std::string army_id;
    Counts troops;
    bool with_hero = false;

    Counts lost;  // the injured included
    Counts injured;
    Json loots = Json::object();
};

/// The stronger side wins. The loser loses half of its troops, and the winner less the weaker the loser was.
struct Battle {
    /// Fills in the losses, but leaves the players as they are. `place` is a location of the modifier table.
    void Fight(Realm& realm, const std::string& place);
    /// The "info" of the battle's reports; the first army of each side is its main one.
    [[nodiscard]] Json Info() const;

    std::vector<Combatant> attackers;
    std::vector<Combatant> defenders;
    bool attackersWon = false;
};

}  // namespace sandbox
