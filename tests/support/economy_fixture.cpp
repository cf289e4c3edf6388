/*
 * Builds the model's managers over small JSON tables held as text, so that economy tests can check
 * results by hand. SetUp loads the tables, creates the managers, signs in one player and fixes the
 * server time. The other helpers then act on those managers directly: timers are created and
 * advanced, and buildings are put into or taken out of the city with the matching notice raised.
 * The tables refer to each other by code, so renaming an entry means following its code through
 * units, researches, items, gear and modifiers.
 */
#include "support/economy_fixture.h"

#include "base/clock.h"
#include "base/text.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/player_record.h"
#include "model/game/user_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/player_records.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "support/design_data.h"

namespace tidecrown {
namespace {

// Energy regenerates by a fraction here, so sums over it are not whole numbers.
constexpr const char* SETTINGS = R"({"resources": {"free_speedup_seconds": 300},
    "city_variables": {"energy_maxcapacity": 100, "energy_tickperiod": 60, "energy_regenrate": 0.01}})";

// An hourly rate of 3600 is one a second, so a level 1 farm reaches its capacity of 100 in 100
// seconds. Level 2 doubles both figures, to two a second and 200, and so takes the same 100
// seconds. The hospital's levels carry no build_time, and BLDTOWNHALL is the one entry with a
// fixed slot.
constexpr const char* BUILDINGS = R"({
"BLDTOWNHALL": {"code": "BLDTOWNHALL", "type": "PRESET", "slot": "0", "levels": [
    {"power": 100, "build_time": 100, "extradata": {"MARCHSLOTS": 2, "RESOURCEPROTECTION": 70}}]},
"BLDFARM": {"code": "BLDFARM", "type": "RURAL", "produces": "Resource3", "levels": [
    {"power": 10, "build_time": 100, "extradata": {"PRODUCTIONPERHOUR": 3600, "CAPACITY": 100}},
    {"power": 20, "build_time": 200, "extradata": {"PRODUCTIONPERHOUR": 7200, "CAPACITY": 200}}]},
"BLDLOGGINGCAMP": {"code": "BLDLOGGINGCAMP", "type": "RURAL", "produces": "Resource1", "levels": [
    {"power": 10, "build_time": 100, "extradata": {"PRODUCTIONPERHOUR": 3600, "CAPACITY": 100}}]},
"BLDHOSPITAL": {"code": "BLDHOSPITAL", "type": "URBAN", "levels": [
    {"power": 1, "extradata": {"HOSPITALCAPACITY": 100}}, {"power": 1, "extradata": {"HOSPITALCAPACITY": 150}}]}})";

// The dependencies of RAM are JSON inside a JSON string, hence the escaped quotes. They ask for
// level 2 of RSCH_SCOUTING, the highest that RESEARCHES defines. PIT leaves out attack, upkeep and
// speed, which covers entries with absent fields.
constexpr const char* UNITS = R"({
"SPEAR": {"code": "SPEAR", "rsw": "REGULAR", "type": "MELEE", "tier": 1, "attack": 100, "power": 2, "upkeep": 1,
    "speed_per_tile": 12, "advantages": {"STRONG_AGAINST": [], "WEAK_AGAINST": []}},
"RAM": {"code": "RAM", "rsw": "REGULAR", "type": "SIEGE", "tier": 3, "attack": 100, "power": 10, "upkeep": 3,
    "speed_per_tile": 30, "dependencies": "{\"RSCH_SCOUTING\": 2}",
    "advantages": {"STRONG_AGAINST": [], "WEAK_AGAINST": []}},
"PIT": {"code": "PIT", "rsw": "TRAP", "type": "MELEE", "tier": 1, "power": 1,
    "advantages": {"STRONG_AGAINST": [], "WEAK_AGAINST": []}}})";

// The extradata of RSCHCONSTRUCTION mixes a research code, a building code with a fractional level
// of 1.7, and OTHER, which is in neither table. Code that sorts requirements by kind meets all
// three cases here.
constexpr const char* RESEARCHES = R"({
"RSCH_SCOUTING": {"code": "RSCH_SCOUTING", "category": "treeCombat", "level": {
    "1": {"power": 5, "research_time": 100, "modifiers": {"ATTACK": 0.1}},
    "2": {"power": 7, "research_time": 200, "modifiers": {"ATTACK": 0.2}}}},
"RSCHCONSTRUCTION": {"code": "RSCHCONSTRUCTION", "category": "treeEconomics", "level": {
    "1": {"power": 1, "research_time": 100, "extradata": {"RSCH_SCOUTING": 2, "BLDFARM": 1.7, "OTHER": 9}}}}})";

// The parameters are again JSON held in a string. BOOST names the modifier WINE, which Modifiers()
// defines under BUILDINGS, so the two must keep the same id.
constexpr const char* ITEMS = R"({
"PACK": {"code": "PACK", "type": "RssPack", "tab": "Resources", "display_order": 1,
    "parameters": "{\"resource\": \"Resource1\", \"amount\": 10}"},
"BOOST": {"code": "BOOST", "type": "Boost", "tab": "Special", "display_order": 2,
    "parameters": "{\"modifier\": \"WINE\", \"mod_value\": 0.5, \"boostuicategory\": \"WINE\"}"}})";

// Hero levels differ on purpose in what they hold: level 2 of Ajax unlocks nothing, level 3 gives
// no rewards and lists OTHER ahead of its preset. FURY asks for the hero at 2, for STRIKE at 2,
// which is that skill's last level, and for a skill that does not exist. AID is the one skill
// marked as a team skill.
constexpr const char* HEROES = R"({
"Ajax": {"hero_id": "Ajax", "kin": "Mortal", "name_loc_key": "AJAX", "shard": {"shard_id": "Ajax"},
    "levels": {
        "1": {"power": 300, "requirements": {"Ajax": 10}, "rewards": {"Ajax_SKILL_POINT": 2},
              "unlocks": ["PRESET_Ajax_1"]},
        "2": {"power": 450, "requirements": {"Ajax": 20}, "rewards": {"Ajax_SKILL_POINT": 3}},
        "3": {"power": 600, "requirements": {"Ajax": 30}, "unlocks": ["OTHER", "PRESET_Ajax_2"]}},
    "skills": {
        "STRIKE": {"code": "STRIKE", "hero_id": "Ajax", "name_loc_key": "STRIKE_NAME", "levels": {
            "1": {"modifiers": {"ATTACK": 1}}, "2": {"modifiers": {"ATTACK": 2}}}},
        "FURY": {"code": "FURY", "hero_id": "Ajax", "levels": {
            "1": {"extradata": {"Ajax": 2, "STRIKE": 2, "NO_SUCH_SKILL": 1}}}}}},
"Iris": {"hero_id": "Iris", "kin": "Divine", "name_loc_key": "IRIS", "shard": {"shard_id": "Iris"},
    "levels": {
        "1": {"power": 1, "requirements": {"Iris": 5}, "unlocks": ["PRESET_Iris_1"]},
        "2": {"power": 2, "requirements": {"Iris": 5}}},
    "skills": {"AID": {"code": "AID", "hero_id": "Iris", "team_skill": true, "levels": {
        "1": {"modifiers": {"ATTACK": 10}}}}}}})";

// The support goes one way: Mortal lists Divine at 1.5, while Divine lists nobody, so swapping the
// two heroes changes the outcome.
constexpr const char* KINS = R"({"Mortal": {"support_kin_json": {"Divine": 1.5}}, "Divine": {}})";

// The slot, Helmet, is the gear type that HELMET_CRAFT and HELMET_COST aim at, and BRONZE is the
// material defined in MATERIALS. Round figures keep percentages easy: a quarter off 400 is 300.
constexpr const char* GEAR = R"({"HELM": {"code": "HELM", "slot": "Helmet", "construction_time": 100,
    "cost": {"Resource4": 400}, "materials": {"BRONZE": 1}, "levels": [
    {"type": "HELM_1", "rarity": "1", "modifiers": {"ATTACK": 0.25}},
    {"type": "HELM_2", "rarity": "2", "modifiers": {"ATTACK": 0.5}}]}})";

constexpr const char* MATERIALS = R"({"BRONZE": {"code": "BRONZE", "levels": [
    {"type": "BRONZE_1", "rarity": "1"}, {"type": "BRONZE_2", "rarity": "2"}]}})";

// Equal weights favour none of the four codes, so a difference between their chances has to come
// from something other than this table.
constexpr const char* WEIGHTS = R"({"1": {"code": 1, "weight": 1}, "2": {"code": 2, "weight": 1},
    "3": {"code": 3, "weight": 1}, "4": {"code": 4, "weight": 1}})";

/// Each share has a digit of its own, so a sum shows what went into it.
constexpr const char* DISTANCES = R"({
"0": {"code": 0, "distances": {"0": 1, "1": 10, "2": 100}},
"0.5": {"code": 0.5, "distances": {"0": 1000, "1": 10000, "2": 100000}}})";

// FLEET has no DefaultPosition, which covers a shortcut without one.
constexpr const char* SHORTCUTS = R"({"SHOP": {"LirraKey": "SHOP_TITLE", "DefaultPosition": "Right2"},
    "FLEET": {"LirraKey": "FLEET_TITLE"}})";

// Returns one named member, not a whole JSON object, so that callers can join several with commas
// inside their own braces. The targets are pasted in as raw members and must not be empty, or a
// comma would be left before the closing brace. Nothing is escaped, so the other arguments must
// not contain quotes or backslashes.
std::string Modifier(std::string_view id, std::string_view property, std::string_view operation,
                     std::string_view targets, std::string_view hero = "GLO") {
    // Doubled braces come out as single ones. The id FREE, for example, gives "FREE":
    // {"mod_target": "GLO", "property": "INSTA_SPEEDUP_TIME", and so on, with the targets last.
    return fmt::format(R"("{}": {{"mod_target": "{}", "property": "{}", "effect_operation": "{}", {}}})", id, hero,
                       property, operation, targets);
}

// Fills in the three target fields that building modifiers carry. The defaults reach the player's
// own buildings; GUILD_WINE replaces the effect and HERO_WINE the hero, and since the hero comes
// last, the effect has to be spelled out to set it.
std::string BuildingModifier(std::string_view id, std::string_view property, std::string_view operation,
                             std::string_view resource, std::string_view building,
                             std::string_view effect = "EFFECT_PLAYER", std::string_view hero = "GLO") {
    return Modifier(
        id, property, operation,
        fmt::format(R"("build_player_effect": "{}", "build_resource_effect": "{}", "target_building": "{}")", effect,
                    resource, building),
        hero);
}

/// One that reaches every unit everywhere, but for the targets named.
std::string AttackModifier(std::string_view id, std::initializer_list<std::pair<const char*, const char*>> narrowed) {
    // These broad masks are the starting point, so a modifier states just the field in which it
    // differs.
    auto targets = base::json::Decode<base::json::Value>(R"({"troops_player_effect": "EFFECT_PLAYER",
        "troops_fleet_type": "TYPE_ALL", "troops_troop_type": "ALL", "troops_troop_class": "ALL", "troops_tier": "ALL",
        "troops_state": "STATE_ALL", "troops_location": "LOC_ALL", "troops_action": "ACT_ALL"})");
    // A narrowed target overwrites its default: TIER_3 turns troops_tier from ALL into 3 and
    // leaves the other masks alone.
    for (const auto& [key, mask] : narrowed) {
        targets[key] = mask;
    }
    const std::string object = base::json::Encode(targets);
    // Encoding yields an object with its own braces, while Modifier expects bare members, so the
    // first and last characters are cut. From the nine characters of {"a":"b"}, the seven of
    // "a":"b" remain.
    return Modifier(id, "_attack", "OP_ADD_VALUE", object.substr(1, object.size() - 2));
}

// Builds the modifiers table, one section for each kind of target. The ids are what the other
// tables and the tests refer to, for instance ATTACK in researches, skills and gear.
std::string Modifiers() {
    // All of these add to the same property, _attack, and each one after the first narrows a
    // single mask. A test can thus tell which mask let a bonus through or held it back.
    const std::vector troops = {
        AttackModifier("ATTACK", {}),
        AttackModifier("TIER_3", {{"troops_tier", "3"}}),
        AttackModifier("RALLY", {{"troops_player_effect", "EFFECT_RALLY"}}),
        AttackModifier("AT_ENEMY", {{"troops_location", "LOC_ENEMY"}}),
        AttackModifier("AT_GOLD", {{"troops_location", "LOC_HC"}}),
        AttackModifier("ASSAULT", {{"troops_action", "ACT_ASSAULT"}}),
        AttackModifier("DEFEND", {{"troops_action", "ACT_DEFEND"}}),
        AttackModifier("HERO_ALONE", {{"troops_fleet_type", "TYPE_HERO"}}),
    };
    const char* rate = "PRODUCTIONPERHOUR";
    // The first three raise production and differ in resource, effect or hero. The next four work
    // on _build_time with different operations, so their combined order can be checked on one
    // figure.
    const std::vector buildings = {
        BuildingModifier("WINE", rate, "OP_ADD_PERCENT", "Resource3", "BLDFARM"),
        BuildingModifier("GUILD_WINE", rate, "OP_ADD_PERCENT", "RSS_ALL", "BLDFARM", "EFFECT_GUILD"),
        BuildingModifier("HERO_WINE", rate, "OP_ADD_PERCENT", "RSS_ALL", "BLDFARM", "EFFECT_PLAYER", "LOC"),
        BuildingModifier("PLUS", "_build_time", "OP_ADD_VALUE", "RSS_NA", "ALL_BLD"),
        BuildingModifier("MINUS", "_build_time", "OP_SUB_VALUE", "RSS_NA", "ALL_BLD"),
        BuildingModifier("DIVIDE", "_build_time", "OP_DIV_VALUE", "RSS_NA", "ALL_BLD"),
        BuildingModifier("LESS", "_build_time", "OP_SUB_PERCENT", "RSS_NA", "ALL_BLD"),
        BuildingModifier("SLOTS", "MARCHSLOTS", "OP_ADD_VALUE", "RSS_NA", "BLDTOWNHALL"),
    };
    // In the format, three braces on each side are an escaped brace around a placeholder, so each
    // argument lands inside an object of its own. The arguments must keep the order of the section
    // names. CRAFTING has two members, joined by hand with a comma.
    return fmt::format(
        R"({{"TROOPS": {{{}}}, "BUILDINGS": {{{}}}, "MISC": {{{}}}, "RESEARCH": {{{}}}, "CRAFTING": {{{}}},
            "GATHERING": {{{}}}}})",
        base::Join(troops, ","), base::Join(buildings, ","),
        Modifier("FREE", "INSTA_SPEEDUP_TIME", "OP_ADD_VALUE",
                 R"("misc_player_effect": "EFFECT_PLAYER", "misc_hero_type": "HERO_NA")"),
        Modifier("COMBAT_STUDY", "_research_time", "OP_SUB_PERCENT",
                 R"("research_player_effect": "EFFECT_PLAYER", "research_research_effect": "treeCombat")"),
        Modifier("HELMET_CRAFT", "_construction_time", "OP_SUB_PERCENT",
                 R"("craft_player_effect": "EFFECT_PLAYER", "craft_gear_type": "Helmet")") +
            "," +
            Modifier("HELMET_COST", "_cost", "OP_SUB_PERCENT",
                     R"("craft_player_effect": "EFFECT_PLAYER", "craft_gear_type": "Helmet")"),
        Modifier("LAIR_LUCK", "GATHER_LUCK", "OP_ADD_VALUE",
                 R"("gather_player_effect": "EFFECT_PLAYER", "gather_tile_type": "TILE_LAIR",
                    "gather_resource_effect": "RSS_NA")"));
}

// The two DR entries have two parameters each and the Custom one has four, so the length of the
// list depends on the formula.
constexpr const char* CAPS = R"({
"first": {"type": "DR", "formula_ID": "DR_1", "parameters": [1, 1]},
"second": {"type": "DR", "formula_ID": "DR_2", "parameters": [1, 3]},
"custom": {"type": "Custom", "formula_ID": "Custom_1", "parameters": [3, 2, 1, 4]}})";

// Each text goes to the table of its own type in the shared design data. A new table needs both
// its text above and a line here, or tests will not see it.
void LoadTables() {
    test::LoadTable(*Design().settingsData, SETTINGS);
    test::LoadTable(*Design().buildingData, BUILDINGS);
    test::LoadTable(*Design().unitsData, UNITS);
    test::LoadTable(*Design().researchData, RESEARCHES);
    test::LoadTable(*Design().consumableItemData, ITEMS);
    test::LoadTable(*Design().heroesData, HEROES);
    test::LoadTable(*Design().heroesKinData, KINS);
    test::LoadTable(*Design().heroItemsData, GEAR);
    test::LoadTable(*Design().materialsData, MATERIALS);
    test::LoadTable(*Design().craftingWeightsData, WEIGHTS);
    test::LoadTable(*Design().craftingDistancesData, DISTANCES);
    test::LoadTable(*Design().shortcuts, SHORTCUTS);
    test::LoadTable(*Design().modifiersData, Modifiers());
    test::LoadTable(*Design().modifiersDRData, CAPS);
}

}  // namespace

// The tables come first, so a manager that reads design data while it is being made finds it
// there. The user is set up after CreateManagers because it is one of the managers, and under the
// same id, ME, as the preferences and the default timer owner.
void EconomyTest::SetUp() {
    LoadTables();
    PlayerPrefsManager::Instance().Init(ME);
    Game().CreateManagers();
    Game().user->Init({.userId = ME, .name = "Ithaca"});
    // Fixes the starting point for timers: one of 100 seconds started straight after SetUp runs
    // from 1000 to 1100.
    TimersManager::SetServerTime(NOW);
}

// Creates the timer through the manager, as opposed to building one by itself, so Tick advances
// it. The times are absolute server times: after Tick(50), a timer of 100 seconds is meant to run
// from 1050 to 1150. Passing another owner makes it somebody else's timer.
base::Ref<TimerCalv> EconomyTest::StartTimer(const std::string& id, const std::string& name, double seconds,
                                             const std::string& kwargs, const std::string& owner) {
    const double now = TimersManager::ServerTime();
    return Game().timers->CreateTimer(
        {.user_id = owner, ._id = id, .created_at = now, .eta = now + seconds, .name = name, .kwargs = kwargs});
}

// The frame begins before the timers update, so whatever runs during the update sees the new
// frame's clock. Both get the same length, which keeps them in step.
void EconomyTest::Tick(double seconds) {
    base::Clock::BeginFrame(seconds);
    Game().timers->Update(seconds);
}

// Puts a finished building in the slot at once, replacing what was there, with no timer and no
// cost. The notice is the end of an upgrade even for a first building at level 1.
void EconomyTest::Build(int slot, BuildingId code, int level) {
    const auto building = base::Make<BuildingInfo>(code, slot, level);
    // Stored before the notice is raised, so a listener that looks the slot up finds the new
    // building.
    Game().buildings->availableBuildings[slot] = building;
    Game().buildings->updateDelegate.Raise(building, BuildAction::Upgrade, BuildEvent::End);
}

// Expects a building in the slot. The notice is an instant deconstruction, where Build reports an
// ended upgrade.
void EconomyTest::Demolish(int slot) {
    // Takes its own reference before the slot is erased, because the listeners are still handed
    // the building afterwards.
    const base::Ref<BuildingInfo> building = Game().buildings->availableBuildings.at(slot);
    Game().buildings->availableBuildings.erase(slot);
    Game().buildings->updateDelegate.Raise(building, BuildAction::Deconstruct, BuildEvent::Instant);
}

// Hands the heroes manager a decoded answer as if it had come from the server. The JSON is an
// object of heroes by key. It needs the managers, so call it after SetUp.
void EconomyTest::InitHeroes(std::string_view json) {
    Game().heroes->Init(base::json::Decode<base::OrderedMap<std::string, HeroResponseData>>(json));
}

}  // namespace tidecrown
