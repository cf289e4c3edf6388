/*
 * Turns a timer into the texts and the icon of its row in the task list. Title branches on the
 * timer's type and returns a pair: what is being done, and what it is done to, either of which may
 * be empty. Marches branch again on their subtype through a table of text keys, and where the
 * table leaves the destination open, the target tile decides. The helpers look names up in design
 * data, extra data or the map and check for missing entries on the way. IdleTitle and IdleIcon
 * serve idle tasks from arrays indexed by the enum value.
 */
#include "view/ui/hud/task_labels.h"

#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/timers/timer_calv.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown::TaskLabels {
namespace {

using Rows = std::pair<std::string, std::string>;
using enum TimerSubType;

// Each tag has to match the spelling in the text it fills: training uses the first form, healing
// the second.
constexpr const char* TROOPS_COUNT_TAG = "{TroopsNumber}";
constexpr const char* TROOPS_COUNT_TAG_1 = "{TroopNumber}";
constexpr const char* PLAYER_NAME = "{PlayerName}";
constexpr const char* HERO_NAME = "{HeroName}";
constexpr const char* N = "{n}";

/// The text keys of a march; a null destination depends on what stands on the tile.
struct MarchKeys {
    const char* singleLine = "";
    const char* doing = "";
    const char* destination = "";
};

// Gives the text keys for one leg of a march. Attack, scout and gather_outward carry a null
// destination, which sends MarchTitle to the target tile; the other legs in the table have a fixed
// one.
MarchKeys KeysOf(TimerSubType leg) {
    constexpr const char* REACHING = "MARCH_REACHING_IN";
    constexpr const char* ADVANCING = "PRG_SAIL_ADVANCING";
    constexpr const char* WAITING = "PRG_SAIL_WAITING";
    constexpr MarchKeys RETURNING = {"MARCH_RETURNING_IN", "PRG_SAIL_RETURNING", "PRG_SAIL_TO_MYCITY"};
    static const std::map<TimerSubType, MarchKeys> KEYS = {
        {attack, {REACHING, ADVANCING, nullptr}},
        {scout, {REACHING, ADVANCING, nullptr}},
        {gather_outward, {REACHING, ADVANCING, nullptr}},
        {rally_attack, {REACHING, ADVANCING, "PRG_SAIL_TO_WARRALLY"}},
        {encamp_outward, {REACHING, ADVANCING, "PRG_SAIL_TO_OPENSEA"}},
        {rally_join, {REACHING, ADVANCING, "PRG_SAIL_TO_RALLYPOINT"}},
        {reinforce, {REACHING, ADVANCING, "PRG_SAIL_TO_ALLIED_CITY"}},
        {resource, {REACHING, ADVANCING, "PRG_SAIL_TO_ALLIED_CITY"}},
        {gather_static, {"", WAITING, WAITING}},
        {rally_wait, {"MARCH_TIME_UNTIL_SAIL", WAITING, "PRG_SAIL_TO_WARRALLY"}},
        {rally_late_wait, {"MARCH_WAITING_LATE_JOINER", WAITING, "PRG_SAIL_LATE_JOINER"}},
        {gather_return, {"", RETURNING.doing, RETURNING.destination}},
        {encamp_return, RETURNING},
        {return_march, RETURNING},
    };
    // An unlisted leg gets empty keys, not a null destination, so the tile is not consulted for
    // it.
    return KEYS.contains(leg) ? KEYS.at(leg) : MarchKeys();
}

std::string HeroName(std::string_view code) {
    const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(code);
    return hero ? hero->GetName() : "";
}

std::string SpotName(const base::Ref<GatherData>& spot) {
    // The owner is checked before the lair, so an occupied lair is named as an enemy.
    if (!spot || spot->OwnerUser) {
        return LM::_(spot ? "PRG_SAIL_TO_ENEMY" : "PRG_SAIL_TO_RSS");
    }
    const base::Ref<LairData> lair = spot->IsLair() ? Design().lairData->GetLair(spot->lairID) : nullptr;
    // The lair's type serves as the hero code here, so the text names the hero together with the
    // level of the loot bag.
    return lair ? LM::_("PRG_SAIL_TO_NPC_SHRINE", {{N, lair->loot_bag_level}, {HERO_NAME, HeroName(lair->type)}}) : "";
}

std::string TargetName(const TimerCalv& timer) {
    const auto march = timer.Data().GetExtraData<MarchBaseData>();
    if (!march) {
        return "";
    }
    const auto& map = Game().kingdom->MapController;
    // The map controller may be absent, and then the tile is unknown too.
    const base::Ref<TileData> target = map ? map->GetTileData(march->dest_tile_id) : nullptr;
    // An outward gathering march is named by its spot; the attack and scout legs go on to the NPC
    // check.
    if (timer.timerSubType() == gather_outward) {
        return SpotName(target.As<GatherData>());
    }
    const auto npc = target.As<NPCData>();
    // The NPC's hero name fills the player name tag of this text. A target that is not an NPC is
    // named as an enemy.
    return npc ? LM::_("PRG_SAIL_TO_NPC", {{PLAYER_NAME, HeroName(npc->code)}}) : LM::_("PRG_SAIL_TO_ENEMY");
}

Rows MarchTitle(const TimerCalv& timer, bool singleLine, bool inRallyPanel) {
    const MarchKeys keys = KeysOf(timer.timerSubType());
    // The single line form wins over the rally panel form, and its second text stays empty.
    if (singleLine) {
        return {LM::_(keys.singleLine), ""};
    }
    // In a rally panel a joiner's row shows who is coming, in place of what the march is doing.
    if (inRallyPanel && timer.timerSubType() == rally_join) {
        return {Game().kingdom->GetUserData(timer.UserId())->FullName(), ""};
    }
    // TargetName runs just for a null destination, so legs with a fixed text cost no map lookup.
    return {LM::_(keys.doing), keys.destination ? LM::_(keys.destination) : TargetName(timer)};
}

bool TrainsGuardians(const TimerCalv& timer) {
    // One unit of a kind other than REGULAR is enough for the whole batch. Unknown units do not
    // count, and an empty list gives false.
    return std::ranges::any_of(timer.Troops(), [](const auto& entry) {
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(entry.first);
        return unit && unit->UnitType() != UnitType::REGULAR;
    });
}

Rows TroopsTitle(const TimerCalv& timer) {
    // Adds up all unit kinds in 64 bits: 12 of one and 30 of another show as 42.
    std::int64_t count = 0;
    for (const auto& [unit, amount] : timer.Troops()) {
        count += amount;
    }
    // Healing is tested first, so healed guardians still read as healing and not as summoning.
    Rows rows = timer.timerType() == TimerType::troops_heal
                    ? Rows{LM::_("PRG_HEALING"), LM::_("TROOPS_VARIABLE", {{TROOPS_COUNT_TAG_1, count}})}
                : TrainsGuardians(timer)
                    ? Rows{LM::_("PRG_SUMMONING"), fmt::format("{} {}", count, LM::_("unitGuardian"))}
                    : Rows{LM::_("PRG_TRAINING"), LM::_("COUNT_TROOPS", {{TROOPS_COUNT_TAG, count}})};
    // Without troop data the count is dropped, so that the row does not claim 0 troops.
    return {rows.first, timer.Troops().empty() ? "" : rows.second};
}

std::string BuildingName(const TimerCalv& timer) {
    const base::Ref<BuildingInfo> job = timer.GetBuildingInfo();
    if (!job || job->building_code == BuildingId::BLDNOTAVAILABLE) {
        return "";
    }
    const base::Ref<BuildingData> building = Design().buildingData->GetBuildingData(job->building_code);
    // The job holds the level before the work, and the row shows the one it leads to: 0 reads as
    // 1, and 4 as 5. If the design data lacks the building, the level stays and the name is empty.
    return LM::_("LevelShortVariable", {{"{LevelNumber}", job->level + 1},
                                        {"{BuildingNameOrResearch}", building ? LM::_(building->name) : ""}});
}

std::string ResearchName(const TimerCalv& timer) {
    const std::string code = timer.ResearchCode();
    // An empty code skips the lookup and ends in an empty name, the same as an unknown code.
    const base::Ref<ResearchData> research = code.empty() ? nullptr : Design().researchData->GetResearchData(code);
    return research ? research->GetName() : "";
}

std::string CraftedName(const TimerCalv& timer) {
    const auto craft = timer.Data().GetExtraData<CraftingExtraData>();
    const base::Ref<HeroItem> item = craft ? Design().heroItemsData->heroItems.ValueOr(craft->hero_item_id) : nullptr;
    // The space comes with the name, so a missing item leaves an entirely empty text.
    return item ? " " + LM::_(item->lirra_key) : "";
}

std::string CargoName(const TimerCalv& timer) {
    const base::Ref<CargoQuestInstanceItem> cargo = Game().cargo->GetOffloadedQuestItemFrom(timer);
    // The cargo is named by the text for its rarity, not by a name of its own.
    return cargo ? LM::_(Design().timedQuestsData->questRarity.ValueOr(cargo->questItem.GetRarity())) : "";
}

}  // namespace

Rows Title(const TimerCalv& timer, bool singleLine, bool inRallyPanel) {
    switch (timer.timerType()) {
        case TimerType::building_building:
        case TimerType::building_upgrade:
            return {LM::_("PRG_BUILDING"), BuildingName(timer)};
        case TimerType::research_research:
            return {LM::_("PRG_RESEARCHING"), ResearchName(timer)};
        case TimerType::troops_train:
        case TimerType::troops_heal:
            return TroopsTitle(timer);
        case TimerType::craft:
            return {LM::_("PRG_CRAFTING"), CraftedName(timer)};
        case TimerType::cargo_quests:
        case TimerType::alliance_cargo_quests:
            return {LM::_("PRG_QUESTING"), CargoName(timer)};
        case TimerType::shield:
        case TimerType::boost_timer:
            return {LM::_("PRG_END_UP_IN"), ""};
        case TimerType::gather:
            // Gathering has a text in the single line form alone; the two-line form leaves both
            // parts empty.
            return {singleLine ? LM::_("MARCH_RETURNING_IN") : "", ""};
        case TimerType::march:
            return MarchTitle(timer, singleLine, inRallyPanel);
        default:
            // Other timer types get two empty strings.
            return {};
    }
}

const SpriteConfig* GetHudIconTask(const TimerCalv& timer) {
    switch (timer.timerType()) {
        case TimerType::building_building:
        case TimerType::building_upgrade:
            return Sprites::TASKS_BUILD;
        case TimerType::research_research:
            return Sprites::TASKS_RESEARCH;
        case TimerType::troops_train:
            // Uses the same test as TroopsTitle, so the icon and the summoning text agree.
            return TrainsGuardians(timer) ? Sprites::TASKS_TRAIN_GUARDIANS : Sprites::TASKS_TRAIN;
        case TimerType::troops_heal:
            return Sprites::TASKS_HEAL;
        case TimerType::craft:
            return Sprites::TASKS_CRAFT;
        case TimerType::cargo_quests:
            return Sprites::TASKS_CARGO;
        case TimerType::alliance_cargo_quests:
            return Sprites::TASKS_CARGO_ALLIANCE;
        case TimerType::march:
            // Scouting is settled before the rally check.
            if (timer.timerSubType() == scout) {
                return Sprites::TASKS_SCOUT;
            }
            // Joining a rally shows the plain march icon even if the timer counts as a rally
            // march; the other rally legs get the rally icon.
            return timer.IsRallyMarch() && timer.timerSubType() != rally_join ? Sprites::TASKS_RALLY
                                                                              : Sprites::TASKS_MARCH_ATTACK;
        default:
            // Also serves gathering, shields and boosts, which have no case of their own above.
            return Sprites::TASKS_MARCH_ATTACK;
    }
}

std::string IdleTitle(IdleTask task) {
    // The position is the enum's value: 0 has no text, and 2 gives IDLE_RESEARCHING. A new
    // IdleTask needs an entry at its own position both here and in IdleIcon, since at() throws for
    // a value past the end.
    static constexpr std::array KEYS = {"",
                                        "IDLE_BUILDING",
                                        "IDLE_RESEARCHING",
                                        "IDLE_TRAINING",
                                        "IDLE_SUMMONING",
                                        "IDLE_OFFLOADING",
                                        "IDLE_ALLIANCE_OFFLOADING"};
    return LM::_(KEYS.at(static_cast<size_t>(task)));
}

const SpriteConfig* IdleIcon(IdleTask task) {
    // Follows the order of the keys in IdleTitle, except that 0 has an icon too, the same as 1.
    // The array is a temporary, but the pointer is copied out of it before it goes.
    return std::array{Sprites::TASKS_BUILD,         Sprites::TASKS_BUILD,           Sprites::TASKS_RESEARCH,
                      Sprites::TASKS_TRAIN,         Sprites::TASKS_TRAIN_GUARDIANS, Sprites::TASKS_CARGO,
                      Sprites::TASKS_CARGO_ALLIANCE}
        .at(static_cast<size_t>(task));
}

}  // namespace tidecrown::TaskLabels
