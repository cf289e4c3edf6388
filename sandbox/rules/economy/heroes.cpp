/*
 * Keeps the player's heroes: their levels, their presets of skills, gear and supporters, and which
 * of them leads the city. Shards become levels in GrantShards, which also creates a hero at level
 * 1, opens presets and names the first leader. Requests that alter a preset run through
 * ChangePreset, which finds the hero and the preset, applies one change and answers the new
 * modifiers. Gear itself stays in the player's inventory; presets hold only its instance ids, so
 * gear that is destroyed has to go through Unequip.
 */
#include "rules/economy/heroes.h"

#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr int LEADER_IS_AWAY = 10006;
constexpr int SUPPORT_SLOTS = 2;

// All the points earned from level 1 up to the hero's level, spent ones included. Levels without
// such a reward add 0.
int SkillPoints(const Realm& realm, const std::string& code, const Hero& hero) {
    int points = 0;
    for (int level = 1; level <= hero.level; ++level) {
        const Json& row = realm.design.Row("heroes", code).at("levels").at(std::to_string(level));
        points += row.at("rewards").value(code + "_SKILL_POINT", 0);
    }
    return points;
}

Json Describe(const Call& call, const std::string& code, const Hero& hero) {
    Json presets = Json::object();
    for (const auto& [id, preset] : hero.presets) {
        presets[id] = {{"skill_tree", preset.skills},
                       {"equipment", {{"layout", preset.equipment}}},
                       {"support_heroes", preset.supporters}};
    }
    // Team skills are not stored in any preset: their level is that of the hero.
    Counts teamSkills;
    for (const auto& [skill, row] : call.realm.design.Row("heroes", code).at("skills").items()) {
        if (row.at("team_skill")) {
            teamSkills[skill] = hero.level;
        }
    }
    const bool leads = code == call.player.leader;
    const Json away = {{"status", "marching"}, {"march_id", hero.march_id}, {"march_type", hero.march_type}};
    return {{"type", code},
            {"level", hero.level},
            {"skill_points", SkillPoints(call.realm, code, hero)},
            {"team_skills", teamSkills},
            {"presets", presets},
            {"is_active", leads},
            {"active_preset", leads ? call.player.leader_preset : ""},
            {"status", hero.march_id.empty() ? Json() : away}};
}

Json ListHeroes(const Call& call) {
    Json heroes = Json::object();
    for (const auto& [code, hero] : call.player.heroes) {
        heroes[code] = Describe(call, code, hero);
    }
    return {{"heroes", heroes}, {"shards", call.player.shards}};
}

// `key` names the field of the request that holds the hero's code, so that supporters can be
// looked up the same way. The reference leads into the player's own record, and changes through it
// last.
Hero& OwnedHero(const Call& call, const char* key = "hero_id") {
    Require(call.player.heroes.contains(call.Text(key)), "No such hero");
    return call.player.heroes.at(call.Text(key));
}

Preset& OwnedPreset(const Call& call) {
    Require(OwnedHero(call).presets.contains(call.Text("preset_id")), "No such preset");
    return OwnedHero(call).presets.at(call.Text("preset_id"));
}

std::string Cell(const Call& call) {
    return std::to_string(call.Number("slot_cell_index"));
}

// The preset goes unused, but ChangePreset has already made sure that the hero and preset belong
// to the player. A player without a leader needs the first test, as IsLeaderAtHome is false for
// them.
void SetLeader(const Call& call, Preset&) {
    Require(call.player.leader.empty() || IsLeaderAtHome(call.player), "The leader is away", LEADER_IS_AWAY);
    call.player.leader = call.Text("hero_id");
    call.player.leader_preset = call.Text("preset_id");
}

void UpgradeSkill(const Call& call, Preset& preset) {
    const std::string code = call.Text("hero_id");
    const Hero& hero = OwnedHero(call);
    const int level = call.Count("level");

    // All the work is done on a copy. Looking up an unknown skill adds it at 0, and a later
    // refusal must leave no trace of that in the preset.
    Counts skills = preset.skills;
    int& owned = skills[call.Text("skill_id")];
    // `level` is the level to reach, not a number of steps.
    Require(level > owned, "The skill has that level already");
    Require(!call.realm.design.Row("heroes", code).at("skills").at(call.Text("skill_id")).at("team_skill"),
            "A team skill grows with its hero");
    // A requirement that bears the hero's own code is about the hero's level; others are about
    // skills of this preset, where one not yet learned counts as 0. `owned` still has its old
    // value here.
    for (const auto& [needed, least] :
         call.realm.design.SkillLevel(code, call.Text("skill_id"), level).at("extradata").items()) {
        Require((needed == code            ? hero.level
                 : skills.contains(needed) ? skills.at(needed)
                                           : 0) >= least,
                "Needs more of " + needed);
    }
    owned = level;
    // The total already includes the new level. It is held against all points ever earned, because
    // no count of unspent points is kept.
    Require(Total(skills) <= SkillPoints(call.realm, code, hero), "Not enough skill points");
    preset.skills = skills;
}

// Clearing is enough to free the points, since what is spent is worked out from the skills.
void ResetSkills(const Call&, Preset& preset) {
    preset.skills.clear();
}

void RemoveFrom(Preset& preset, const std::string& instance) {
    for (auto& [slot, cells] : preset.equipment) {
        std::erase_if(cells, [&](const auto& cell) { return cell.second == instance; });
    }
}

void Equip(const Call& call, Preset& preset) {
    const std::string instance = call.Text("item_instance_id");
    Require(call.player.gear.contains(instance), "No such item");
    const Json& item = call.realm.design.Row("hero_items", call.player.gear.at(instance).code);
    Require(item.at("slot") == call.Text("slot_type") && item.at("hero_level") <= OwnedHero(call).level,
            "That does not fit");
    // Every slot has cell 0, and only accessories have a cell 1 as well.
    Require(Cell(call) == "0" || (Cell(call) == "1" && item.at("slot") == "Accessory"), "No such cell");
    // A piece sits in one cell of a preset at most, so moving it from cell 0 to cell 1 must empty
    // cell 0. Other presets may hold the same piece. Whatever was in the target cell is replaced
    // but stays in the inventory.
    RemoveFrom(preset, instance);
    preset.equipment[call.Text("slot_type")][Cell(call)] = instance;
}

void TakeOff(const Call& call, Preset& preset) {
    Require(preset.equipment[call.Text("slot_type")].erase(Cell(call)) > 0, "The cell is empty");
}

void SetSupporter(const Call& call, Preset& preset, const char* key) {
    // Both calls return references into the same map, so equal addresses mean the same hero.
    Require(&OwnedHero(call, key) != &OwnedHero(call), "Heroes cannot support themselves");
    Require(call.Number("slot_cell_index") >= 0 && call.Number("slot_cell_index") <= SUPPORT_SLOTS, "No such slot");
    // The cell being replaced is searched too, so naming its present supporter again is refused.
    for (const auto& [cell, supporter] : preset.supporters) {
        Require(supporter != call.Text(key), "That hero is a supporter already");
    }
    // With two supporters set, a filled cell can still be given another hero, but a third cell
    // cannot be filled.
    Require(preset.supporters.contains(Cell(call)) || std::ssize(preset.supporters) < SUPPORT_SLOTS, "No free slot");
    preset.supporters[Cell(call)] = call.Text(key);
}

void AddSupporter(const Call& call, Preset& preset) {
    SetSupporter(call, preset, "support_hero_id");
}

void SwitchSupporter(const Call& call, Preset& preset) {
    SetSupporter(call, preset, "new_support_hero_id");
}

void RemoveSupporter(const Call& call, Preset& preset) {
    Require(preset.supporters.erase(Cell(call)) > 0, "The slot is empty");
}

// Makes an endpoint out of a change to one preset. CHANGE runs only once the hero and preset are
// found, and the modifiers are read after it, so the answer has its effect.
template <void (*CHANGE)(const Call&, Preset&)>
Json ChangePreset(const Call& call) {
    CHANGE(call, OwnedPreset(call));
    return UpdatedModifiers(call.realm, call.player);
}

// Grants the first hero of the table exactly the shards that level 1 asks for, so the hero is
// created and no shards are left over.
void Found(Realm& realm, Player& player) {
    const auto first = realm.design.Table("heroes").begin();
    GrantShards(realm, player, first.key(), first->at("levels").at("1").at("requirements").at(first.key()));
}

}  // namespace

// Buys as many levels as the shards allow. With 3 in stock, 20 granted, and costs of 10 and 15 for
// the next two levels, 23 falls to 13 and one level is gained. Past the last level shards just
// pile up. `count` may be negative, in which case the caller must see to it that the stock stays
// at 0 or above.
void GrantShards(const Realm& realm, Player& player, const std::string& hero, int count) {
    const Json& levels = realm.design.Row("heroes", hero).at("levels");
    int& shards = player.shards[hero] += count;
    for (int level = 1 + (player.heroes.contains(hero) ? player.heroes.at(hero).level : 0); level <= std::ssize(levels);
         ++level) {
        const Json& row = levels.at(std::to_string(level));
        const int needed = row.at("requirements").at(hero);
        if (shards < needed) {
            return;
        }
        shards -= needed;
        // For a hero not yet owned, this line creates the entry.
        player.heroes[hero].level = level;
        for (const std::string preset : row.at("unlocks")) {
            player.heroes[hero].presets[preset] = {};
            // Only a player without a leader gets one here, so later heroes and presets leave the
            // choice alone.
            if (player.leader.empty()) {
                player.leader = hero;
                player.leader_preset = preset;
            }
        }
    }
}

// False when there is no leader. The lookup relies on the leader being an owned hero, which
// GrantShards and SetLeader both see to.
bool IsLeaderAtHome(const Player& player) {
    return !player.leader.empty() && player.heroes.at(player.leader).march_id.empty();
}

// Several presets, also of different heroes, may name the same piece, so the search does not stop
// at the first.
void Unequip(Player& player, const std::string& instance) {
    for (auto& [code, hero] : player.heroes) {
        for (auto& [id, preset] : hero.presets) {
            RemoveFrom(preset, instance);
        }
    }
}

Rules HeroRules() {
    return {
        .endpoints =
            {
                {"/heroes/add_support_hero", ChangePreset<AddSupporter>},
                {"/heroes/equip", ChangePreset<Equip>},
                {"/heroes/remove_support_hero", ChangePreset<RemoveSupporter>},
                {"/heroes/reset_skill_tree", ChangePreset<ResetSkills>},
                {"/heroes/set_city_leader", ChangePreset<SetLeader>},
                {"/heroes/switch_support_hero", ChangePreset<SwitchSupporter>},
                {"/heroes/unequip", ChangePreset<TakeOff>},
                {"/heroes/upgrade_skill", ChangePreset<UpgradeSkill>},
                {"/heroes/user-heroes", ListHeroes},
            },
        .onNewPlayer = Found,
    };
}

}  // namespace sandbox
