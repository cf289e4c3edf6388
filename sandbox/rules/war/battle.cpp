/*
 * Decides a battle by comparing two sums, without chance. Fight adds up the strength of each side,
 * sets the winner and then has Suffer write the lost and injured into each Combatant. Players and
 * their troops stay unchanged, so the caller has to apply the losses. Info turns the result into
 * report data and should come after Fight and after the caller has filled in the loots.
 */
#include "rules/war/battle.h"

#include "rules/economy/troops.h"
#include "rules/economy/wallet.h"

namespace sandbox {
namespace {

constexpr double LOSER_SHARE = 0.5;
constexpr std::array FIGHTING_VALUES = {"attack", "defense", "health"};

// The situation is taken by value, so the tag added for a hero counts for this army and not for
// the others on its side. An army without a player has no Stats, so its units count with their
// plain values.
double Strength(Realm& realm, const Combatant& army, Situation situation) {
    double strength = 0;
    if (!army.player) {
        for (const char* field : FIGHTING_VALUES) {
            strength += SumOverUnits(realm, army.troops, field);
        }
        return strength;
    }
    if (army.with_hero) {
        situation.insert("LOC");
    }
    const Stats stats(realm, *army.player);
    for (const auto& [unit, count] : army.troops) {
        for (const char* field : FIGHTING_VALUES) {
            strength += count * stats.OfUnit(unit, std::string("_") + field, field, situation);
        }
    }
    return strength;
}

double Strength(Realm& realm, const std::vector<Combatant>& side, const Situation& situation) {
    double strength = 0;
    for (const Combatant& army : side) {
        strength += Strength(realm, army, situation);
    }
    return strength;
}

/// The fallen are only injured for as long as their owner's hospitals have beds.
void Suffer(Realm& realm, std::vector<Combatant>& side, double share) {
    for (Combatant& army : side) {
        int beds = 0;
        if (army.player) {
            // This can be negative when more are injured than there are beds, hence the clamp to
            // zero below.
            beds = static_cast<int>(Stats(realm, *army.player).OfBuildings("HOSPITALCAPACITY")) -
                   Total(army.player->troops.injured);
        }
        for (const auto& [unit, count] : army.troops) {
            // Rounds up, so any share above zero costs at least one of each unit present. With 5
            // troops, a share of 0.5 and 2 beds, 3 are lost, of whom 2 are injured. The beds left
            // over go to the next unit in the list.
            const int lost = static_cast<int>(std::ceil(count * share));
            const int injured = std::min(lost, std::max(beds, 0));
            beds -= injured;
            Add(army.lost, {{unit, lost}});
            Add(army.injured, {{unit, injured}});
        }
    }
}

std::string HeroOf(const Combatant& army) {
    return army.player ? army.player->leader : "";
}

Json Describe(const std::vector<Combatant>& side) {
    Json armies = Json::array();
    for (const Combatant& army : side) {
        armies.push_back({{"army_id", army.army_id},
                          {"user_id", army.player ? army.player->id : ""},
                          {"user_name", army.player ? army.player->name : ""},
                          {"hero_id", HeroOf(army)},
                          {"initial_troops", army.troops},
                          {"lost_troops", army.lost},
                          {"injured_troops", army.injured},
                          {"loots", army.loots}});
    }
    return armies;
}

}  // namespace

void Battle::Fight(Realm& realm, const std::string& place) {
    // LOC_HOME is the defenders' home, so the attackers fight there on enemy ground. Other places
    // are the same for both sides.
    const double attack = Strength(realm, attackers, {"ACT_ASSAULT", place == "LOC_HOME" ? "LOC_ENEMY" : place});
    const double defence = Strength(realm, defenders, {"ACT_DEFEND", place});
    // A tie goes to the defenders.
    attackersWon = attack > defence;

    // The 1.0 avoids dividing by zero when neither side has any strength. With 1000 against 500
    // the odds are 0.5 and the winner's share is 0.5 * 0.25 = 0.125, so 100 troops lose 13 while
    // the loser's 100 lose 50. Equal sides both lose half.
    const double odds = std::min(attack, defence) / std::max({attack, defence, 1.0});
    Suffer(realm, attackersWon ? attackers : defenders, LOSER_SHARE * odds * odds);
    Suffer(realm, attackersWon ? defenders : attackers, LOSER_SHARE);
}

Json Battle::Info() const {
    Json winners = Json::array();
    for (const Combatant& army : attackersWon ? attackers : defenders) {
        winners.push_back(army.player ? army.player->id : "npc");  // no winner would be a draw
    }
    // Both sides need at least one army, or at() throws.
    const Combatant& attacker = attackers.at(0);
    const Combatant& defender = defenders.at(0);
    return {{"main_defender_user_id", defender.player ? defender.player->id : ""},
            {"winners", winners},
            {"attackers", Describe(attackers)},
            {"defenders", Describe(defenders)},
            {"loots", attacker.loots},
            {"main_attacker_hero_id", HeroOf(attacker)},
            {"main_attacker_has_hero", attacker.with_hero},
            {"main_defender_hero_id", HeroOf(defender)},
            {"main_defender_has_hero", defender.with_hero}};
}

}  // namespace sandbox
