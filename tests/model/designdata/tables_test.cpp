/*
 * Feeds single design tables short JSON texts and checks how they are parsed, indexed, searched
 * and thinned out. LoadTable replaces the rows of the table it is given, and the test then asks
 * that table through Design(). Tests whose results depend on several tables load the full data
 * first, and where unlocks or names depend on the player they also call SetResearches. Tables and
 * managers are shared objects, so a change to a row is seen by later queries of the same test.
 */
#include <fmt/core.h>

#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/controller_settings.h"
#include "model/game/game_manager.h"
#include "model/network/messages/player_records.h"
#include "model/registry/colors.h"
#include "model/registry/sprites.h"
#include "model/store/billing/store_product.h"
#include "support/design_data.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using test::LoadTable;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps the order of the rows, so the tests can check sorting as well as content. A null row is
// not allowed, as its code is read.
template <class Row>
std::vector<std::string> Codes(const std::vector<base::Ref<Row>>& rows) {
    std::vector<std::string> codes;
    std::ranges::transform(rows, std::back_inserter(codes), [](const base::Ref<Row>& row) { return row->code; });
    return codes;
}

void SetResearches(base::OrderedMap<std::string, int> levels) {
    Game().timers = base::Make<TimersManager>();
    Game().research = base::Make<ResearchManager>();
    Game().research->Init({std::move(levels)});
}

TEST(DesignTables, EnumerationsAreNamesNumbersOrUnions) {
    EXPECT_EQ(ParseEnumText<TroopsLocation>("LOC_HOME, LOC_SEA"), TroopsLocation::LOC_HOME | TroopsLocation::LOC_SEA);
    EXPECT_EQ(ParseEnumText<BuildingId>("16"), BuildingId::BLDFARM);
    // Texts may hold a number in place of a name, so the numbers of the enumerators must not
    // shift.
    EXPECT_EQ(static_cast<int>(ResearchIds::RSCH_T4_TRAP_CAVALRY), 117);
    for (const char* text : {"", "loc_home", "LOC_HOME,"}) {
        EXPECT_THROW((void)ParseEnumText<TroopsLocation>(text), std::invalid_argument) << text;
    }
}

TEST(DesignTables, ATextThatDoesNotFitIsRefused) {
    const DesignDataManager& design = Design();
    // Among the slips are a price list without the resources, one building code under two keys,
    // two traps of one type that need different levels of R, modifiers without the MISC group, and
    // distances 1 and 01, which are the same number. The item's parameters are a text that holds
    // JSON of its own, and a lone brace inside it is refused too.
    const std::pair<base::Ref<DesignDataBase>, const char*> cases[] = {
        {design.stats, "null"},
        {design.stats, "[]"},
        {design.hcData, R"({"time": [{"max": 60, "hc_cost": 1}]})"},
        {design.buildingData, R"({"A": {"code": "BLDFARM", "type": "SEA"}})"},
        {design.buildingData,
         R"({"A": {"code": "BLDFARM", "type": "RURAL"}, "B": {"code": "BLDFARM", "type": "RURAL"}})"},
        {design.unitsData, R"({"A": {"rsw": "REGULAR", "type": "MELEE", "advantages": {"STRONG_AGAINST": []}}})"},
        {design.unitsData, R"({"A": {"rsw": "TRAP", "type": "ARMOR", "dependencies": "{\"R\": 1}"},
                               "B": {"rsw": "TRAP", "type": "ARMOR", "dependencies": "{\"R\": 2}"}})"},
        {design.researchData, R"({"A": {}})"},
        {design.researchData, R"({"A": {"level": {"first": {}}}})"},
        {design.modifiersData, R"({"TROOPS": {}, "BUILDINGS": {}, "RESEARCH": {}, "CRAFTING": {}, "GATHERING": {}})"},
        {design.modifiersDRData, R"({"_attack": {"type": "DR", "formula_ID": "DR_1"}})"},
        {design.consumableItemData, R"({"A": {"type": "SpeedUp", "parameters": "{"}})"},
        {design.craftingDistancesData, R"({"a": {"distances": {"1": 5, "01": 5}}})"},
        {design.questsData, R"({"A": {"setting": {"ProgressDestination": "many"}}})"},
        {design.heroesData, R"({"A": null})"},
    };
    for (const auto& [table, text] : cases) {
        EXPECT_THROW(LoadTable(*table, text), std::exception) << text;
    }
}

TEST(DesignTables, ALoadReplacesTheRowsAndAResetSparesSomeTables) {
    test::LoadDesignData();
    // The full data was loaded just before, so finding this one key shows that a load replaces
    // rows and does not add to them.
    LoadTable(*Design().stats, R"({"ONLY": {}})");
    EXPECT_THAT(Design().stats->items.Keys(), ElementsAre("ONLY"));

    Design().Reset();
    EXPECT_FALSE(Design().allFilesLoaded || StatsData::GetStat("ONLY"));
    EXPECT_TRUE(Design().heroesData->GetHeroData("Hector"));
}

TEST(DesignTables, IconsResolveThroughTheirTableOrFallBack) {
    LoadTable(*Design().icons, R"({"owl": {"FolderName": "Birds", "IconName": "little_owl"}})");
    LoadTable(*Design().notifDesignData,
              R"({"SEEN": {"icon_key": "owl", "title": "T"}, "LOST": {"icon_key": "dodo"}})");
    const NotificationDesignData& banners = *Design().notifDesignData;

    EXPECT_EQ(banners.GetNotifIcon("SEEN")->Path(), "Birds/little_owl");
    // Two different gaps end at the same fallback icon: the row LOST names an icon that the table
    // lacks, and OTHER has no row. The log below holds a single warning, for the first of them.
    EXPECT_EQ(banners.GetNotifIcon("LOST"), Sprites::PaxMock);
    EXPECT_EQ(banners.GetNotifIcon("OTHER"), Sprites::PaxMock);
    EXPECT_EQ(banners.GetNotifTitle("SEEN") + banners.GetNotifTitle("OTHER"), "TOTHER");
    EXPECT_THAT(test::Logged(base::LogType::Warning), ElementsAre("[ShowInUI]Icon with id=dodo was not found"));
}

TEST(DesignTables, ARepeatedKingdomTakesItsLaterPlace) {
    LoadTable(
        *Design().settingsData,
        R"({"kingdoms": [{"kingdom_id": "1"}, {"kingdom_id": "2"}, {"kingdom_id": "1", "kingdom_name": "New"}]})");
    // The ids are 1, 2 and 1. The later entry takes the place of the first, which leaves 2 and
    // then the new 1. The check is fatal because index 1 is read next.
    ASSERT_EQ(Design().settingsData->kingdomDataList.size(), 2);
    EXPECT_EQ(Design().settingsData->kingdomDataList[1].kingdom_name, "New");
    EXPECT_THROW((void)Design().settingsData->CityVariables(), std::runtime_error);
}

TEST(DesignTables, GoldPricesBlendBetweenIntervals) {
    LoadTable(*Design().hcData, R"({"time": [{"max": 3600, "hc_cost": 20}, {"max": 60, "hc_cost": 1}],
        "Resource1": [{"max": 100, "hc_cost": 0}, {"max": 300, "hc_cost": 3}], "Resource2": [{"max": 60, "hc_cost": 13}],
        "Resource3": [{"max": 1, "hc_cost": 1}], "Resource4": [{"max": 1, "hc_cost": 1}]})");
    // The time intervals are listed with the longer one first, so their order in the text must not
    // matter. A negative amount costs nothing, and 30 costs the same as the 60 that closes its
    // interval. Beyond the last interval the price grows in proportion: 7200 is twice 3600, so 20
    // becomes 40.
    const std::tuple<const char*, int, int> cases[] = {
        {"time", -5, 0},    {"time", 30, 1},       {"time", 60, 1},       {"time", 1800, 16},    {"time", 3600, 20},
        {"time", 7200, 40}, {"Resource1", 100, 0}, {"Resource1", 200, 4}, {"Resource2", 60, 14},
    };
    for (const auto& [key, value, gold] : cases) {
        EXPECT_EQ(Design().hcData->GetCost(key, value), gold) << key << " " << value;
    }
    // Fractions are dropped before pricing: 60 seconds cost 1 and 7 units of Resource3 cost 7,
    // together 8. Resource5 has no intervals and adds nothing.
    EXPECT_EQ(HCCalc::_(60.9, {{"Resource3", 7.9}, {"Resource5", 1000}}), 8);
}

TEST(DesignTables, BuildingsAreFoundByKindSlotAndPosition) {
    BuildingsData& table = *Design().buildingData;
    LoadTable(table, R"({
        "BLDWALL": {"code": "BLDWALL", "type": "preset", "slot": "4", "unique": true, "is_available": true,
                    "levels": [{"level": 7, "extradata": {"TRAPCAPACITY": 2.5, "HEALTH": 3.5}}]},
        "BLDFARM": {"code": "BLDFARM", "type": "RURAL", "slot": "-1"}})");

    // Slot 4 belongs to the wall, so it is the answer there although rural buildings were asked
    // for. Slot 5 has no owner, and the buildings of the wanted kind come back.
    EXPECT_THAT(Codes(table.GetBuildingsByBuildingType(BuildingsType::RURAL, 4)), ElementsAre("BLDWALL"));
    EXPECT_THAT(Codes(table.GetBuildingsByBuildingType(BuildingsType::RURAL, 5)), ElementsAre("BLDFARM"));
    const base::Ref<BuildingData> wall = table.GetBuildingData("BLDWALL");
    EXPECT_TRUE(wall->StartsLocked());
    // Levels are found by their place, counted from 1, and not by the number 7 in the text. There
    // is one level, so 0 and 2 give null.
    EXPECT_FALSE(wall->GetLevel(0) || wall->GetLevel(2));
    // Halves go to the even neighbour when a whole number is asked for: 2.5 becomes 2, and 3.5
    // becomes 4. A missing figure counts as 0.
    EXPECT_EQ(wall->GetLevel(1)->GetAtribute<int>(BuildingsOtherAtrributes::TRAPCAPACITY), 2);
    EXPECT_EQ(wall->GetLevel(1)->GetAtribute<int>("HEALTH"), 4);
    EXPECT_EQ(wall->GetLevel(1)->GetAtribute<double>("ATTACK"), 0);

    // The farm has no is_available in the text, which counts as not available. It stays in the
    // table until the call below removes it, and then it is gone from the lists by kind as well.
    ASSERT_THAT(table.GetNotAvailabledDesignDataIdList(), ElementsAre(BuildingId::BLDFARM));
    table.RemoveDesignData(BuildingId::BLDFARM);
    EXPECT_THAT(table.GetBuildingsByBuildingType(BuildingsType::RURAL), IsEmpty());
    test::ExpectLoggedError("code not found BLDFARM");
    EXPECT_FALSE(table.GetBuildingLevel(BuildingId::BLDFARM, 1));
}

TEST(DesignTables, AdvantagesAreSpeltOut) {
    // Melee, ranged and cavalry together shrink to the single key HUMAN_TROOPS. The four traps
    // come out as unitGuardian, even with a ranged entry between them, while two traps alone give
    // no text.
    const std::pair<const char*, const char*> cases[] = {
        {R"("REGULAR_MELEE", "REGULAR_SIEGE")", "unitSwordmen, unitBatteringRam"},
        {R"("REGULAR_MELEE", "REGULAR_RANGED", "REGULAR_CAVALRY")", "HUMAN_TROOPS"},
        {R"("TRAP_A", "TRAP_B", "REGULAR_RANGED", "TRAP_C", "TRAP_D")", "unitSlinger, unitGuardian"},
        {R"("TRAP_A", "TRAP_B")", ""},
    };
    for (const auto& [entries, text] : cases) {
        // In the format text, doubled braces stand for single ones, and the one bare pair takes
        // the entries. The ? in dependencies cannot be parsed, which is logged as a warning and
        // does not stop the load.
        LoadTable(*Design().unitsData, fmt::format(R"({{"U": {{"rsw": "REGULAR", "type": "MELEE", "dependencies": "?",
            "advantages": {{"STRONG_AGAINST": [{}], "WEAK_AGAINST": []}}}}}})",
                                                   entries));
        EXPECT_EQ(Design().unitsData->GetUnitData("U")->strong_versus, text);
    }
    EXPECT_THAT(test::Logged(base::LogType::Warning), testing::Each(HasSubstr("Could not parse dependency: ? ")));
}

TEST(DesignTables, UnitsSortUnlockedFirstAndAnUnknownOneIsOnlyAWarning) {
    test::LoadDesignData();
    SetResearches({{"RSCH_UNLOCK_RANGETIER2", 1}});
    UnitsData& table = *Design().unitsData;
    std::vector<base::Ref<UnitData>> units;
    for (const char* code : {"HOPLITE_T2", "SHIELDBEARER_T1", "ARCHER_T2", "HOPLITE_T1", "CATAPULT_T1"}) {
        units.push_back(table.GetUnitData(code));
    }
    // Sorts units in place, so the second call starts from the order left by the first. The sort
    // is not stable, so the expected lists hold only if the comparison tells all five units apart.
    // A negative result puts the first unit ahead.
    const auto sorted = [&](auto compare) {
        std::ranges::sort(units, [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
        return Codes(units);
    };
    EXPECT_THAT(sorted(TroopsManager::CompareUnits),
                ElementsAre("HOPLITE_T1", "CATAPULT_T1", "SHIELDBEARER_T1", "ARCHER_T2", "HOPLITE_T2"));
    // Among the unlocked units the march order puts the higher tier first, where the order above
    // puts it after the first tier. HOPLITE_T2, whose research is not set, comes last in both.
    EXPECT_THAT(sorted(TroopsManager::CompareMarchUnits),
                ElementsAre("ARCHER_T2", "HOPLITE_T1", "CATAPULT_T1", "SHIELDBEARER_T1", "HOPLITE_T2"));
    EXPECT_LT(TroopsManager::CompareMarchUnits(*table.GetUnitData("HOPLITE_T1"), *table.GetUnitData("MINOTAUR_T1")), 0);

    table.RemoveDesignData("ARCHER_T2");
    // The removal has to reach the table's other indexes too, here troops and the lookup by
    // research.
    EXPECT_FALSE(table.GetUnitData("ARCHER_T2") || table.troops.contains("ARCHER_T2"));
    EXPECT_FALSE(table.GetUnitDependendOnResearch("RSCH_UNLOCK_RANGETIER2"));
}

TEST(DesignTables, AResearchDescribesThePlayersNextLevel) {
    test::LoadTexts();
    test::LoadDesignData();
    SetResearches({{"RSCH_TROOPATTACK", 6}, {"RSCH_TROOPHP", 10}});
    const RowMap<ResearchData>& researches = Design().researchData->researches;

    EXPECT_EQ(researches.at("RSCH_TROOPATTACK")->GetDescription(), "Troop Attack +14%");
    EXPECT_EQ(researches.at("RSCH_TROOPHP")->GetDescription(), "Troop Health +20%");
    EXPECT_EQ(researches.at("RSCH_UNLOCK_MELEETIER3")->GetName(), "Tier 3 Infantry");
    // The {0} in a name takes the present level, 6. A brace that is not closed cannot be filled,
    // and the name is then shown as it stands instead of ending in an exception.
    for (const auto& [name, shown] : {std::pair("Drill {0}", "Drill 6"), std::pair("Drill {0", "Drill {0")}) {
        researches.at("RSCH_TROOPATTACK")->name = name;
        EXPECT_EQ(researches.at("RSCH_TROOPATTACK")->GetName(), shown);
    }
}

TEST(DesignTables, WithdrawnLevelsCloseRanksAndAResearchGoesWithItsLast) {
    ResearchesData& table = *Design().researchData;
    // A level without is_available counts as withdrawn. GONE loses both of its levels and leaves
    // the table and its category with the last one; KEPT loses its second and fourth.
    LoadTable(table, R"({"GONE": {"code": "GONE", "category": "t", "level": {"1": {}, "2": {}}},
        "KEPT": {"code": "KEPT", "category": "t",
                 "level": {"1": {"is_available": true}, "2": {}, "3": {"is_available": true}, "4": {}}}})");
    // The ids use the numbers of the text. With level 2 gone, old level 3 moves down to 2, yet the
    // id of level 4 must still remove the fourth one.
    for (const ResearchLevelId& id : table.GetNotAvailabledDesignDataIdList()) {
        table.RemoveDesignData(id);
    }
    EXPECT_THAT(Codes(table.GetResearchesByCategory("t")), ElementsAre("KEPT"));
    EXPECT_FALSE(table.GetResearchData("GONE"));
    EXPECT_EQ(table.GetResearchData("KEPT")->MaxLevel(), 2);
    EXPECT_EQ(table.GetResearchLevel("KEPT", 2)->originalLevel, 3);

    HeroesDesignData& heroes = *Design().heroesData;
    LoadTable(heroes, R"({"H": {"hero_id": "H", "skills": {"S": {"code": "S",
        "levels": {"1": {"is_available": 0}, "2": {"is_available": 1, "modifiers": {"M": 0.15}}}}}}})");
    ASSERT_THAT(heroes.GetNotAvailabledDesignDataIdList(), ElementsAre(HeroSkillLevelId{"H", "S", 1}));
    // A skill that the hero lacks is passed over without an error.
    heroes.RemoveDesignData({"H", "other", 1});
    heroes.RemoveDesignData({"H", "S", 1});
    const base::Ref<HeroSkillData> skill = heroes.GetHeroData("H")->GetHeroSkill("S");
    EXPECT_EQ(skill->GetFirstLevel()->OriginalLevelId, 2);
    // The surviving level now answers to 1, and its 0.15 is shown as +15%. Level 0 has no row and
    // gives +0%.
    EXPECT_EQ(skill->GetSkillLevelStat(1) + skill->GetSkillLevelStat(0), "+15%+0%");
}

TEST(DesignTables, AModifierBelongsToTheFirstGroupThatHasIt) {
    // M is in two groups with different contents. MISC stands ahead of TROOPS in the text, yet the
    // troop version is found, so the search follows an order of its own.
    LoadTable(*Design().modifiersData, R"({"BUILDINGS": {}, "RESEARCH": {}, "CRAFTING": {}, "GATHERING": {},
        "MISC": {"M": {"mod_target": "GLO", "effect_operation": "OP_ADD_VALUE", "misc_player_effect": "EFFECT_ALL"}},
        "TROOPS": {"M": {"mod_target": "LOC,GLO", "effect_operation": "OP_SUB_PERCENT", "tab": "WAR", "troops_tier": "3",
            "troops_player_effect": "EFFECT_RALLY", "troops_fleet_type": "TYPE_ALL", "troops_troop_type": "TRAP",
            "troops_troop_class": "ALL", "troops_state": "8", "troops_location": "LOC_SEA", "troops_action": "ACT_ALL"}}})");

    const base::Ref<UnitModifierData> modifier = Design().modifiersData->GetModifier("M").As<UnitModifierData>();
    EXPECT_EQ(Design().modifiersData->GetModifierType("M"), std::type_index(typeid(UnitModifierData)));
    EXPECT_EQ(modifier->tag, "WAR");
    // Tier 3 is kept as a flag, the third bit, with the value 4. The two targets are joined into 1
    // | 2, which is 3.
    EXPECT_EQ(static_cast<int>(modifier->unitAttributes.troops_tier), 4);
    EXPECT_EQ(static_cast<int>(modifier->unitAttributes.mod_target), 3);
    test::ExpectLoggedError("Missing modifier N");
    EXPECT_FALSE(Design().modifiersData->GetModifier("N"));
}

TEST(DesignTables, ItemTextsAreFilledFromTheirParameters) {
    // Times are cut down to the largest whole unit and not rounded: 3599 seconds give 59 minutes,
    // and 86399 give 23 hours. TimeValue already holds the unit, so TimeUnit is filled with
    // nothing. An item without parameters gives an amount of 0 and an empty type.
    const std::tuple<ItemType, const char*, const char*, const char*> cases[] = {
        {ItemType::SpeedUp, R"({"seconds": 3599})", "{TimeValue}{TimeUnit}", "59 minutes"},
        {ItemType::SpeedUp, R"({"seconds": 3600})", "{TimeValue}", "1 hour"},
        {ItemType::SpeedUp, R"({"seconds": 86399})", "{TimeValue}{ValuePercentage}", "23 hours"},
        {ItemType::SpeedUp, R"({"seconds": 86400})", "{TimeValue}", "1 day"},
        {ItemType::Shield, R"({"duration": 172800})", "{DurationValue}", "2 days"},
        {ItemType::SailSpeedUp, R"({"percentage": 0.25})", "{BonusPercentage}", "25%"},
        {ItemType::Boost, R"({"mod_value": 0.1, "boostuicategory": "War"})", "{ResourceType} {ValuePercentage}",
         "War 10%"},
        {ItemType::RssPack, R"({"resource": "Resource1", "amount": 1000})", "{ResourceAmount} {ResourceType}",
         "1K Marble"},
        {ItemType::Teleport, "", "{ResourceAmount}{ResourceType}", "0"},
    };
    test::LoadTexts();
    for (const auto& [type, parameters, pattern, text] : cases) {
        ItemData item;
        item.type = type;
        item.parameters = parameters;
        // Type and parameters must be set before this, as the parameter object is built from them.
        item.customParameters = ItemParameters::CreateParameters(item);
        EXPECT_EQ(ConsumableItemsData::GetFormatedText(item, pattern), text);
    }
}

TEST(DesignTables, ItemListsFilterAndKeepTheirOrder) {
    ConsumableItemsData& table = *Design().consumableItemData;
    // A to C name no tab and are found under Special. C gives its type as the number 6, which is
    // read as Teleport. The parameters of D are a text with JSON of its own, from which its boost
    // category comes.
    LoadTable(table, R"({
        "A": {"code": "A", "type": "Teleport", "display_order": 2, "cost": {"gold": 5, "loyalty": 50}, "available_in_shop": true},
        "B": {"code": "B", "type": "Teleport", "display_order": 1, "cost": {"gold": 1}},
        "C": {"code": "C", "type": 6, "display_order": 2},
        "D": {"code": "D", "type": "Shield", "tab": "War", "parameters": "{\"boostuicategory\": \"PEACE\"}"}})");

    // Sorted by display_order, with A and C, both at 2, keeping the order of the table.
    EXPECT_THAT(Codes(table.GetItemList(ItemTab::Special, ItemType::Teleport)), ElementsAre("B", "A", "C"));
    EXPECT_THAT(Codes(table.GetItemList(ItemTab::Special, "loyalty", true)), ElementsAre("A"));
    EXPECT_THAT(Codes(table.GetItemList(false, {ItemType::Shield, ItemType::Teleport})), ElementsAre("B", "C", "D"));
    EXPECT_EQ(table.GetItemDataByID("A")->GetCurrencyType(), "gold");
    EXPECT_THAT(Codes(table.byBoostCategory.at("PEACE")), ElementsAre("D"));
    table.RemoveDesignData("D");
    // The category stays after its last item has gone, with an empty list, so at() still finds it.
    EXPECT_THAT(table.byBoostCategory.at("PEACE"), IsEmpty());
}

TEST(DesignTables, GearIsListedByNameAndKinsScaleTheirSupporters) {
    test::LoadTexts();
    test::LoadDesignData();
    const auto trinkets = Design().heroItemsData->GetOrderedItemsForType("Accessory");
    EXPECT_THAT(Codes(trinkets), ElementsAre("GEAR_OLIVE_WREATH", "GEAR_PEARL_AMULET"));
    // The changed key moves the item to the end of the next query, so the list is sorted at the
    // time of the call and not at the load.
    trinkets[0]->lirra_key = "zither";
    EXPECT_EQ(Design().heroItemsData->GetOrderedItemsForType("Accessory").back(), trinkets[0]);
    EXPECT_EQ(trinkets[1]->levels.at(2)->Id() + " " + trinkets[1]->levels.at(2)->LocalizationKey(),
              "GEAR_PEARL_AMULET_3 GEAR_PEARL_AMULET");

    const base::Ref<HeroKin> kin = Design().heroesKinData->GetKin("OLYMPIAN");
    EXPECT_EQ(kin->GetCompatibilityText("DEMIGOD"), "Normal bonus");
    EXPECT_EQ(kin->GetCompatibilityText("MORTAL"), "Half bonus");
    EXPECT_EQ(kin->GetCompatibilityColor("OLYMPIAN"), Colors::WIN);
}

TEST(DesignTables, QuestSettingsBecomePlaceholders) {
    // Building Name also fills BuildingName, and its code is turned into the building's name. If
    // the setting gives BuildingName itself, that value is kept as it is and not added twice. The
    // number 05 is shown as 5. ProgressDestination also fills Amount and n. If neither n nor
    // ProgressDestination is given, n closes the list with 0. A null setting yields no parameters
    // at all, not even n.
    const std::pair<const char*, const char*> cases[] = {
        {"null", ""},
        {R"({"Building Name": "BLDFARM", "Level": "05"})", "{Building Name}=Farm {BuildingName}=Farm {Level}=5 {n}=0 "},
        {R"({"BuildingName": "BLDPRISON", "Building Name": "BLDMINE", "n": "1.5"})",
         "{BuildingName}=BLDPRISON {Building Name}=Mine {n}=1.5 "},
        {R"({"ProgressDestination": "1000", "LEVEL": "2"})",
         "{ProgressDestination}=1000 {Amount}=1000 {LEVEL}=2 {NPC_Level}=2 {n}=1000 "},
        {R"({"Resource": "Resource2"})", "{Resource}=Iron {Resource Name}=Iron {Resource_type}=Iron {n}=0 "},
        {R"({"ResearchName": "RSCH_UNLOCK_RANGETIER2"})",
         "{ResearchTreeName}=Combat {0}=2 {ResearchName}=Tier 2 Ranged {Research Name}=Tier 2 Ranged {n}=0 "},
    };
    test::LoadTexts();
    test::LoadDesignData();
    for (const auto& [setting, expected] : cases) {
        // The quest table alone is replaced in each round; the names of buildings, resources and
        // researches come from the full data and texts loaded above.
        LoadTable(*Design().questsData, fmt::format(R"({{"Q": {{"setting": {}}}}})", setting));
        std::string listed;
        for (const TextParameter& parameter : Design().questsData->GetQuestById("Q")->GetLocalizationParameters()) {
            listed += parameter.name + "=" + parameter.text + " ";
        }
        EXPECT_EQ(listed, expected);
    }
}

TEST(DesignTables, TradesArePricedByTheirPack) {
    LoadTable(*Design().storeData, R"({"pack": {"P": {"custom_export_json": {"priceClient": "$4.99"}}}, "trade": {
        "MONEY": {"export_json": {"for_pack_id": "P", "getting_bundle_id": "missing"}},
        "BARTER": {"export_json": {"for_item_id": "shell", "getting_item_id": "oar", "getting_nbr_item": 5}}}})");
    const Trade& money = *Design().storeData->trades.at("MONEY");
    const Trade& barter = *Design().storeData->trades.at("BARTER");
    EXPECT_EQ(money.GetUSDPrice(), 0);
    // The pack and the local variable refer to the same product, so the price set on it below is
    // seen through the trade.
    const base::Ref<StoreProduct> product = money.GetStorePack()->storeProduct = base::Make<StoreProduct>();
    EXPECT_EQ(StoreProduct::PriceOf(money), "$4.99");
    product->formattedPrice = "5,49 €";
    // The store's own text wins over priceClient once it is filled. The dollar price still comes
    // from the 4.99 of the pack, not from the euro text.
    EXPECT_EQ(StoreProduct::PriceOf(money), "5,49 €");
    EXPECT_FLOAT_EQ(money.GetUSDPrice(), 4.99F);
    EXPECT_TRUE(money.GetRewardItems().empty());

    EXPECT_EQ(barter.GetRewardItems(), (StoreItems{{"oar", 5}}));
    // A trade for an item has no price text, so the joined text is just the item asked for.
    EXPECT_EQ(barter.GetTradeRequrementName() + StoreProduct::PriceOf(barter), "shell");
}

TEST(DesignTables, AChestListsEachRewardOnce) {
    LoadTable(
        *Design().chestsData,
        R"({"C": {"content": {"1": {"Content": {"g": {"b": 1}, "h": {"a": 1}}}, "2": {"Content": {"g": {"c": 1, "b": 2}}}}}})");
    // b is in two sets and keeps its first place, so c, which is listed before the second b, still
    // comes last.
    EXPECT_THAT(*Design().chestsData->GetPossibleRewards("C"), ElementsAre("b", "a", "c"));
    // An unknown chest gives no list at all, so a caller has to test the result before reading it.
    EXPECT_FALSE(Design().chestsData->GetPossibleRewards("D"));
}

}  // namespace
}  // namespace tidecrown
