#include <fmt/format.h>

#include "economy/troops/troops.h"
#include "economy/troops/troops_manager.h"
#include "journeys/kingdom_journey.h"
#include "kingdom/tiles/encamp_data.h"
#include "layouts/MapPopup.h"
#include "layouts/SendMarch.h"
#include "ui/screens/base_controller.h"

namespace tidecrown {
namespace {

constexpr int ROW = 512;

class MarchJourney : public KingdomJourney {
protected:
    /// A tile of this kind with nothing on it, at or after this one.
    static int FreeTileFrom(int tile, TileType type) {
        while (Map().GetTileType(tile) != type || Map().IsTileOcupied(tile)) {
            ++tile;
        }
        return tile;
    }

    void TapTile(int tile) {
        KingdomCamera::Instance()->GoTo(Map().mapInfo.GetWorldPosition(tile));
        player.Wait(1s);
        player.TapWorld(Map().mapInfo.GetWorldPosition(tile));
        player.Settle();
    }

    static bool PopupOpen(std::string_view controller) {
        return std::ranges::any_of(UI().CurrentPopUps(), [&](const base::Ref<BaseController>& popup) {
            return popup->Type().Name() == controller;
        });
    }

    /// Chooses the troops with the quick select button and sails.
    void QuickSelectAndSail() {
        player.WaitForScreen(PaxUINames::SEND_MARCH);
        player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
        player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
        player.Settle();
    }
};

TEST_F(MarchJourney, TheOpenSeaOffersAnchoringAndLandOnlyItsInformation) {
    const int home = Game().user->tileIndex();
    TapTile(FreeTileFrom(home + 4 * ROW, TileType::LAND));
    ASSERT_TRUE(PopupOpen("EmptyTilePopupController"));
    EXPECT_TRUE(player.Sees("LAND"));
    EXPECT_FALSE(player.Sees("Anchor"));
    player.Tap(CNST_MapPopup::PATH_EMPTY_TILE);
    EXPECT_TRUE(player.Sees("neither teleport your city"));
    UI().Close();

    const int sea = FreeTileFrom(home + 3 * ROW, TileType::SEA);
    TapTile(sea);
    ASSERT_TRUE(PopupOpen("EmptyTilePopupController"));
    EXPECT_TRUE(player.Sees("Teleport"));
    const int before = Troops::UnitsInBarracks();
    player.TapText("Anchor");
    EXPECT_FALSE(PopupOpen("EmptyTilePopupController"));
    QuickSelectAndSail();
    ASSERT_TRUE(Me().HasAnyMarches());
    EXPECT_LT(Troops::UnitsInBarracks(), before);
    const test::LoggedRequest sent = sandbox.Requests("/marches/encamping").back();
    for (const auto& [code, count] : base::json::FromValue<TroopTable>(sent.body.At("troops"))) {
        EXPECT_GT(count, 0) << code;
    }
    SailUntil([] { return Me().HasEncampments(); });
    EXPECT_TRUE(Me().encampments.contains(sea));
}

}  // namespace
}  // namespace tidecrown
