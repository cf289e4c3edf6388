#include <fmt/format.h>

#include "city/buildings/buildings_manager.h"
#include "content/registry/fonts.h"
#include "core/game_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"
#include "designdata/tables/consumable_items_data.h"
#include "economy/items/consumable_manager.h"
#include "economy/resources/rss.h"
#include "engine/canvas/text.h"
#include "layouts/AddResourcesPanel.h"
#include "layouts/BoostListPanel.h"
#include "layouts/BoostPanel.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/HUD.h"
#include "layouts/PrimaryShop.h"
#include "layouts/ShopPanel.h"
#include "layouts/UpgradePanel.h"
#include "platform/services/billing.h"
#include "platform/services/stand_in_file.h"
#include "screens/heroes/items/consumable_component.h"
#include "screens/shop/shop_panel_controller.h"
#include "store/iap_manager.h"
#include "store/online_services_manager.h"
#include "support/player.h"
#include "ui/components/base_component.h"
#include "ui/hud/task_component.h"
#include "ui/screens/base_controller.h"
#include "ui/screens/pax_ui_manager.h"
#include "ui/widgets.h"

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

    /// The row of the panel's list that shows this item.
    template <class Row = ConsumableComponent>
    static base::Ref<Row> RowOf(std::string_view list, std::string_view code) {
        for (const ComponentRef& row : UI().CurrentController()->Find(list)->GetChildren()) {
            const auto item = row->IsVisible() && row->HasParameter(BaseController::PARAMETER_NAME_OBJECT_1)
                                  ? row->GetCustomParameter<ItemData>(BaseController::PARAMETER_NAME_OBJECT_1)
                                  : nullptr;
            if (item && item->code == code) {
                return row.As<Row>();
            }
        }
        throw std::runtime_error("No row shows " + std::string(code));
    }

    /// The row that the list has named after its item.
    static base::Ref<ConsumableComponent> NamedRow(std::string_view list, std::string_view code) {
        return UI().CurrentController()->Find(list)->GetNode().Find(code)->Get<ConsumableComponent>();
    }

    void PressUse(const base::Ref<ConsumableComponent>& row) {
        player.TapNode(&row->GetChild(ConsumableComponent::USE_BUTTON)->GetNode());
    }

    static double PriceOf(std::string_view code) {
        return Design().consumableItemData->GetItemDataByID(code)->GetCost();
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

TEST_F(ShopJourney, ABoostIsBoughtAndUsedAndASecondOfItsKindAsksFirst) {
    constexpr const char* EIGHT_HOURS = "ITM_BOOST_ATK_8H";
    constexpr const char* ONE_DAY = "ITM_BOOST_ATK_1D";
    const auto runs = [](std::string_view code) {
        const ComponentRef bar = RowOf(CNST_BoostPanel::PATH_MENU_LIST, code)->GetChild("ProgressBarContainer");
        return bar->IsVisible() && bar.As<TaskComponent>()->State();
    };
    const double gold = RSS::CurHC();
    player.Tap(CNST_HUD::PATH_MENU_ICON4);
    player.WaitForScreen(PaxUINames::BOOST_LIST_PANEL);
    EXPECT_FALSE(player.Sees("Sea Mist")) << "no row for a protection against scouts";
    player.Screenshot("boost_list");
    player.TapText("Attack Boost");
    player.WaitForScreen(PaxUINames::BOOST_PANEL);

    PressUse(RowOf(CNST_BoostPanel::PATH_MENU_LIST, EIGHT_HOURS));
    player.WaitForScreen(PaxUINames::CONFIRMATION_POPUP);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.WaitUntil([&] { return runs(EIGHT_HOURS); }, "the boost to run");
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold - PriceOf(EIGHT_HOURS));
    EXPECT_FALSE(runs(ONE_DAY));
    EXPECT_EQ(Game().consumables->GetConsumableAmount(EIGHT_HOURS), 0);
    player.Screenshot("boost_panel");

    PressUse(RowOf(CNST_BoostPanel::PATH_MENU_LIST, ONE_DAY));
    player.WaitForText("already active");
    player.TapText("Yes");
    player.WaitForScreen(PaxUINames::CONFIRMATION_POPUP);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.WaitUntil([&] { return runs(ONE_DAY); }, "the longer boost to run");
    EXPECT_FALSE(runs(EIGHT_HOURS));
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold - PriceOf(EIGHT_HOURS) - PriceOf(ONE_DAY));

    player.Tap("Root/top_bar/ButtonBack");
    player.WaitForScreen(PaxUINames::BOOST_LIST_PANEL);
    for (const ComponentRef& row : UI().CurrentController()->Find(CNST_BoostListPanel::PATH_MENU_LIST)->GetChildren()) {
        const bool isAttack = row->IsVisible() && row->GetCustomParameter<std::string>("string1") == "BOOST_ATK";
        if (isAttack) {
            EXPECT_TRUE(row->GetChild<TaskComponent>("ProgressBarContainer")->State());
        }
    }
}

TEST_F(ShopJourney, TheItemShopListsWhatIsOwnedAndSendsAPlayerWithoutAllianceBackToTheStore) {
    using Layout = CNST_ShopPanel;
    const auto codes = [] {
        std::vector<std::string> shown;
        for (const ComponentRef& row : UI().CurrentController()->Find(Layout::PATH_CELL_LIST)->GetChildren()) {
            if (row->IsVisible()) {
                shown.push_back(row.As<ConsumableComponent>()->GetItemData()->code);
            }
        }
        return shown;
    };
    UI().ShowPanel(PaxUINames::SHOP_PANEL,
                   ControllerParameters::Empty()->AddBoolParameter(ShopPanelController::BACKPACK, true));
    player.WaitForScreen(PaxUINames::SHOP_PANEL);
    EXPECT_THAT(codes(),
                testing::UnorderedElementsAre("ITM_MARBLE_1K", "ITM_IRON_1K", "ITM_WINE_1K", "ITM_FESTIVAL_WINE"));

    player.Tap(Layout::PATH_TREASURES_TAB);
    EXPECT_THAT(codes(), testing::ElementsAre("ITM_CHEST_SUPPLIES"));

    player.Tap(Layout::PATH_ALLIANCE_TAB);
    player.WaitForText("need to be in an alliance");
    player.TapText("Cancel");
    EXPECT_TRUE(player.Find(Layout::PATH_HARD_CURRENCY));
    EXPECT_THAT(codes(), testing::Contains("ITM_CHEST_HEROES")) << "the store's treasures";
}

TEST_F(ShopJourney, APriceTooHighForTheStockLeadsToItsPacksAndIsPaidAfterThree) {
    const base::Ref<BuildingInfo> townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
    const double cost = Design()
                            .buildingData->GetBuildingLevel(BuildingId::BLDTOWNHALL, townHall->level + 1)
                            ->resource_requirements.at(RSS::RESOURCE1);
    constexpr double MARBLE = 100;
    ASSERT_TRUE(cost > MARBLE && cost <= MARBLE + 3000) << "three packs of a thousand cover it";
    sandbox.EditPlayer(fmt::format(R"({{"resources": {{"Resource1": {}}}, "items": {{"ITM_MARBLE_1K": 3}}}})", MARBLE));
    player.Relaunch();
    const auto upgrade = [] {
        UI().ShowPanel(PaxUINames::UPGRADE_PANEL,
                       ControllerParameters::Empty()->AddParameter(
                           "BuildingData", Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL)));
    };
    const auto isShort = [] {
        const auto amount = UI().CurrentController()->Find(CNST_UpgradePanel::PATH_RESOURCE1)->GetChild("Amount");
        return amount->FindComponent<engine::Text>()->GetColor() ==
               Fonts::PaxResources_Disabled->ColorConfiguration()->Color();
    };
    upgrade();
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    EXPECT_TRUE(isShort());

    player.Tap(CNST_UpgradePanel::PATH_RESOURCE1);
    player.WaitForScreen(PaxUINames::ADD_RESOURCES_PANEL);
    player.Screenshot("add_resources");
    const auto pack = NamedRow(CNST_AddResourcesPanel::PATH_CELL_LIST, "ITM_MARBLE_1K");
    const auto slider = pack->GetChild<SliderComponent>(ConsumableComponent::SLIDER);
    ASSERT_TRUE(slider->IsVisible());
    EXPECT_EQ(slider->GetMaxValue(), 3);
    const double marble = RSS::Cur(RSS::RESOURCE1);
    slider->SetValue(3);
    PressUse(pack);
    player.WaitUntil([] { return Game().consumables->GetConsumableAmount("ITM_MARBLE_1K") == 0; }, "the packs");
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), marble + 3000, 50);

    player.Tap("Root/top_bar/ButtonBack");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    EXPECT_FALSE(isShort());
}

}  // namespace
}  // namespace tidecrown
