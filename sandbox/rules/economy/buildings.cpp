/*
 * Keeps the buildings that stand on a city's numbered slots. Build and Upgrade both end in
 * RaiseLevel, which either starts a timer or takes gold and raises the building at once. A timed
 * job carries its slot, code and old level in the timer's kwargs, and FinishJob reads them back
 * when the time is up. Both ways, like the debug endpoint, end in Place, which swaps the building
 * on the slot and tells the events. A new city is filled directly, without Place.
 */
#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

// The city's slots: the preset ones first, then the urban, then the rural.
constexpr int FIRST_URBAN_SLOT = 15;
constexpr int FIRST_RURAL_SLOT = 23;
constexpr int SLOT_COUNT = 35;

// The design keeps the slot as text. Found calls this for the start buildings without looking at
// their type, so each of those needs a numeric slot in its row.
int PresetSlot(const Json& building) {
    return std::stoi(building.at("slot").get<std::string>());
}

// Slots 0 to 14 each take only the preset building that names them, 15 to 22 take urban and 23 to
// 34 rural ones. Slot 35 and above fit nothing.
bool Fits(const Json& building, int slot) {
    if (slot < FIRST_URBAN_SLOT) {
        return building.at("type") == "PRESET" && slot == PresetSlot(building);
    }
    return slot < SLOT_COUNT && building.at("type") == (slot < FIRST_RURAL_SLOT ? "URBAN" : "RURAL");
}

// Points into the player's list, so the pointer is no longer good once Place or Demolish has
// changed that list.
Building* OnSlot(Player& player, int slot) {
    const auto found = std::ranges::find(player.buildings, slot, &Building::slot);
    return found == player.buildings.end() ? nullptr : &*found;
}

// Erasing first keeps at most one building per slot. `building` must not refer into the player's
// own list, since the erase would destroy it before it is added.
void Place(Realm& realm, Player& player, const Building& building) {
    std::erase_if(player.buildings, [&](const Building& old) { return old.slot == building.slot; });
    player.buildings.push_back(building);
    CountForEvents(realm, player, "LEVELUPBUILDING", building.code, 1);
    if (building.code == "BLDTOWNHALL") {
        realm.PushToAll(realm.Update("TOWNHALL_LEVEL", {{"user_id", player.id}, {"level", building.level}}));
    }
}

// Goes round Place, so the first buildings count for no event and push no town hall level.
void Found(Realm& realm, Player& player) {
    for (const auto& [code, building] : realm.design.Table("buildings").items()) {
        if (building.at("is_start_building")) {
            player.buildings.push_back({PresetSlot(building), code, 1});
        }
    }
    player.buildings.push_back({FIRST_URBAN_SLOT, "BLDBARRACKS", 1});
    player.buildings.push_back({FIRST_RURAL_SLOT, "BLDLOGGINGCAMP", 1});
    player.buildings.push_back({FIRST_RURAL_SLOT + 1, "BLDMINE", 1});
}

Json ListBuildings(const Call& call) {
    Json buildings = Json::array();
    for (const Building& building : call.player.buildings) {
        buildings.push_back({{"slot_id", building.slot}, {"level", building.level}, {"code", building.code}});
    }
    return {{"buildings", buildings}};
}

// `current` is the building before the raise, with level 0 for a new one. Costs, time and
// dependencies come from the row of the next level.
Json RaiseLevel(const Call& call, const Building& current) {
    const Design& design = call.realm.design;
    const Json& next = design.BuildingLevel(current.code, current.level + 1);
    RequireLevels(call.player, next.at("dependencies"));

    const Stats stats(call.realm, call.player);
    const Situation anyBuilding = {"ALL_BLD", "RSS_NA"};
    const Amounts cost = stats.Costs("_resource_requirements", next.at("resource_requirements"), anyBuilding);
    // Drops the fraction after the modifiers: 90.7 seconds become 90.
    const double seconds = std::trunc(stats.Value("_build_time", next.at("build_time"), anyBuilding));

    if (!call.Flag("instant")) {
        RequireNoJob(call.realm, call.player, "building");
        // The kwargs hold the level before the raise, and FinishJob adds the 1. Nothing is placed
        // yet, so until then a new building is missing from the player's list.
        return StartJob(
            call.realm, call.player, current.level == 0 ? "building_building:task" : "building_upgrade:task", cost,
            seconds,
            {{"building_code", current.code},
             {"slot_id", current.slot},
             {"level", current.level},
             {"modifier_differences", ModifierDifferences(design.BuildingLevel(current.code, current.level), next)}});
    }

    // An instant raise may go on beside a job elsewhere, but not on the same slot: with a job from
    // 4 to 5 running, the instant raise would give 5 and the job would later place 5 again. The
    // name is tested first because other timers need not have a slot_id.
    for (const Timer* timer : call.realm.TimersOf(call.player)) {
        Require(!timer->name.starts_with("building") || timer->kwargs.at("slot_id") != current.slot,
                "The slot is busy");
    }
    const Amounts price = InstantCost(call.realm, call.player, cost, seconds);
    Pay(call.player, price);
    Place(call.realm, call.player, {current.slot, current.code, current.level + 1});
    Json answer = Receipt(call.player, price);
    // Comes after Place, so that the modifiers are those of the new level.
    answer.update(UpdatedModifiers(call.realm, call.player));
    return answer;
}

// The site has level 0 and is never stored as such; it only lets RaiseLevel treat a new building
// as a raise from 0 to 1.
Json Build(const Call& call) {
    const Building site = {call.Number("slot_id"), call.Text("building_code"), 0};
    Require(Fits(call.realm.design.Row("buildings", site.code), site.slot), "That building cannot stand there");
    Require(!OnSlot(call.player, site.slot), "The slot is taken");
    return RaiseLevel(call, site);
}

// The code must match as well as the slot, so a request made from an outdated view cannot raise a
// different building. RaiseLevel gets a copy because Place changes the list that the pointer leads
// into.
Json Upgrade(const Call& call) {
    const Building* building = OnSlot(call.player, call.Number("slot_id"));
    Require(building && building->code == call.Text("building_code"), "That building does not stand there");
    return RaiseLevel(call, Building(*building));
}

Json Demolish(const Call& call) {
    const int slot = call.Number("slot_id");
    const Building* building = OnSlot(call.player, slot);
    Require(building && call.realm.design.Row("buildings", building->code).at("destroyable"),
            "That cannot be demolished");

    // An upgrade left running would put the building back on the emptied slot when it finished.
    // Jobs for new buildings need no search, as their slot is still empty and was refused above.
    Json cancelled = Json::array();
    for (const Timer* job : call.realm.TimersOf(call.player, "building_upgrade")) {
        if (job->kwargs.at("slot_id") == slot) {
            cancelled.push_back(job->id);
            RemoveTimer(call.realm, job->id);
        }
    }
    std::erase_if(call.player.buildings, [slot](const Building& one) { return one.slot == slot; });

    Json answer = UpdatedModifiers(call.realm, call.player);
    answer["cancelled_tasks"] = cancelled;
    return answer;
}

Json Cancel(const Call& call) {
    return CancelJob(call.realm, call.player, call.Text("task_id"), "building");
}

/// On the building's own slot, or else on the first free slot where it can stand.
Json DebugBuild(const Call& call) {
    RequireOwnId(call);
    const std::string code = call.Text("building_code");
    const int level = call.Count("building_level");
    const Json& row = call.realm.design.Row("buildings", code);
    const auto owned = std::ranges::find(call.player.buildings, code, &Building::code);
    // A building that is owned already keeps its slot, and Place replaces it there, even with a
    // lower level. Otherwise -1 keeps the search going until a slot both fits and is free.
    int slot = owned != call.player.buildings.end() ? owned->slot : -1;
    for (int free = 0; slot < 0 && free < SLOT_COUNT; ++free) {
        slot = Fits(row, free) && !OnSlot(call.player, free) ? free : -1;
    }
    Require(slot >= 0, "No free slot for " + code);
    Place(call.realm, call.player, {slot, code, level});
    return "ok";
}

// A job begun at level 0 places level 1, and one begun at level 4 places level 5.
void FinishJob(Realm& realm, Player& player, const Timer& job) {
    Place(realm, player,
          {job.kwargs.at("slot_id"), job.kwargs.at("building_code"), job.kwargs.at("level").get<int>() + 1});
}

}  // namespace

Rules BuildingRules() {
    return {
        .endpoints =
            {
                {"/building/build", Build},
                {"/building/cancel", Cancel},
                {"/building/deconstruct", Demolish},
                {"/building/get_buildings", ListBuildings},
                {"/building/upgrade", Upgrade},
                {"/debug/building/build", DebugBuild},
            },
        .finishers = {{"building_building", FinishJob}, {"building_upgrade", FinishJob}},
        .onNewPlayer = Found,
    };
}

}  // namespace sandbox
