#include "core/game_manager.h"
#include "economy/resources/rss.h"
#include "layouts/HUD.h"
#include "layouts/PrimaryShop.h"
#include "platform/services/billing.h"
#include "platform/services/stand_in_file.h"
#include "store/iap_manager.h"
#include "store/online_services_manager.h"
#include "support/player.h"
#include "ui/components/base_component.h"
#include "ui/screens/base_controller.h"
#include "ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::SizeIs;

constexpr double SETTLER_GOLD = 300;

/// The shops: packs for money, items for gold and loyalty, and what the player does with them.
class ShopJourney : public testing::Test {
protected:
    ShopJourney() {
        player.WaitUntil([] { return Game().onlineServices->iapManager->productsState == IAPProductsState::Updated; },
                         "the store's products");
    }

    [[nodiscard]] static bool SeesBottomBar() {
        return UI().HUDController()->Find(CNST_HUD::PATH_BOTTOM_BAR)->IsVisible();
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ShopJourney, APackBoughtInTheShopIsFinishedWhenItsPopupGoesWithTheBackKey) {
    const double gold = RSS::CurHC();
    player.TapText("Shop");
    player.WaitForScreen(PaxUINames::PRIMARY_SHOP);
    EXPECT_FALSE(SeesBottomBar());
    player.Screenshot("primary_shop");
    for (int step = 0; step < 3; ++step) {
        player.Tap(CNST_PrimaryShop::PATH_RIGHT_ARROW);
    }
    EXPECT_TRUE(player.Sees("Settler's Purse"));
    EXPECT_FALSE(player.Find(CNST_PrimaryShop::PATH_RIGHT_ARROW)) << "the last pack";

    for (int purchase = 1; purchase <= 2; ++purchase) {
        SCOPED_TRACE(purchase);
        player.Tap(CNST_PrimaryShop::PATH_BUY_BUTTON);
        player.WaitForScreen(PaxUINames::PURCHASE_POPUP);
        EXPECT_TRUE(player.Sees("Purchase complete"));
        player.Screenshot("purchase_popup");
        EXPECT_DOUBLE_EQ(RSS::CurHC(), gold + purchase * SETTLER_GOLD);
        player.PressBack();
        EXPECT_FALSE(player.IsOpen(PaxUINames::PURCHASE_POPUP));
        const auto billing = platform::BillingAnswers::Read();
        EXPECT_THAT(billing.purchases, SizeIs(0)) << "finished, so the pack can be bought again";
        EXPECT_THAT(billing.consumed, SizeIs(purchase));
    }
    player.Wait(2s);
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold + 2 * SETTLER_GOLD);

    player.PressBack();
    EXPECT_FALSE(player.IsOpen(PaxUINames::PRIMARY_SHOP));
    EXPECT_TRUE(SeesBottomBar());
}

}  // namespace
}  // namespace tidecrown
