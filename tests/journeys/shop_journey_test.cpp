/*
 * Plays the shops from the player's side: tests tap their way through the client and compare the
 * screen with the client's own stock and, in places, with the billing file or what the sandbox
 * stored and logged. The fixture gives a test its own sandbox and player and holds it back until
 * the store's products have arrived. A test that needs a different stock edits the player in the
 * sandbox and relaunches before it opens a screen. Gold and item counts are read before an action,
 * so that the checks afterwards are differences and not fixed balances.
 */
#include <fmt/format.h>

#include "app/flow/game_flow.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "journeys/kingdom_journey.h"
#include "layouts/AddResourcesPanel.h"
#include "layouts/BoostListPanel.h"
#include "layouts/BoostPanel.h"
#include "layouts/ChanceToDropPopup.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/GetUseItemPopup.h"
#include "layouts/HUD.h"
#include "layouts/OpenChestPopup.h"
#include "layouts/PrimaryShop.h"
#include "layouts/ShopPanel.h"
#include "layouts/UpgradePanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/registry/fonts.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "platform/services/billing.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/hud/task_component.h"
#include "view/screens/shop/shop_panel_controller.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::SizeIs;

// What the shop promises for the builder's crate: its gold and the bonus on top.
constexpr double BUILDER_GOLD = 1800 + 300;

/// The shops: packs for money, items for gold and loyalty, and what the player does with them.
class ShopJourney : public testing::Test {
protected:
    // Runs before the test body, with both members already built, so no test opens a shop while
    // its products are still on their way.
    ShopJourney() {
        player.WaitUntil([] { return Game().onlineServices->iapManager->productsState == IAPProductsState::Updated; },
                         "the store's products");
    }

    /// The row of the panel's list that shows this item.
    template <class Row = ConsumableComponent>
    static base::Ref<Row> RowOf(std::string_view list, std::string_view code) {
        // Searches the current controller, so the panel that owns the list must be open. Hidden
        // rows and rows without an item parameter count as no match, which keeps the parameter
        // from being read where it was not set.
        for (const ComponentRef& row : UI().CurrentController()->Find(list)->GetChildren()) {
            const auto item = row->IsVisible() && row->HasParameter(BaseController::PARAMETER_NAME_OBJECT_1)
                                  ? row->GetCustomParameter<ItemData>(BaseController::PARAMETER_NAME_OBJECT_1)
                                  : nullptr;
            if (item && item->code == code) {
                return row.As<Row>();
            }
        }
        // Throwing names the missing item in the failure and spares the callers a null check, as
        // they use the row at once.
        throw std::runtime_error("No row shows " + std::string(code));
    }

    /// The row that the list has named after its item.
    static base::Ref<ConsumableComponent> NamedRow(std::string_view list, std::string_view code) {
        // Goes by the node's name alone: neither the visibility nor the item parameter is looked
        // at, unlike in RowOf.
        return UI().CurrentController()->Find(list)->GetNode().Find(code)->Get<ConsumableComponent>();
    }

    // The button is looked up beneath the given row and tapped by its node, because its name alone
    // would not tell one row's button from another's.
    void PressUse(const base::Ref<ConsumableComponent>& row) {
        player.TapNode(&row->GetChild(ConsumableComponent::USE_BUTTON)->GetNode());
    }

    // Taken from the design data, so the expected balances follow a change of price without an
    // edit here. The code must exist in the table.
    static double PriceOf(std::string_view code) {
        return Design().consumableItemData->GetItemDataByID(code)->GetCost();
    }

    // Asks the HUD's own controller and not the current one, so it can also answer while a shop is
    // the current screen.
    [[nodiscard]] static bool SeesBottomBar() {
        return UI().HUDController()->Find(CNST_HUD::PATH_BOTTOM_BAR)->IsVisible();
    }

    // Must stay declared before the player, who is built with it. Destruction runs the other way
    // round, so the player goes while the sandbox still exists.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ShopJourney, APackBoughtInTheShopIsFinishedWhenItsPopupGoesWithTheBackKey) {
    // The base for the later sums: one crate must bring it to gold + 2,100 and two to gold +
    // 4,200.
    const double gold = RSS::CurHC();
    player.TapText("Shop");
    player.WaitForScreen(PaxUINames::PRIMARY_SHOP);
    EXPECT_FALSE(SeesBottomBar());
    player.Screenshot("primary_shop");
    EXPECT_FALSE(player.Find(CNST_PrimaryShop::PATH_LEFT_ARROW)) << "the first pack";
    // The packs in the sandbox's order, with the speed-ups that each holds, all of them counted.
    const struct {
        const char* name;
        const char* speedUps;
        bool hasBadge;
        const char* gold;
        const char* bonus;
    } packs[] = {{"Treasure of Olympus", "Speed-ups: 1 day", true, "9,000 Gold", "+3,000 bonus gold"},
                 {"Admiral's Coffer", "", false, "4,000 Gold", "+1,000 bonus gold"},
                 {"Builder's Crate", "Speed-ups: 5 hours", true, "1,800 Gold", "+300 bonus gold"},
                 {"Settler's Purse", "Speed-ups: 45 minutes", false, "300 Gold", ""}};
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.name);
        // Compares pointers, not texts. They are equal for the first pack alone, which the shop
        // already shows, so the four packs take three taps on the arrow.
        if (pack.name != packs[0].name) {
            player.Tap(CNST_PrimaryShop::PATH_RIGHT_ARROW);
        }
        EXPECT_EQ(player.TextOf(CNST_PrimaryShop::PATH_TITLE), pack.name);
        // The text is asked for only once the node has been found; a pack without this line is
        // compared as having no text. The bonus below is treated the same way.
        EXPECT_EQ(player.Find(CNST_PrimaryShop::PATH_SPEED_UP_SUBTITLE)
                      ? player.TextOf(CNST_PrimaryShop::PATH_SPEED_UP_SUBTITLE)
                      : "",
                  pack.speedUps);
        // The badge's node is expected with all four packs, so its presence says nothing; whether
        // its image is enabled tells if the badge shows.
        const auto* badge =
            UI().CurrentController()->Find(CNST_PrimaryShop::PATH_BADGE_BG)->FindComponent<engine::Image>();
        EXPECT_EQ(badge->IsEnabled(), pack.hasBadge);
        EXPECT_EQ(player.TextOf(CNST_PrimaryShop::PATH_GOLD_TITLE), pack.gold);
        EXPECT_EQ(player.Find(CNST_PrimaryShop::PATH_GOLD_SUBTITLE)
                      ? player.TextOf(CNST_PrimaryShop::PATH_GOLD_SUBTITLE)
                      : "",
                  pack.bonus);
    }
    EXPECT_FALSE(player.Find(CNST_PrimaryShop::PATH_RIGHT_ARROW)) << "the last pack";

    // Scrolling the contents up pushes the header up first, and down again to where it stood.
    const auto headerTop = [] {
        // Measured afresh at each call, because the header moves with the drags below.
        return UI().CurrentController()->Find(CNST_PrimaryShop::PATH_SHOP_HEADER)->GetRect().ScreenRect().y;
    };
    const float top = headerTop();
    const engine::Rect list = UI().CurrentController()->Find(CNST_PrimaryShop::PATH_SCROLLVIEW)->GetRect().ScreenRect();
    const engine::Vec2 middle(list.x + list.width / 2, list.y + list.height / 2);
    // A third of the list's height one way, then a whole height back. With a list 600 high that is
    // 200 and then 600, so the second drag overshoots, and the header must still stop exactly
    // where it began.
    player.Drag(middle, middle + engine::Vec2(0, list.height / 3));
    player.Wait(1s);
    EXPECT_GT(headerTop(), top);
    player.Drag(middle, middle - engine::Vec2(0, list.height));
    player.Wait(1s);
    EXPECT_FLOAT_EQ(headerTop(), top);

    // One step back from the last of the four packs is the third, the crate that BUILDER_GOLD is
    // reckoned for.
    player.Tap(CNST_PrimaryShop::PATH_LEFT_ARROW);
    EXPECT_EQ(player.TextOf(CNST_PrimaryShop::PATH_TITLE), "Builder's Crate");
    // The second round shows that the first purchase was really finished: the same pack must be
    // sold again and its gold added again.
    for (int purchase = 1; purchase <= 2; ++purchase) {
        SCOPED_TRACE(purchase);
        player.Tap(CNST_PrimaryShop::PATH_BUY_BUTTON);
        player.WaitForScreen(PaxUINames::PURCHASE_POPUP);
        EXPECT_TRUE(player.Sees("Purchase complete"));
        player.Screenshot("purchase_popup");
        // The gold is already there while the popup is open; closing it is what finishes the
        // purchase with the billing.
        EXPECT_DOUBLE_EQ(RSS::CurHC(), gold + purchase * BUILDER_GOLD);
        player.PressBack();
        EXPECT_FALSE(player.IsOpen(PaxUINames::PURCHASE_POPUP));
        // Read again in each round and after the back key, since the popup's closing changes the
        // answers: nothing is left pending, and the consumed list holds one entry, then two.
        const auto billing = platform::BillingAnswers::Read();
        EXPECT_THAT(billing.purchases, SizeIs(0)) << "finished, so the pack can be bought again";
        EXPECT_THAT(billing.consumed, SizeIs(purchase));
    }
    // Leaves time for a late second credit, which would lift the balance above the two crates.
    player.Wait(2s);
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold + 2 * BUILDER_GOLD);

    player.PressBack();
    EXPECT_FALSE(player.IsOpen(PaxUINames::PRIMARY_SHOP));
    EXPECT_TRUE(SeesBottomBar());
}

TEST_F(ShopJourney, ABoostIsBoughtAndUsedAndASecondOfItsKindAsksFirst) {
    constexpr const char* EIGHT_HOURS = "ITM_BOOST_ATK_8H";
    constexpr const char* ONE_DAY = "ITM_BOOST_ATK_1D";
    // Finds the row anew at each call, so it can be polled, but it needs the boost panel as the
    // current controller and throws without the row. The bar's state is asked for only when the
    // bar is visible.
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
    // Together with the zero stock below, this shows that one confirmation both bought the boost
    // and used it.
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold - PriceOf(EIGHT_HOURS));
    EXPECT_FALSE(runs(ONE_DAY));
    EXPECT_EQ(Game().consumables->GetConsumableAmount(EIGHT_HOURS), 0);
    player.Screenshot("boost_panel");

    // With a boost of the same kind running, two questions follow in this order: whether to go on
    // despite the active one, then the usual confirmation of the purchase.
    PressUse(RowOf(CNST_BoostPanel::PATH_MENU_LIST, ONE_DAY));
    player.WaitForText("already active");
    player.TapText("Yes");
    player.WaitForScreen(PaxUINames::CONFIRMATION_POPUP);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.WaitUntil([&] { return runs(ONE_DAY); }, "the longer boost to run");
    // The longer boost takes the place of the shorter and does not run beside it, yet both prices
    // have been paid.
    EXPECT_FALSE(runs(EIGHT_HOURS));
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold - PriceOf(EIGHT_HOURS) - PriceOf(ONE_DAY));

    player.Tap("Root/top_bar/ButtonBack");
    player.WaitForScreen(PaxUINames::BOOST_LIST_PANEL);
    player.Screenshot("boost_list_running");
    for (const ComponentRef& row : UI().CurrentController()->Find(CNST_BoostListPanel::PATH_MENU_LIST)->GetChildren()) {
        // The parameter is read from visible rows only, as the check on visibility comes first.
        const bool isAttack = row->IsVisible() && row->GetCustomParameter<std::string>("string1") == "BOOST_ATK";
        if (isAttack) {
            EXPECT_TRUE(row->GetChild<TaskComponent>("ProgressBarContainer")->State());
        }
    }
}

TEST_F(ShopJourney, TheItemShopListsWhatIsOwnedAndSendsAPlayerWithoutAllianceBackToTheStore) {
    using Layout = CNST_ShopPanel;
    // Copies the codes of the visible rows in list order, so a result does not depend on the rows
    // once another tab is opened.
    const auto codes = [] {
        std::vector<std::string> shown;
        for (const ComponentRef& row : UI().CurrentController()->Find(Layout::PATH_CELL_LIST)->GetChildren()) {
            if (row->IsVisible()) {
                shown.push_back(row.As<ConsumableComponent>()->GetItemData()->code);
            }
        }
        return shown;
    };
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    ASSERT_TRUE(camera);
    // Moves the zoom off its default first; otherwise the last check of the test would hold even
    // if leaving the shop reset nothing.
    camera->SetZoom(camera->DefaultCameraZoom() + 1);  // the player had zoomed the city out
    UI().ShowPanel(PaxUINames::SHOP_PANEL,
                   ControllerParameters::Empty()->AddBoolParameter(ShopPanelController::BACKPACK, true));
    player.WaitForScreen(PaxUINames::SHOP_PANEL);
    EXPECT_THAT(codes(),
                testing::UnorderedElementsAre("ITM_MARBLE_1K", "ITM_IRON_1K", "ITM_WINE_1K", "ITM_FESTIVAL_WINE"));
    // The loop ends with the tap, so no further row is read after the use may have changed the
    // list.
    for (const ComponentRef& row : UI().CurrentController()->Find(Layout::PATH_CELL_LIST)->GetChildren()) {
        if (row->IsVisible() && row.As<ConsumableComponent>()->GetItemData()->code == "ITM_FESTIVAL_WINE") {
            player.TapNode(&row->GetChild(ConsumableComponent::USE_BUTTON)->GetNode());  // the only one
            break;
        }
    }

    player.Tap(Layout::PATH_TREASURES_TAB);
    EXPECT_THAT(codes(), testing::ElementsAre("ITM_CHEST_SUPPLIES"));

    // Declining the alliance leads to the store and not back to the player's own items: the gold
    // shows, and so does a chest that was not among the owned treasures above.
    player.Tap(Layout::PATH_ALLIANCE_TAB);
    player.WaitForText("need to be in an alliance");
    player.TapText("Cancel");
    EXPECT_TRUE(player.Find(Layout::PATH_HARD_CURRENCY));
    EXPECT_THAT(codes(), testing::Contains("ITM_CHEST_HEROES")) << "the store's treasures";
    player.Tap(Layout::PATH_MY_ITEMS_TAB);
    EXPECT_FALSE(player.Find(Layout::PATH_HARD_CURRENCY)) << "nothing is bought among one's own";
    // Of the four items listed at the start three remain, which proves that the earlier tap on the
    // wine was carried out.
    player.Tap(Layout::PATH_RESOURCES_TAB);
    EXPECT_THAT(codes(), testing::UnorderedElementsAre("ITM_MARBLE_1K", "ITM_IRON_1K", "ITM_WINE_1K"))
        << "the festival wine is used up";
    player.Tap(Layout::PATH_BUTTON_BACK);
    EXPECT_FALSE(player.IsOpen(PaxUINames::SHOP_PANEL));
    EXPECT_FLOAT_EQ(camera->CameraZoom(), camera->DefaultCameraZoom()) << "leaving the shop";
}

TEST_F(ShopJourney, APriceTooHighForTheStockLeadsToItsPacksAndIsPaidAfterThree) {
    const base::Ref<BuildingInfo> townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
    const double cost = Design()
                            .buildingData->GetBuildingLevel(BuildingId::BLDTOWNHALL, townHall->level + 1)
                            ->resource_requirements.at(RSS::RESOURCE1);
    constexpr double MARBLE = 100;
    // The test needs a price above the stock, or nothing would be short, and within reach of the
    // three packs. With 100 in stock a cost of 2,500 fits, while 3,101 would be too much.
    ASSERT_TRUE(cost > MARBLE && cost <= MARBLE + 3000) << "three packs of a thousand cover it";
    // The doubled braces are fmt's escape for single ones, and the lone pair takes the amount,
    // giving 100 marble and three packs. The running client gets to know of it through the
    // relaunch.
    sandbox.EditPlayer(fmt::format(R"({{"resources": {{"Resource1": {}}}, "items": {{"ITM_MARBLE_1K": 3}}}})", MARBLE));
    player.Relaunch();
    // Fetches the town hall at the time of the call, since the reference taken above dates from
    // before the relaunch.
    const auto upgrade = [] {
        UI().ShowPanel(PaxUINames::UPGRADE_PANEL,
                       ControllerParameters::Empty()->AddParameter(
                           "BuildingData", Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL)));
    };
    // A price that the stock cannot meet is recognised by its colour, which must equal that of the
    // disabled resource font exactly.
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
    // The slider's limit is the number owned, so setting it to 3 uses up all the packs with one
    // press.
    EXPECT_EQ(slider->GetMaxValue(), 3);
    // Read directly before the use, because the stock may have grown since the launch. The
    // tolerance of 50 below leaves room for production, yet a missing pack of 1,000 would still
    // show.
    const double marble = RSS::Cur(RSS::RESOURCE1);
    slider->SetValue(3);
    PressUse(pack);
    player.WaitUntil([] { return Game().consumables->GetConsumableAmount("ITM_MARBLE_1K") == 0; }, "the packs");
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), marble + 3000, 50);

    player.Tap("Root/top_bar/ButtonBack");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    // The panel that was left open behind must have taken in the new stock by itself; it is not
    // opened a second time.
    EXPECT_FALSE(isShort());
}

TEST_F(ShopJourney, AChestShowsWhatItMayHoldAndTwoOpenedAreCreditedOnce) {
    constexpr const char* CHEST = "ITM_CHEST_SUPPLIES";
    sandbox.EditPlayer(R"({"items": {"ITM_CHEST_SUPPLIES": 2}})");
    player.Relaunch();
    // What the client holds is what the sandbox holds, give or take a few seconds of production.
    const auto expectTheSandboxs = [&] {
        // Fetched at each call, so both uses below compare with what the sandbox holds at that
        // moment.
        const base::json::Value stored = sandbox.StoredPlayer();
        for (const char* resource : {"Resource1", "Resource2", "Resource3", "Resource4", "hard_currency"}) {
            EXPECT_NEAR(RSS::Cur(resource), stored.At("resources").At(resource).AsDouble(), 60) << resource;
        }
        for (const char* item : {"ITM_SPEEDUP_5M", "ITM_SPEEDUP_15M", CHEST}) {
            // An item without an entry counts as zero, so it makes no difference whether a used-up
            // item is removed or kept at 0. Unlike the resources, items must match exactly.
            const base::json::Value* count = stored.At("items").Find(item);
            EXPECT_EQ(Game().consumables->GetConsumableAmount(item), count ? count->AsInt64() : 0) << item;
        }
    };
    UI().ShowPanel(PaxUINames::SHOP_PANEL,
                   ControllerParameters::Empty()->AddBoolParameter(ShopPanelController::BACKPACK, true));
    player.WaitForScreen(PaxUINames::SHOP_PANEL);
    player.Tap(CNST_ShopPanel::PATH_TREASURES_TAB);
    const auto chests = RowOf(CNST_ShopPanel::PATH_CELL_LIST, CHEST);

    // The icon leads to the chances, whereas the use button opens the chest, so both chests are
    // still there afterwards.
    player.TapNode(&chests->GetChild(ConsumableComponent::ITEM_ICON)->GetNode());
    player.WaitForScreen(PaxUINames::CHANCE_TO_DROP_POPUP);
    player.Screenshot("drop_chances");
    std::vector<std::string> chances;
    // The popup lies over the shop, which stays the current screen, so its rows are reached
    // through the last of the open popups.
    for (const ComponentRef& row :
         UI().CurrentPopUps().back()->Find(CNST_ChanceToDropPopup::PATH_ITEM_LIST)->GetChildren()) {
        chances.push_back(row->GetChild("DropChanceText")->GetText());
    }
    // The order counts here. The seven figures add up to 250%, so they cannot all be shares of a
    // single draw.
    EXPECT_THAT(chances, testing::ElementsAre("5.0000%", "15.0000%", "30.0000%", "50.0000%", "50.0000%", "50.0000%",
                                              "50.0000%"));
    player.Tap(CNST_ChanceToDropPopup::PATH_BUTTON);
    EXPECT_FALSE(player.IsOpen(PaxUINames::CHANCE_TO_DROP_POPUP));

    chests->GetChild<SliderComponent>(ConsumableComponent::SLIDER)->SetValue(2);
    PressUse(chests);
    player.WaitForScreen(PaxUINames::OPEN_CHEST_POPUP);
    player.Screenshot("open_chests");
    EXPECT_TRUE(player.Sees("Chests opened: 2"));
    expectTheSandboxs();
    player.Tap(CNST_OpenChestPopup::PATH_BUTTON);
    EXPECT_FALSE(player.IsOpen(PaxUINames::OPEN_CHEST_POPUP));
    // The same comparison once more after a pause: a reward credited to the client again after the
    // popup has closed would set it apart from the sandbox.
    player.Wait(4s);
    expectTheSandboxs();
}

TEST_F(ShopJourney, AnAllyWithoutAnAdvancedTeleportBuysOneToMoveThePortToAnEmptyTile) {
    constexpr const char* TELEPORT = "ITM_TP_ADVANCED";
    sandbox.EditPlayer(R"({"items": {"ITM_TP_ADVANCED": null}})");
    player.Relaunch();
    GameFlow::Instance().ChangeGameState();
    // The tile is picked from the kingdom's map, so the home sector has to be loaded before the
    // search for one.
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    const double gold = RSS::CurHC();
    // A tile that no neighbour's picture stands over, so that the tap opens the empty sea's popup.
    const int sea = ClearTileFrom(player, Game().user->tileIndex() + 3 * 512, TileType::SEA);
    // Starts from the map with no popup open and ends at the item popup. It is used twice, before
    // and after the alliance is founded.
    const auto askForTheItem = [&] {
        TapTile(player, sea);
        player.TapText("Teleport");
        player.TapText("Confirm");
        player.WaitForScreen(PaxUINames::GET_USE_ITEM_POPUP);
    };

    // Without an alliance the press ends in a question and buys nothing. The gold was read before
    // this attempt, so the final balance would reveal a charge made here.
    askForTheItem();
    player.Tap(CNST_GetUseItemPopup::PATH_O_K_BUTTON);
    player.WaitForText("need to be in an alliance");
    player.TapText("Cancel");
    player.PressBack();
    EXPECT_FALSE(player.IsOpen(PaxUINames::GET_USE_ITEM_POPUP));
    // The alliance must exist before the second attempt, hence the wait for things to settle and
    // the hard stop if it was not founded.
    Game().alliance->CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
    player.Settle();
    ASSERT_TRUE(Game().alliance->IsInAlliance());

    askForTheItem();
    player.Screenshot("get_use_item");
    EXPECT_EQ(player.TextOf(CNST_GetUseItemPopup::PATH_OWN_NUMBER), "0");
    EXPECT_EQ(player.TextOf(CNST_GetUseItemPopup::PATH_O_K_BUTTON), "Get&Use");
    // Empties the log, so that the list of requests checked at the end starts with the press
    // below.
    sandbox.ClearRequests();
    // Bought, and then the teleport refused: the next press uses the one bought.
    sandbox.Force({.path = "/world/teleport", .code = 400});
    // One press sends two requests: the purchase succeeds and the teleport gets the forced 400.
    // The item therefore stays in stock, and the popup stays open with a count of 1 and a new
    // label.
    player.Tap(CNST_GetUseItemPopup::PATH_O_K_BUTTON);
    EXPECT_EQ(player.TextOf(CNST_GetUseItemPopup::PATH_OWN_NUMBER), "1");
    EXPECT_EQ(player.TextOf(CNST_GetUseItemPopup::PATH_O_K_BUTTON), "Use");
    // The forced refusal has to be spent by now, as this teleport must succeed for the port to
    // move.
    player.Tap(CNST_GetUseItemPopup::PATH_O_K_BUTTON);
    player.WaitUntil([&] { return Game().user->tileIndex() == sea; }, "the port to move");

    std::vector<std::string> paths;
    for (const test::LoggedRequest& request : sandbox.Requests()) {
        if (request.path.ends_with("/shop/buy_utility") || request.path.ends_with("/world/teleport")) {
            // Keeps what follows the last slash, so a path ending in /shop/buy_utility becomes
            // buy_utility.
            paths.push_back(request.path.substr(request.path.rfind('/') + 1));
        }
    }
    // A single purchase stands before two teleports: the second press did not buy again, which the
    // price deducted once below confirms.
    EXPECT_THAT(paths, testing::ElementsAre("buy_utility", "teleport", "teleport"));
    EXPECT_DOUBLE_EQ(RSS::CurHC(), gold - PriceOf(TELEPORT));
    EXPECT_EQ(Game().consumables->GetConsumableAmount(TELEPORT), 0);
    EXPECT_FALSE(player.IsOpen(PaxUINames::GET_USE_ITEM_POPUP));
}

}  // namespace
}  // namespace tidecrown
