/*
 * Sends a fleet out to open sea, registers it as waiting for its camp, and then feeds camp data to
 * the camps controller by hand. Camp data for another tile leaves the march alone; data for the
 * fleet's own tile ends the march, empties the waiting list and takes the view off the map.
 */
#include "kingdom_journey.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"

namespace tidecrown {
namespace {

// Returns the given tile when it is free sea, otherwise the next free one upward. The scan has no
// upper bound, so free sea must lie ahead of the start.
int FreeSeaNear(int tile) {
    while (Game().kingdom->MapController->GetTileType(tile) != TileType::SEA ||
           Game().kingdom->MapController->IsTileOcupied(tile)) {
        ++tile;
    }
    return tile;
}

TEST_F(KingdomJourney, AFleetThatWaitsForItsCampLeavesTheSeaWhenTheCampAppears) {
    KingdomEnchampsController& camps = *Game().kingdom->EnchampsController;
    const int sea = FreeSeaNear(Game().user->tileIndex());
    Send(sea, MarchType::ENCAMP_OUTWARD, MapElementType::ENCAMPMENT);
    ASSERT_TRUE(refusals.empty());
    ASSERT_TRUE(Me().HasAnyMarches());
    const base::Ref<MarchData> fleet = Me().marches.Values().at(0);
    const std::string timerId = fleet->timerId;
    player.WaitUntil([&] { return Game().kingdomScene->VisualObjects->TryGetMarchView(timerId) != nullptr; },
                     "the fleet's view");

    camps.RegisterUncompleteEncampOutwardMarch(fleet);
    // Starting from sea + 1 keeps this camp off the fleet's tile.
    camps.CreateEncampData(Me().UserId, FreeSeaNear(sea + 1), "elsewhere", false);
    EXPECT_TRUE(Me().marches.contains(timerId)) << "a camp on another tile";

    camps.CreateEncampData(Me().UserId, sea, fleet->armyId, false);
    EXPECT_FALSE(Me().marches.contains(timerId));
    EXPECT_TRUE(camps.marchesWaitingToComplete.empty());
    player.Settle();
    EXPECT_FALSE(Game().kingdomScene->VisualObjects->TryGetMarchView(timerId));
    EXPECT_EQ(Map().GetMapElementType(sea), MapElementType::ENCAMPMENT);
}

}  // namespace
}  // namespace tidecrown
