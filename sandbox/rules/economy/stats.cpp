/*
 * Adds up what a player's buildings, research, running boosts and leader contribute to each
 * modifier, and applies the sums to design values. The constructor fills the totals once, and
 * costs, times and building sums then all pass through Value. The totals are a snapshot, so a
 * change of level needs a new Stats object, which UpdatedModifiers builds. The object keeps
 * references to the design and the player and must not outlive them. The free functions below work
 * on levels directly and need no totals.
 */
#include "rules/economy/stats.h"

#include "base/text.h"

namespace sandbox {
namespace {

// A modifier applies when each of its condition columns has at least one word that holds. The part
// of a key before the first underscore decides whether it is such a column. Within a column one
// match is enough, but a single column without a match rules the modifier out.
bool Reaches(const Json& modifier, const Situation& situation) {
    static const Situation ALWAYS = {"GLO",     "EFFECT_PLAYER", "ALL",      "TYPE_ALL", "STATE_ALL",
                                     "LOC_ALL", "ACT_ALL",       "TREE_ALL", "GEAR_ALL", "HERO_NA"};
    static const Situation CONDITIONS = {"mod", "target", "troops", "build", "research", "craft", "gather", "misc"};

    const auto holds = [&](const std::string& word) { return ALWAYS.contains(word) || situation.contains(word); };
    for (const auto& [key, words] : modifier.items()) {
        // The key is tested first, so columns that are not conditions are never read as text and
        // may hold other types.
        if (CONDITIONS.contains(key.substr(0, key.find('_'))) &&
            std::ranges::none_of(base::Split(words.get<std::string>(), ","), holds)) {
            return false;
        }
    }
    return true;
}

Situation WithUnit(Situation situation, const Json& unit) {
    situation.insert({unit.at("rsw").get<std::string>(), unit.at("type").get<std::string>()});
    return situation;
}

}  // namespace

Stats::Stats(Realm& realm, const Player& player) : _design(realm.design), _player(player) {
    // Each code of the table starts at 0, because Value looks the codes up with at(), which throws
    // on a missing one.
    for (const Json& group : _design.Table("modifiers")) {
        for (const auto& [code, row] : group.items()) {
            _totals[code] = 0;
        }
    }
    for (const Building& building : player.buildings) {
        Add(_design.BuildingLevel(building.code, building.level).at("modifiers"));
    }
    for (const auto& [code, level] : player.researches) {
        Add(_design.ResearchLevel(code, level).at("modifiers"));
    }
    for (const Timer* boost : realm.TimersOf(player, "boost_timer")) {
        Add(boost->secret);
    }
    if (!player.leader.empty()) {
        AddLeader();
    }
}

// Sums pile up across sources: 5 from a building and 4 at factor 0.5 make 7.
void Stats::Add(const Json& modifiers, double factor) {
    for (const auto& [code, value] : modifiers.items()) {
        _totals[code] += value.get<double>() * factor;
    }
}

// Works from the leader's selected preset: its skills and equipment count in full, its supporters
// only through their team skills.
void Stats::AddLeader() {
    const Preset& preset = _player.heroes.at(_player.leader).presets.at(_player.leader_preset);
    for (const auto& [skill, level] : preset.skills) {
        Add(_design.SkillLevel(_player.leader, skill, level).at("modifiers"));
    }
    for (const auto& [slot, cells] : preset.equipment) {
        for (const auto& [cell, instance] : cells) {
            const Gear& gear = _player.gear.at(instance);
            // Rarity counts from 1 and the array from 0, so rarity 1 reads the first entry.
            Add(_design.Row("hero_items", gear.code).at("levels").at(gear.rarity - 1).at("modifiers"));
        }
    }
    const Json& factors =
        _design.Row("hero_kins", _design.Row("heroes", _player.leader).at("kin")).at("support_kin_json");
    // A supporter's team skill is looked up at the supporter's own hero level, then scaled by the
    // factor that the leader's kin gives to the supporter's kin, or by 1 when none is listed.
    for (const auto& [cell, supporter] : preset.supporters) {
        const Json& row = _design.Row("heroes", supporter);
        for (const auto& [skill, details] : row.at("skills").items()) {
            if (details.at("team_skill")) {
                Add(_design.SkillLevel(supporter, skill, _player.heroes.at(supporter).level).at("modifiers"),
                    factors.value(row.at("kin").get<std::string>(), 1.0));
            }
        }
    }
}

// Flat modifiers go onto the base first, and the percentages are summed and applied once at the
// end. They are kept as fractions: base 100 with a flat 20 and shares of 0.10 and 0.05 gives 120 *
// 1.15 = 138. An operation that starts with OP_SUB counts negatively.
double Stats::Value(const std::string& property, double base, const Situation& situation) const {
    double share = 0;
    for (const Json& group : _design.Table("modifiers")) {
        for (const auto& [code, row] : group.items()) {
            if (_totals.at(code) != 0 && row.at("property") == property && Reaches(row, situation)) {
                const std::string operation = row.at("effect_operation");
                (operation.ends_with("PERCENT") ? share : base) +=
                    _totals.at(code) * (operation.starts_with("OP_SUB") ? -1 : 1);
            }
        }
    }
    return base * (1 + share);
}

Amounts Stats::Costs(const std::string& property, const Json& base, const Situation& situation) const {
    Amounts costs = base;
    // Resources are modified one by one, so a flat 10 is added to each: 100 and 50 become 110 and
    // 60.
    for (auto& [resource, amount] : costs) {
        amount = Value(property, amount, situation);
    }
    return costs;
}

double Stats::OfUnit(const std::string& unit, const std::string& property, const char* field,
                     Situation situation) const {
    const Json& row = _design.Row("units", unit);
    return Value(property, row.at(field), WithUnit(std::move(situation), row));
}

Amounts Stats::UnitCosts(const std::string& unit, const std::string& property, const char* field) const {
    const Json& row = _design.Row("units", unit);
    return Costs(property, row.at(field), WithUnit({}, row));
}

double Stats::OfBuildings(const std::string& attribute, const std::string& code) const {
    double sum = 0;
    for (const Building& building : _player.buildings) {
        const Json& attributes = _design.BuildingLevel(building.code, building.level).at("extradata");
        if ((code.empty() || building.code == code) && attributes.contains(attribute)) {
            const std::string produces = _design.Row("buildings", building.code).at("produces");
            // Value runs once per building, so flat modifiers count for each: two buildings of 100
            // with a flat 10 give 220, not 210.
            sum += Value(attribute, attributes.at(attribute),
                         {building.code, produces, produces.empty() ? "RSS_NA" : "RSS_ALL"});
        }
    }
    return sum;
}

// A code that only the old level has comes out negative: {A: 5, B: 2} against {A: 8} gives {A: 3,
// B: -2}. Unchanged codes stay in as 0.
Amounts ModifierDifferences(const Json& before, const Json& after) {
    Amounts differences = after.at("modifiers");
    for (const auto& [code, value] : before.at("modifiers").items()) {
        differences[code] -= value.get<double>();
    }
    return differences;
}

Json UpdatedModifiers(Realm& realm, const Player& player) {
    return {{"updated_modifiers", Stats(realm, player).Totals()}};
}

int BuildingLevelOf(const Player& player, const std::string& code) {
    int highest = 0;
    for (const Building& building : player.buildings) {
        highest = std::max(highest, building.code == code ? building.level : 0);
    }
    return highest;
}

void RequireLevels(const Player& player, const Json& requirements) {
    for (const auto& [code, level] : requirements.items()) {
        // One object may mix both kinds of code. Research is looked up first, then buildings, and
        // a code the player has in neither counts as 0.
        const int owned = player.researches.contains(code) ? player.researches.at(code) : BuildingLevelOf(player, code);
        Require(owned >= level, fmt::format("Needs {} at level {}", code, level.dump()));
    }
}

int Power(const Realm& realm, const Player& player) {
    int power = 0;
    for (const Building& building : player.buildings) {
        // Each level's row holds only what that level adds, so all levels up to the present one
        // are summed: rows of 10 and 15 make 25 at level 2.
        for (int level = 1; level <= building.level; ++level) {
            power += realm.design.BuildingLevel(building.code, level).at("power").get<int>();
        }
    }
    for (const auto& [code, reached] : player.researches) {
        for (int level = 1; level <= reached; ++level) {
            power += realm.design.ResearchLevel(code, level).at("power").get<int>();
        }
    }
    // The troops at home and at sea count, the wounded do not.
    const auto addTroops = [&](const Counts& troops) {
        for (const auto& [unit, count] : troops) {
            power += count * realm.design.Row("units", unit).at("power").get<int>();
        }
    };
    addTroops(player.troops.alive);
    for (const auto& [id, army] : player.troops.marching) {
        addTroops(army.troops);
    }
    // The leader counts differently: only the row of the present level is read, and no leader or
    // no such row adds 0.
    if (const auto leader = player.heroes.find(player.leader); leader != player.heroes.end()) {
        const Json& levels = realm.design.Row("heroes", leader->first).at("levels");
        const std::string level = std::to_string(leader->second.level);
        power += levels.contains(level) ? levels.at(level).value("power", 0) : 0;
    }
    return power;
}

}  // namespace sandbox
