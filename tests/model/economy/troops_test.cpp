/*
 * Keeps count of the player's units at home, in hospital and on marches while timers, battle
 * reports and city battles move them about. The Army fixture loads one server record and then
 * writes down what the troops manager reports for tracking, so tests check both the counts and the
 * reported actions. Marches adds two tiles, the player's port and an enemy's, between which Sail
 * sends an army out or back. Marches register with the users at both ends and take up slots.
 */
#include "model/economy/troops/troops.h"

#include "model/city/city_raiders.h"
#include "model/economy/research/research_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/map/grid_element.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/kingdom/marches/units_context.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/tracking/tracking_types.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

class Army : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        troops = Game().troops;
        troops->UpdateTroops(TroopsResponse{.alive = {{"SPEAR", 10}, {"PIT", 5}, {"WITHDRAWN", 99}},
                                            .injured = {{"SPEAR", 6}},
                                            .marching = {{"army", {.troops = {{{"RAM", 4}}}}}}});
        troops->GameDataLoaded();
        // Attached after the first record is loaded, so the list starts empty and holds what the
        // test itself causes.
        troops->onTroopsTrackEvent.Add(
            [this](const TroopTable& table, ActionType action, const std::string& timerId, const std::string& armyId) {
                tracked.push_back(
                    fmt::format("{} {} [{}|{}]", base::EnumName(action), CountTroops(table), timerId, armyId));
            });
    }

    base::Ref<TroopsManager> troops;
    std::vector<std::string> tracked;
};

// Power is the base plus 20 for the spears, 5 for the pits and 40 for the rams at sea; the injured
// and the withdrawn units add none. Upkeep is 22 an hour, halved for 1800 seconds. The withdrawn
// unit is still listed among the ids in use.
TEST_F(Army, OnlyKnownUnitsAtHomeAndAtSeaEatAndAddPower) {
    troops->SetBasePower(1000);
    EXPECT_EQ(Troops::Power(), 1000 + 20 + 5 + 40);
    EXPECT_EQ(Troops::UnitsInBarracks(), 10);
    EXPECT_EQ(Troops::AllInBarracks(), 15);
    EXPECT_EQ(troops->Upkeep(1800).at("Resource3"), (10 + 12) / 2);
    EXPECT_THAT(troops->GetUsedDesignDatIds({}), ElementsAre("SPEAR", "PIT", "WITHDRAWN", "RAM"));
}

TEST_F(Army, TrainingAndHealingEndWithTheirTimers) {
    StartTimer("train", "troops_train:task", 5, R"({"troop_data": {"RAM": 2}})");
    StartTimer("heal", "troops_heal:task", 9, R"({"troops_to_heal": {"SPEAR": 4}})");
    // Units being healed leave the bed table at once, 6 - 4 = 2, but count as in hospital until
    // their timer ends.
    EXPECT_EQ(Troops::HospitalBedDict(), (TroopTable{{"SPEAR", 2}}));
    EXPECT_EQ(Troops::InHospital(), 6);
    Tick(9);
    EXPECT_EQ(Troops::InHospital(), 2);
    // 10 spears, 2 trained rams and 4 healed spears.
    EXPECT_EQ(Troops::UnitsInBarracks(), 16);
    EXPECT_THAT(tracked, ElementsAre("Trained 2 [train|]", "Healed 4 [heal|]"));
}

// Of 3 lost, 1 is wounded, so 2 are reported killed. With the flag true the army keeps its 4 rams;
// with false it loses 3. An unknown army changes nothing, not even the spears at home.
TEST_F(Army, AReportTakesTheLossesFromWhoeverDefended) {
    troops->UpdateFromReport("army", true, TroopTable{{"RAM", 3}}, TroopTable{{"RAM", 1}});
    EXPECT_EQ(Troops::MarchArmyNumber("army"), 4);
    EXPECT_THAT(tracked, ElementsAre("Wounded 1 [|army]", "Killed 2 [|army]"));

    troops->UpdateFromReport("army", false, TroopTable{{"RAM", 3}}, std::nullopt);
    troops->UpdateFromReport("unknown", false, TroopTable{{"SPEAR", 3}}, std::nullopt);
    // Without an army id the losses fall on the units at home, 10 - 7 = 3, and the 4 wounded join
    // the 6 in hospital.
    troops->UpdateFromReport(TroopTable{{"SPEAR", 7}}, TroopTable{{"SPEAR", 4}});
    EXPECT_EQ(Troops::MarchArmyNumber("army"), 1);
    EXPECT_EQ(Troops::InBarracks("SPEAR"), 3);
    EXPECT_EQ(Troops::InHospital(), 10);
}

TEST_F(Army, TroopsLentToACityBattleAreNotCountedTwice) {
    const NPCCityAttackRequestData attack{.troops = {{"SPEAR", 4}}};
    Game().cityRaiders->OnCityNpcBattleStart.Raise(attack, {});
    // The server's 12 still include the 4 lent to the battle, so 8 remain at home until the battle
    // ends.
    troops->UpdateTroops(TroopsResponse{.alive = {{"SPEAR", 12}}});
    EXPECT_EQ(Troops::InBarracks("SPEAR"), 8);
    Game().cityRaiders->OnCityNpcBattleEnd.Raise(attack, {});
    EXPECT_EQ(Troops::InBarracks("SPEAR"), 12);
}

// Level 1 holds 100 and level 2 holds 150, while a hospital at level 0 adds no beds.
TEST_F(Army, HospitalsAddUpUntilTheyAreDemolished) {
    Build(1, BuildingId::BLDHOSPITAL, 1);
    Build(2, BuildingId::BLDHOSPITAL, 2);
    Build(3, BuildingId::BLDHOSPITAL, 0);
    EXPECT_EQ(Troops::MaxInHospital(), 250);
    Demolish(2);
    EXPECT_EQ(Troops::MaxInHospital(), 100);
}

TEST_F(Army, TheSlowestUnitSetsThePaceAndResearchUnlocksIt) {
    const auto context = base::Make<UnitsContext>(false, false);
    context->SetGeneralStatus();
    // The way of 3 by 4 tiles is 5 long in a straight line, so 150 comes to 30 for each unit of
    // distance. The withdrawn unit does not upset the result.
    EXPECT_EQ(MarchPlanning::GetMarchingTime({{"RAM", 1}, {"SPEAR", 9}, {"WITHDRAWN", 1}}, {1, 1}, {4, 5}, *context),
              150);

    for (const int level : {1, 2}) {
        Game().research->OnCompleteResearch("RSCH_SCOUTING", level, true, {});
        EXPECT_EQ(Troops::IsUnlocked(*Troops::Unit("RAM")), level == 2);
    }
}

/// The player's port and an enemy's.
class Marches : public Army {
protected:
    void SetUp() override {
        Army::SetUp();
        player = Game().user->userData;
        home->SetTileData(player->village);
        abroad->SetTileData(base::Make<VillageData>(2, enemy));
    }

    // The march belongs to the player either way; returning swaps the two ends and leaves the
    // owner.
    base::Ref<MarchData> Sail(const std::string& id, bool returning, const MarchBaseData& kwargs = {}) {
        const auto march = base::Make<MarchData>(kwargs, id, returning, MarchType::ATTACK);
        march->SetSourceAndDestianation(player, returning ? abroad : home, returning ? home : abroad);
        return march;
    }

    base::Ref<UserData> player;
    base::Ref<UserData> enemy = base::Make<UserData>("enemy");
    base::Ref<GridElement> home = base::Make<GridElement>(TileType::SEA);
    base::Ref<GridElement> abroad = base::Make<GridElement>(TileType::SEA);
};

TEST_F(Marches, OnlyTheWayOutIsIncomingAndItEndsEvenIfTheTargetHasLeft) {
    const base::Ref<MarchData> out = Sail("out", false);
    const base::Ref<MarchData> back = Sail("back", true);
    EXPECT_THAT(enemy->incomingMarches.Keys(), ElementsAre("out"));
    EXPECT_TRUE(player->incomingMarches.empty());
    EXPECT_EQ(back->sourceUser(), enemy);
    EXPECT_EQ(back->destinationUser(), player);
    EXPECT_EQ(back->ownerVillage(), player->village);

    // The target leaves before the march ends, so the march cannot rely on the tile to find the
    // user whose incoming list it has to leave.
    abroad->SetTileData(nullptr);
    out->UnInit();
    EXPECT_TRUE(enemy->incomingMarches.empty());
    EXPECT_THAT(player->marches.Keys(), ElementsAre("back"));
}

// The town hall gives two slots at level 1, so the second march uses up the last one, and SLOTS
// opens a third. An army's size is looked up by its id, and a rally that is not known counts 0
// units.
TEST_F(Marches, EachTakesOneOfTheTownHallsSlots) {
    Build(0, BuildingId::BLDTOWNHALL, 1);
    EXPECT_EQ(Sail("own army", false, {.army_id = "army"})->GetTroopsNumber(), 4);
    EXPECT_TRUE(MarchPlanning::IsMarchAvailable());
    EXPECT_EQ(Sail("unknown rally", false, {.rally_id = "rally"})->GetTroopsNumber(), 0);
    EXPECT_FALSE(MarchPlanning::IsMarchAvailable());
    Game().modifiers->UpdateModifiers({{"SLOTS", 1}}, true);
    EXPECT_TRUE(MarchPlanning::IsMarchAvailable());
}

}  // namespace
}  // namespace tidecrown
