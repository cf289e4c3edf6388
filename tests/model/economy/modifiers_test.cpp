/*
 * Checks how modifier values, kept by id in the game's modifiers manager, turn a base number into
 * a final one. Values are stored with UpdateModifiers, then read either straight from the manager
 * for a list of ids or through a context, which picks the ids that fit a situation and a stat. The
 * contexts read what the manager holds, so a test's stored values reach them without being passed
 * on. Expected numbers follow from the stored values by hand.
 */
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/modifiers/crafting_context.h"
#include "model/economy/modifiers/research_context.h"
#include "model/economy/troops/troops.h"
#include "model/kingdom/marches/units_context.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/gathering_context.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Modifiers = EconomyTest;

const std::type_index BUILDINGS = typeid(BuildingsModifiersData);

// The flat values are summed first, and the operation of the last flat id is applied to the sum:
// PLUS 10 then MINUS 5 gives 100 - 15 = 85, the reverse order 100 + 15 = 115. Percentages then
// work on that result wherever they stand in the list, so WINE before PLUS gives (100 + 10) * 2 =
// 220.
TEST_F(Modifiers, FlatValuesApplyBeforePercentagesEachWithItsLastOperation) {
    Game().modifiers->UpdateModifiers({{"PLUS", 10}, {"MINUS", 5}, {"DIVIDE", 2}, {"LESS", 0.25}, {"WINE", 1}}, true);
    const struct {
        ModifierIds ids;
        const char* stat;
        double expected;
    } cases[] = {
        {{"WINE", "PLUS"}, "", 220}, {{"PLUS", "MINUS"}, "", 85}, {{"MINUS", "PLUS"}, "", 115},
        {{"DIVIDE"}, "", 200},       {{"LESS"}, "", 75},          {{"PLUS", "SLOTS"}, "", 110},
        {{"WINE"}, "first", 150},    {{"WINE"}, "second", 175},   {{"WINE"}, "custom", 325},
        {{}, "custom", 101},
    };
    for (const auto& [ids, stat, expected] : cases) {
        EXPECT_DOUBLE_EQ(Game().modifiers->GetValue(BUILDINGS, ids, 100, stat), expected) << expected;
    }
    // Values handed in replace the stored ones, in the order of the ids: PLUS counts as 1 and not
    // as its stored 10.
    EXPECT_EQ(Game().modifiers->GetValue(BUILDINGS, {"PLUS", "SLOTS"}, 100, "", std::array{1.0, 2.0}), 101);
    // A percentage is relative to the base, so a base of 0 is answered with 0 instead of a
    // division by zero.
    EXPECT_EQ(Game().modifiers->GetPercentage(BUILDINGS, {"PLUS"}, 0, ""), 0);
}

// False adds to the stored value and true overwrites it: 1, then 2 in its place, then 2 + 3 = 5.
// Had the second call added, the end would be 6. The unknown id leaves a warning and does not keep
// PLUS behind it from being applied.
TEST_F(Modifiers, AnUpdateReplacesOrAddsAndSkipsUnknownIds) {
    Game().modifiers->UpdateModifiers({{"PLUS", 1}}, false);
    Game().modifiers->UpdateModifiers({{"PLUS", 2}}, true);
    Game().modifiers->UpdateModifiers({{"NO_SUCH", 1}, {"PLUS", 3}}, false);
    EXPECT_EQ(Game().modifiers->GetModfiersValues().at(BUILDINGS), (ModifierValues{{"PLUS", 5}}));
    EXPECT_THAT(test::Logged(base::LogType::Warning), Contains(HasSubstr("NO_SUCH")));
}

TEST_F(Modifiers, ABuildingContextFollowsTheSituationTheBuildingAndTheStat) {
    Game().modifiers->UpdateModifiers({{"WINE", 0.5}, {"GUILD_WINE", 1}, {"HERO_WINE", 2}, {"LESS", 0.25}}, true);
    const base::Ref<BuildingData> farm = Design().buildingData->GetBuildingData(BuildingId::BLDFARM);
    const auto context = base::Make<BuildingContext>(true, true);
    const auto rate = [&](HeroContext hero, bool inAlliance) {
        context->SetSpecificStatus(hero, inAlliance);
        context->SetBuilding(farm, farm->GetLevel(1));
        // A level 1 farm makes 3600 an hour, so the division leaves the bare factor.
        return context->GetFinalValue("PRODUCTIONPERHOUR") / 3600;
    };
    // HERO_WINE needs the LOC flag and GUILD_WINE the alliance, while WINE counts in all three: 1
    // + 0.5 + 2, then 1 + 0.5, then 1 + 0.5 + 1.
    EXPECT_EQ(rate(HeroContext::GLO | HeroContext::LOC, false), 3.5);
    EXPECT_EQ(rate(HeroContext::GLO, false), 1.5);
    EXPECT_EQ(rate(HeroContext::GLO, true), 2.5);

    // The predicate shuts out GUILD_WINE although the context is still set to an alliance, so 3600
    // * 1.5 = 5400 remains.
    context->ApplyCustomFilterLevel([](const std::string& id) { return id == "WINE"; }, "PRODUCTIONPERHOUR");
    EXPECT_EQ(context->FinalAndPercenToString("PRODUCTIONPERHOUR"), "5400-50%");

    EXPECT_EQ(context->GetFinalValue(BuildingContext::build_time), 100);
    // LESS applies once the same farm is set as a generic building: 100 * (1 - 0.25) = 75.
    context->SetGenericBuilding(farm, farm->GetLevel(1));
    EXPECT_EQ(context->GetFinalValue(BuildingContext::build_time), 75);
}

TEST_F(Modifiers, AContextAnnouncesOnlyModifiersOfItsSituationUntilItEnds) {
    int announcements = 0;
    const auto context = base::Make<BuildingContext>(true, true);
    context->contextModifiedEvent.Add([&] { ++announcements; });
    context->SetGeneralStatus();
    // Three ids arrive in one update, and the count must rise by one, not three.
    Game().modifiers->UpdateModifiers({{"WINE", 1}, {"GUILD_WINE", 1}, {"ATTACK", 1}}, true);
    EXPECT_EQ(announcements, 1);
    // An ended context must no longer hear the manager, or the next update would raise the count
    // to 2.
    context->Destroy();
    Game().modifiers->UpdateModifiers({{"WINE", 2}}, true);
    EXPECT_EQ(announcements, 1);
}

TEST_F(Modifiers, AUnitsContextFollowsTheMarchItsTargetAndTheUnit) {
    const auto enemy = base::Make<UserData>("enemy");
    const base::Ref<TileData> port = base::Make<VillageData>(1, enemy);
    const auto gold = base::Make<GatherData>();
    gold->resource = "hard_currency";
    const auto context = base::Make<UnitsContext>(false, false);
    const auto counted = [&](const char* unit) {
        context->SetUnit(Troops::Unit(unit));
        context->SetProperty(UnitsContext::attack);
        return context->GetFilteredValues();
    };
    const HeroContext withHero = HeroContext::GLO | HeroContext::LOC;

    context->SetMarchingContext(MarchType::ATTACK, port, true, withHero, false);
    // TIER_3 comes from the unit, so it goes when SPEAR replaces RAM; the ids that stem from the
    // march and its target stay.
    EXPECT_THAT(counted("RAM"), ElementsAre("ATTACK", "TIER_3", "AT_ENEMY", "ASSAULT"));
    EXPECT_THAT(counted("SPEAR"), ElementsAre("ATTACK", "AT_ENEMY", "ASSAULT"));
    context->SetMarchingContext(MarchType::RALLY_ATTACK, port, false, withHero, false);
    EXPECT_THAT(counted("SPEAR"), ElementsAre("ATTACK", "RALLY", "AT_ENEMY", "HERO_ALONE"));
    context->SetMarchingContext(MarchType::GATHER_OUTWARD, gold, true, withHero, false);
    EXPECT_THAT(counted("SPEAR"), ElementsAre("ATTACK", "AT_GOLD"));
    // The owner is the sole difference from the march before, so it is the occupied spot that
    // brings in ASSAULT.
    gold->OwnerUser = enemy;
    context->SetMarchingContext(MarchType::GATHER_OUTWARD, gold, true, withHero, false);
    EXPECT_THAT(counted("SPEAR"), ElementsAre("ATTACK", "AT_GOLD", "ASSAULT"));
    context->SetStaticContext(gold, withHero, false);
    EXPECT_THAT(counted("SPEAR"), ElementsAre("ATTACK", "AT_GOLD", "DEFEND"));
}

TEST_F(Modifiers, ResearchCraftingAndGatheringFollowTheirTreeSlotAndSpot) {
    Game().modifiers->UpdateModifiers({{"COMBAT_STUDY", 0.5}, {"HELMET_CRAFT", 0.25}, {"LAIR_LUCK", 7}}, true);

    const auto research = base::Make<ResearchContext>(false, false);
    const base::Ref<ResearchLevel> level = Design().researchData->GetResearchLevel("RSCH_SCOUTING", 1);
    // The level is the same for both trees, so the drop from 100 to 50 comes from the tree alone.
    research->SetGeneralStatus("treeCombat", level);
    EXPECT_EQ(research->GetFinalValue(ResearchContext::research_time), 50);
    research->SetGeneralStatus("treeHero", level);
    EXPECT_EQ(research->GetFinalValue(ResearchContext::research_time), 100);

    const auto crafting = base::Make<CraftingContext>(false, false);
    crafting->SetGeneralStatus(Design().heroItemsData->heroItems.at("HELM"));
    EXPECT_EQ(crafting->GetFinalValue(CraftingContext::construction_time), 75);

    const auto gathering = base::Make<GatheringContext>(false, false);
    const auto spot = base::Make<GatherData>();
    gathering->SetGeneralStatus(spot);
    EXPECT_EQ(gathering->GetFinalValue(GatheringContext::GATHER_LUCK), 0);
    // Luck starts from 0, where a percentage would change nothing, so LAIR_LUCK has to count as a
    // flat 7.
    spot->lairID = "lair";
    gathering->SetGeneralStatus(spot);
    EXPECT_EQ(gathering->GetFinalValue(GatheringContext::GATHER_LUCK), 7);
}

}  // namespace
}  // namespace tidecrown
