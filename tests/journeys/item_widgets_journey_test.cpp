/*
 * Puts the price, resource, consumable and item widgets on the gallery screen and checks what they
 * show and what pressing them does to the player's goods. The fixture opens that screen, and each
 * test then sets up the widgets it needs. A test sets amounts in the game's managers, presses a
 * row's button and reads the result from the widget's text, from the managers or from both.
 * Widgets are looked up under the current controller, so the gallery has to be the current one at
 * each lookup.
 */
#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/GalleryItems.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "support/gallery_panels.h"
#include "support/player.h"
#include "view/screens/city/buildings/base_price_model.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/heroes/items/item_component.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/heroes/items/resource_component.h"
#include "view/tutorial/ftue_manager.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/controller_table.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GalleryItems;
using Row = base::Ref<ConsumableComponent>;

/// Its gold price is whatever the marble is short of 1,500.
class MarblePrice final : public BasePriceModel {
public:
    MarblePrice() { SetPriceDelegate(RSS::RESOURCE1, 1500); }
    // With 1,000 marble this gives 500, and with 1,500 it gives 0. The difference is not held at
    // zero, so the test keeps the marble at 1,500 or less.
    [[nodiscard]] int GetInstantAmount() const override { return 1500 - base::ToInt(RSS::Cur(RSS::RESOURCE1)); }
};

class ItemWidgetsJourney : public testing::Test {
protected:
    ItemWidgetsJourney() {
        test::ShowGalleryItems();
        player.WaitForScreen(PaxUINames::GALLERY_ITEMS);
    }

    template <class T>
    static base::Ref<T> Find(const char* path) {
        return UI().CurrentController()->Find<T>(path);
    }

    static base::Ref<ItemData> Item(const char* code) { return Design().consumableItemData->GetItemDataByID(code); }

    // Each call adds one more row and leaves the earlier ones in place, so a test can hold several
    // at once. The row comes back already filled, as InitItem hands it on.
    static Row AddRow(const char* code, bool isUse, ShopTab tab = ShopTab::StoreTab) {
        const auto list = Find<ListComponent>(Layout::PATH_ROWS);
        return list->AddRow<ConsumableComponent>()->InitItem(list, Item(code), isUse, nullptr, 0, tab);
    }

    // Taps the row's own node, not a path, because the button has the same child path in each row.
    void Press(const Row& row) { player.TapNode(&row->GetChild(ConsumableComponent::USE_BUTTON)->GetNode()); }

    // The player is built on the sandbox, so the sandbox must be declared first; it is then also
    // destroyed last.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ItemWidgetsJourney, APriceTurnsRedOnlyWhileItCannotBeAfforded) {
    const auto model = base::Make<MarblePrice>();
    const auto price = Find<PriceComponent>(Layout::PATH_MARBLE);
    // Reads the colour anew at each call, so one check serves both before and after the marble
    // changes.
    const auto isRed = [&] {
        return price->GetChild("Amount")->FindComponent<engine::Text>()->GetColor() ==
               Fonts::PaxResources_Disabled->ColorConfiguration()->Color();
    };
    Game().resources->SetResource(RSS::RESOURCE1, 1000);
    model->Init();
    price->Init(model.Get());
    EXPECT_EQ(player.TextOf(Layout::PATH_MARBLE), "1.5K");
    EXPECT_TRUE(isRed());

    std::vector<double> goldPrices;
    model->SubscribeToPriceUpdates(RSS::HARD_CURRENCY, price.Get(), [&](double gold) { goldPrices.push_back(gold); });
    // The marble is still 1,000 here, so the subscriber hears 1500 - 1000 = 500. The raise after
    // the marble reaches 1,500 brings the 0. Exactly two prices are expected, one for each raise.
    Game().resources->anyResourceEvent.Raise();
    Game().resources->SetResource(RSS::RESOURCE1, 1500);
    Game().resources->anyResourceEvent.Raise();
    EXPECT_FALSE(isRed());
    EXPECT_THAT(goldPrices, testing::ElementsAre(500, 0));
    // The subscriber holds a reference to goldPrices, which is declared after the model and so
    // destroyed before it; the model is therefore ended while the list still exists.
    model->OnDestroy();

    Find<ResourceComponent>(Layout::PATH_PURSE)->ChangeResourceType(RSS::ALLIANCE_CURRENCY);
    // Seven gold tells the two currencies apart: a purse that still showed gold would read 7 and
    // not 0.
    Game().resources->SetResource(RSS::HARD_CURRENCY, 7);
    EXPECT_EQ(player.TextOf(Layout::PATH_PURSE), "0");
    player.Tap(Layout::PATH_PURSE);
    EXPECT_TRUE(player.Sees("Earning Loyalty"));
}

TEST_F(ItemWidgetsJourney, ARowOffersWhatItsListAndItsItemAllow) {
    const struct {
        const char* code;
        bool isUse;
        // An empty label stands for a row with nothing to press: the loop then expects its button
        // to be disabled as well.
        const char* label;
        bool showsPrice;
        bool showsSlider;
    } cases[] = {
        {"ITM_MARBLE_1K", true, "Use", false, true},    {"ITM_MARBLE_10K", true, "Get & Use", true, false},
        {"ITM_MARBLE_1K", false, "Get", true, false},   {"ITM_CHEST_HEROES", false, "Use", true, false},
        {"ITM_SPEEDUP_5M", true, "Info", false, false}, {"ITM_CHEST_SUPPLIES", true, "Use", false, false},
        {"ITM_FESTIVAL_WINE", false, "", true, false},  {"ITM_SPEEDUP_1H", true, "Info", true, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.code << (expected.isUse ? " to use" : " to buy"));
        // The rows pile up in one list, so the screenshot at the end holds all eight cases.
        const Row row = AddRow(expected.code, expected.isUse);
        EXPECT_EQ(row->GetChild(ConsumableComponent::USE_BUTTON)->GetText(), expected.label);
        EXPECT_EQ(row->ButtonIsEnable(), *expected.label != '\0');
        EXPECT_EQ(row->GetChild(ConsumableComponent::RESOURCES)->IsVisible(), expected.showsPrice);
        EXPECT_EQ(row->GetChild(ConsumableComponent::SLIDER)->IsVisible(), expected.showsSlider);
    }
    Find<ItemComponent>(Layout::PATH_CELL)->InitItem(Item("ITM_CHEST_HEROES"));
    player.Screenshot("item_rows");
}

TEST_F(ItemWidgetsJourney, ASpeedUpIsOfferedOnlyAsOftenAsLittleOfItIsWasted) {
    const auto task = [](double secondsLeft) {
        TimerData data;
        data.name = "building_upgrade:task";
        // The end is counted from this same reading of the server's clock, so the timer lasts
        // exactly secondsLeft.
        data.created_at = TimersManager::ServerTime();
        data.eta = data.created_at + secondsLeft;
        return base::Make<TimerCalv>(data);
    };
    // Five minutes each, five owned, and a minute may be wasted.
    for (const auto [secondsLeft, offered] : {std::pair(840, 3), {839, 2}, {9000, 5}}) {
        // The AddRow helper does not fit here, as it calls InitItem at once and leaves no place to
        // hand over the task.
        const Row row = Find<ListComponent>(Layout::PATH_ROWS)->AddRow<ConsumableComponent>();
        // The half second absorbs the time that passes while the row is built. A task of exactly
        // 840 s would soon have less than that left, and a third item would then waste more than a
        // minute.
        row->AddParam(task(secondsLeft + 0.5))
            ->InitItem(nullptr, Item("ITM_SPEEDUP_5M"), true, nullptr, 0, ShopTab::StoreTab);
        // For 840 s, three items give 900 s and waste 60, which is allowed. For 839 s they would
        // waste 61, so two are offered. For 9000 s thirty would fit, but only five are owned.
        EXPECT_EQ(row->GetChild<SliderComponent>(ConsumableComponent::SLIDER)->GetMaxValue(), offered) << secondsLeft;
    }

    // Half a second before the task may be finished for free, its free row still waits a whole second.
    const Row freeRow = Find<ListComponent>(Layout::PATH_ROWS)->AddRow<ConsumableComponent>();
    freeRow->InitFreeSpeedupItem(task(Game().timers->FreePeriod() + 0.5));
    EXPECT_FALSE(freeRow->ButtonIsEnable());
    EXPECT_EQ(freeRow->GetChild(ConsumableComponent::AVAILABLE_TEXT)->GetText(), "Available in 1");
}

TEST_F(ItemWidgetsJourney, BuyingAsksFirstAndUsingTheLastItemRemovesItsRow) {
    Press(AddRow("ITM_SHIELD_8H_ALLIANCE", true));
    EXPECT_TRUE(player.Sees("need to be in an alliance"));
    player.TapText("Cancel");

    const Row toBuy = AddRow("ITM_MARBLE_1K", false);
    // While the tutorial holds the confirmations back, gold is spent without a question.
    Game().ftue->AddLock("Confirmations");
    Press(toBuy);
    EXPECT_FALSE(player.IsOpen(PaxUINames::CONFIRMATION_POPUP));
    // This purchase brings the count to four; the two that follow bring it to six.
    EXPECT_EQ(toBuy->Find("Own/OwnNumber")->GetText(), "4");
    Game().ftue->RemoveLock("Confirmations");

    Game().resources->SetResource(RSS::HARD_CURRENCY, Item("ITM_MARBLE_1K")->GetCost());  // just enough
    Press(toBuy);
    player.Tap(CNST_ConfirmationPopup::PATH_CHECK_BOX);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    // Nothing is confirmed this time: the box ticked in the popup lets the purchase through at
    // once, so five becomes six.
    Press(toBuy);
    EXPECT_EQ(toBuy->Find("Own/OwnNumber")->GetText(), "6");

    const double marble = RSS::Cur(RSS::RESOURCE1);
    // This row is in the player's own items, while the withdrawn item's row below is in the store
    // tab; both must vanish with the last item.
    const Row owned = AddRow("ITM_MARBLE_1K", true, ShopTab::MyItemsTab);
    owned->GetChild<SliderComponent>(ConsumableComponent::SLIDER)->SetValue(6);
    Press(owned);
    // Six items of 1,000 each; the tolerance leaves room for marble that changes in the meantime.
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), marble + 6000, 10);
    EXPECT_FALSE(owned->IsVisible());

    // An item the shop no longer sells leaves any list with the last one used.
    const Row withdrawn = AddRow("ITM_FESTIVAL_WINE", true);
    Press(withdrawn);
    EXPECT_FALSE(withdrawn->IsVisible());

    // Bought, and then its use refused: the row counts the one bought.
    sandbox.Force({.path = "/resources/use_resource_item", .code = 400});
    Game().resources->SetResource(RSS::HARD_CURRENCY, Item("ITM_IRON_100K")->GetCost());
    // None is owned yet, so a press on this row has to buy one before it can use it, and only the
    // use is refused.
    const Row refused = AddRow("ITM_IRON_100K", true);
    Press(refused);
    ASSERT_EQ(Game().consumables->GetConsumableAmount("ITM_IRON_100K"), 1);
    EXPECT_EQ(refused->Find("Own/OwnNumber")->GetText(), "1");
}

}  // namespace
}  // namespace tidecrown
