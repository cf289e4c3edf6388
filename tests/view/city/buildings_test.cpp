/*
 * Checks the city's buildings from the login records through jobs, upgrades and demolitions to the
 * figures and panels shown for them. The fixture loads texts and design data, creates the managers
 * and writes each building update down as a string, so a test can compare the whole sequence of
 * announcements. Jobs reach the buildings through the timers manager, while instant changes are
 * called on the buildings manager directly. The panel test stands outside the fixture and sets up
 * the one manager it needs.
 */
#include "view/city/scene/buildings.h"

#include <gmock/gmock.h>

#include "model/city/buildings_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/player_records.h"
#include "model/social/alliance/alliance_manager.h"
#include "support/design_data.h"
#include "support/test_support.h"
#include "view/city/scene/building_panels.h"
#include "view/screens/city/buildings/building_global_attribute_helper.h"

namespace tidecrown {
namespace {

using enum BuildingId;
using testing::ElementsAre;
using testing::IsEmpty;

class CityBuildings : public testing::Test {
protected:
    void SetUp() override {
        test::LoadTexts();
        test::LoadDesignData();
        Game().CreateManagers();
        buildings = Game().buildings;
        // The level is read at the moment of the announcement, so each string keeps the level of
        // that time even if the building changes afterwards.
        buildings->SubscribeToBuildingUpdates([this](const auto& building, BuildAction action, BuildEvent event) {
            updates.push_back(fmt::format("{} {} {}", base::EnumName(action), base::EnumName(event), building->level));
        });
    }
    // Every job carries the id "job", which the tests hand to CompleteTimer and CancelTimer. A
    // level of 0 makes the job a construction, a higher one an upgrade.
    static void StartJob(std::string_view code, int slot, int level) {
        auto timer = base::json::Decode<TimerData>(R"({"_id": "job", "name": "building_upgrade:task", "eta": 4e9})");
        // The arguments are JSON text inside the timer, so the doubled braces are needed to get
        // literal ones past fmt.
        timer.kwargs = fmt::format(R"({{"building_code": "{}", "slot_id": {}, "level": {}}})", code, slot, level);
        Game().timers->CreateTimer(timer);
    }

    base::Ref<BuildingsManager> buildings;
    std::vector<std::string> updates;
};

TEST_F(CityBuildings, TheLoginKeepsTheFirstUsableRecordOfEachSlot) {
    // A record is slot, level, code. In slot 23 the unknown code is passed over, the farm of level
    // 2 is kept and the later mine is ignored. Slots 24, -4, 27 and 28 drop out for their code,
    // slot number or level, which leaves 23, 25 and 26.
    buildings->Init({{23, 1, "BLDSPACEPORT"},
                     {23, 2, "BLDFARM"},
                     {23, 9, "BLDMINE"},
                     {24, 1, "_occupied"},
                     {-4, 1, "BLDMINE"},
                     {25, 4, "BLDFARM"},
                     {26, 4, "BLDFARM"},
                     {27, 2147483647, "BLDFARM"},
                     {28, -1, "BLDFARM"}});
    EXPECT_THAT(buildings->availableBuildings.Keys(), ElementsAre(23, 25, 26));
    EXPECT_THAT(test::Logged(base::LogType::Warning), testing::Contains(testing::HasSubstr("BLDSPACEPORT")));
    EXPECT_THAT(test::Logged(base::LogType::Warning), testing::Contains(testing::HasSubstr("level (2147483647")));
    // The login fills the city silently; only later changes are announced.
    EXPECT_THAT(updates, testing::IsEmpty());
    EXPECT_TRUE(buildings->HasBuildingAtSlot(BLDFARM, 23));
    EXPECT_EQ(buildings->GetUniqueBuildingWithId(BLDFARM)->slot_id, 23);
    // Slots 25 and 26 tie at level 4, and the first of them is returned. The search for level 3 or
    // above below passes over slot 23, whose farm has level 2.
    EXPECT_EQ(buildings->GetBuildingMaxLevelOfId(BLDFARM)->slot_id, 25);
    EXPECT_EQ(buildings->GetBuildingsPower(), 285);
    EXPECT_EQ(buildings->GetBuildingWithLevelOrAbove("BLDFARM", 3)->slot_id, 25);
    EXPECT_FALSE(buildings->HasBuildingWithLevelOrAbove(BLDFARM, 5));
    EXPECT_EQ(buildings->GetTownHallLevel(), 0);
}

TEST_F(CityBuildings, EachChangeIsAnnouncedOnceWithItsLevel) {
    StartJob("BLDFARM", 23, 0);
    // Neither call may touch a building that is still under construction: the expected list goes
    // straight from "Construct Start 0" to "Construct End 1".
    buildings->UpgradeBuilding(buildings->GetUpgradingBuildingAt(23));
    buildings->OnInstantUpgradeBuilding(buildings->GetUpgradingBuildingAt(23));
    EXPECT_FALSE(buildings->IsBuilt(BLDFARM));
    Game().timers->CompleteTimer("job");
    StartJob("BLDFARM", 23, 1);
    // The cancellation comes twice, once from the building and once from its timer, but is
    // announced once.
    buildings->OnCancelUpgrading(23);
    Game().timers->CancelTimer("job");
    const auto farm = buildings->GetBuildingAtSlot(23);
    buildings->OnInstantUpgradeBuilding(farm);
    buildings->InstantDeconstructBuilding(farm);
    // The farm is already gone after the first demolition, so the second one adds no update. The
    // job for slot -1 below adds none either.
    buildings->InstantDeconstructBuilding(farm);
    StartJob("BLDFARM", -1, 0);
    EXPECT_THAT(updates, ElementsAre("Construct Start 0", "Construct End 1", "Upgrade Start 1", "Upgrade Cancel 1",
                                     "Upgrade Instant 2", "Deconstruct Instant 2"));
}

TEST_F(CityBuildings, AnUpgradeNeedsResourcesAndALevelToGoTo) {
    EXPECT_FALSE(Buildings::EnoughResourcesToUpgrade(BuildingInfo(BLDFARM, 23, 1)));
    for (const char* resource : RSS::RESOURCE_TYPES) {
        Game().resources->SetResource(resource, 1e9);
    }
    // With the same stock level 14 passes and level 15 does not, so the refusal comes from there
    // being no further level, not from a shortage.
    EXPECT_TRUE(Buildings::EnoughResourcesToUpgrade(BuildingInfo(BLDFARM, 23, 14)));
    EXPECT_FALSE(Buildings::EnoughResourcesToUpgrade(BuildingInfo(BLDFARM, 23, 15)));
}

TEST_F(CityBuildings, CityWideFiguresAreReadWhenAskedFor) {
    using enum BuildingGlobalAttribute;
    Game().resources->SetResource(RSS::RESOURCE2, 999);
    Game().resources->SetResource(RSS::RESOURCE3, 1000);
    Game().troops->UpdateTroops(TroopsResponse{.alive = {{"HOPLITE_T1", 1200}}, .injured = {{"HOPLITE_T1", 30}}});
    // Resources are shortened from a thousand on: 999 stays "999" and 1000 becomes "1K". Troops
    // are written out with separators, and the injured count too: 1200 + 30 gives "1,230".
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeName(RSS2_TOTAL_STOCK_CURRENT), "Iron in stock");
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(RSS2_TOTAL_STOCK_CURRENT), "999");
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(RSS3_TOTAL_STOCK_CURRENT), "1K");
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(TOTAL_TROOPS_CURRENT), "1,230");
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(ACTIVE_WAR_RALLY), "");
}

TEST_F(CityBuildings, EveryCityWideFigureHasAWrittenLabel) {
    for (const BuildingGlobalAttribute attribute : base::EnumValues<BuildingGlobalAttribute>()) {
        const std::string label = BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeName(attribute);
        SCOPED_TRACE(base::EnumName(attribute));
        // Walks every enumerator, so a newly added figure fails here if its label is just its
        // enumerator name, is empty, or ends in a colon or a space.
        EXPECT_NE(label, base::EnumName(attribute));
        EXPECT_FALSE(label.empty() || label.ends_with(':') || label.ends_with(' '));
    }
    EXPECT_EQ(BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeName(BuildingGlobalAttribute::TOTAL_TROOPS_CITY),
              "Troops in the city");
}

TEST(BuildingPanels, ABuildingOpensItsPanels) {
    EXPECT_THAT(BuildingPanels::Of(BuildingId::BLDWATCHTOWER), IsEmpty());
    EXPECT_EQ(BuildingPanels::Of(BuildingId::BLDEMBASSY).at(0).type.Name(), "ReinforcePanelController");

    // No fixture has created the managers for this test, and the panels of the ship depend on the
    // alliance. With a newly made manager the second entry is a popup about unavailable alliance
    // features.
    Game().alliance = base::Make<AllianceManager>();
    const std::vector<ControllerSettings> cargo = BuildingPanels::Of(BuildingId::BLDBLACKMARKETSHIP);
    EXPECT_EQ(cargo.at(0).uiObject, "TimedQuestPanel");
    EXPECT_TRUE(cargo.at(1).isPopup);
    EXPECT_EQ(cargo.at(1).parameters->GetString("MessageText"), "POP_UP_ALLIANCE_FEATURES_UNAVAILABLE");
}

}  // namespace
}  // namespace tidecrown
