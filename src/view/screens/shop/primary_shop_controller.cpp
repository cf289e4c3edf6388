/*
 * Fills the screen with one trade at a time and lets thumbnails or arrows move between them.
 * SetupProdicts copies the primary store's trades and adds one row for each, so a trade and its
 * row share an index. Each choice ends in SetupSelectedProduct, which redraws the pictures, texts,
 * contents and buy button. The current row must be set before that call, and the old row's frame
 * hidden, because the call shows the frame of whichever row is current. Scrolling is separate:
 * OnContentsScrolled divides the movement between the header and the list.
 */
#include "view/screens/shop/primary_shop_controller.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/PrimaryShop.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/economy/resources/rss.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "model/store/billing/store_product.h"
#include "model/store/store_manager.h"
#include "model/store/support/kelto_manager.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/hud/hud_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_PrimaryShop;

// Does nothing when there is no HUD, or when it is of another type.
void ShowBottomBar(bool visible) {
    if (const auto hud = UI().HUDController().As<HUDController>()) {
        hud->ButtomBarVisibility(visible);
    }
}

// Rounds rather than cuts, so that a float count of 2.9999 reads as 3.
std::string AsCount(float count) {
    return std::to_string(base::RoundToInt(count));
}

}  // namespace

void PrimaryShopController::InitObjects() {
    BreadcrumbsController::InitObjects();
    Game().tracking->OnShopEnter();
    if (Game().tracking->trackedData) {
        ++Game().tracking->trackedData->totalStoreVisits;
    }

    header = Find(Layout::PATH_SHOP_HEADER);
    bottomBlock = Find(Layout::PATH_BOTTOM_BLOCK);
    scrollView = Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW);
    scrollView->Scroll().OnValueChanged.Add(this, [this](engine::Vec2) { OnContentsScrolled(); });
    rightArrow = Find<ButtonComponent>(Layout::PATH_RIGHT_ARROW);
    leftArrow = Find<ButtonComponent>(Layout::PATH_LEFT_ARROW);
    rightArrow->SubscribeOnPressEvent(this, &PrimaryShopController::OnRightArrow);
    leftArrow->SubscribeOnPressEvent(this, &PrimaryShopController::OnLeftArrow);
    bundleList = Find<ListComponent>(Layout::PATH_LIST);

    // Needs the list and the left arrow found above, and selects the first trade itself.
    SetupProdicts();
    // The starting point from which OnContentsScrolled measures the first movement.
    currentScrollContentPosition = scrollView->Content().AnchoredPosition().y;
    ShowBottomBar(false);
}

void PrimaryShopController::Destroy() {
    BreadcrumbsController::Destroy();
    ShowBottomBar(true);
    // The tracking object is checked here, though not in InitObjects, so the screen can be
    // destroyed after it has gone.
    if (Game().tracking) {
        Game().tracking->OnShopMenuExit();
    }
}

void PrimaryShopController::SetupProdicts() {
    trades.clear();
    // Keeps the store's order. Rows are added in the same order, and Select relies on that to use
    // one index for both.
    std::ranges::copy_if(Game().store->availableTrades, std::back_inserter(trades),
                         [](const base::Ref<Trade>& trade) { return trade->IsPrimaryStore(); });
    for (const base::Ref<Trade>& trade : trades) {
        const ComponentRef row = bundleList->AddRow();
        // The row carries its trade, so a tap finds it without knowing the row's index.
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, trade);
        row->ClearAllEvents()->SubscribeToClick(this, &PrimaryShopController::OnThumbnail);
        row->GetChild("ItemText")->Hide();
        row->GetChild("BackgroundSelected")->Hide();
        row->GetChild("Frame")->Hide();
        const base::Ref<Pack> pack = trade->GetStorePack();
        row->GetChild("BackgroundImage")->SetImage(pack ? pack->GetThumbnailIcon() : nullptr);
    }
    // With no trades, a static picture replaces the working elements, and no row or trade becomes
    // current.
    const bool hasPacks = !trades.empty();
    Find(Layout::PATH_FUNCTIONAL_ELEMENTS)->SetVisible(hasPacks);
    Find(Layout::PATH_STATIC_IMAGE)->SetVisible(!hasPacks);
    if (hasPacks) {
        // Set before SetupSelectedProduct, which shows this row's frame. The first trade has
        // nothing to its left, so that arrow goes.
        currentSelectedProduct = bundleList->GetRow(0);
        leftArrow->Hide();
        SetupSelectedProduct(trades.front());
    }
}

void PrimaryShopController::SetupSelectedProduct(const base::Ref<Trade>& trade) {
    currentTrade = trade;
    std::vector<std::string>& clicked = Game().tracking->offersClickedList;
    // A code is recorded once however often its trade is shown. The trade shown on opening is
    // recorded too, without any tap.
    if (std::ranges::find(clicked, trade->code) == clicked.end()) {
        clicked.push_back(trade->code);
    }

    const base::Ref<Pack> pack = trade->GetStorePack();
    // A trade without a pack gets empty keys and null pictures, so the previous trade's pictures
    // do not stay on screen.
    const ItemExport looks = pack ? pack->custom_export_json : ItemExport{};
    const auto picture = [&pack](const std::string& key) { return pack ? pack->GetIcon(key) : nullptr; };
    SetTitle(LM::_(looks.desc_key));
    Find(Layout::PATH_BOTTOM_BLOCK_BG)->SetImage(picture(looks.ProfitTexture_key));
    Find(Layout::PATH_BACKGROUND)->SetImage(picture(looks.background_key));
    Find(Layout::PATH_PROGRESS_BAR_BG)->SetImage(picture(looks.PriceTexture_key));
    // A pack without a badge shows none, rather than the last one's.
    Find(Layout::PATH_BADGE_BG)->SetImage(picture(looks.BadgeTexture_key));
    Find(Layout::PATH_IMAGE)->SetImage(picture(looks.CenterTexture_key));
    Find(Layout::PATH_TITLE)->SetText(LM::_(looks.name_key));
    Find(Layout::PATH_SUBTITLE)->SetText(LM::_(looks.desc_key));
    currentSelectedProduct->GetChild("Frame")->Show();

    ListContents(*trade);

    // Empty and "0" both mean no bonus and hide the line. Text that does not parse as a number is
    // shown as it is written.
    const std::string bonus = pack ? pack->export_json.gold_bonus : "";
    const bool hasBonus = !bonus.empty() && bonus != "0";
    // Written as the gold above it, when it is a number.
    const std::optional<double> bonusGold = base::ParseDouble(bonus);
    Find(Layout::PATH_GOLD_SUBTITLE)
        ->SetVisible(hasBonus)
        ->SetText(hasBonus ? LM::_("SHOP_BONUS_GOLD_ITEMS",
                                   {{"{n}", bonusGold ? Formatter::FormatHardCurrency(*bonusGold) : bonus}})
                           : "");

    const ButtonRef buy = Find<ButtonComponent>(Layout::PATH_BUY_BUTTON);
    buy->SetText(LM::_("SHOP_BUY_NOW", {{"{Price}", StoreProduct::PriceOf(*trade)}}));
    buy->SetCustomParameter(PARAMETER_NAME_OBJECT_1, trade);
    // The same button serves every trade, and this runs at each selection. Without unsubscribing
    // first, a press after three selections would run OnBuy three times.
    buy->UnSubscribeOnPressEvent(this, &PrimaryShopController::OnBuy);
    buy->SubscribeOnPressEvent(this, &PrimaryShopController::OnBuy);
}

/// Lists what the pack holds, and sums up its gold and its speed-ups in the header.
void PrimaryShopController::ListContents(const Trade& trade) {
    const auto contents = Find<ListComponent>(Layout::PATH_CONTENT);
    contents->ClearRows();
    // Reported each time the contents are drawn, which includes the redraw that OnBuy makes.
    Game().tracking->OnOffersShown(trade);

    const StoreItems rewards = trade.GetRewardItems();
    std::string gold;
    double speedUpTime = 0;
    // The gold and the speed-up total are read right after this call, so the items must be handed
    // over before it returns. Gold goes to the header and gets no row. An item without an icon
    // gets no row either, but still counts towards the speed-ups.
    Game().rewards->ParseRewards(rewards.Keys(), [&](const base::Ref<BaseItem>& item) {
        const float count = rewards.ValueOr(item->Id());
        if (item->Id() == RSS::HARD_CURRENCY) {
            gold = Formatter::FormatHardCurrency(count) + " " + LM::_(item->LocalizationKey());
        } else if (item->SpriteIcon()) {
            const ComponentRef row = contents->AddRow();
            row->GetChild("Icon")->SetImage(item->SpriteIcon());
            row->GetChild("Name")->SetText(LM::_(item->LocalizationKey()));
            row->GetChild("Value")->SetText(AsCount(count));
        }
        // Every speed-up of the pack counts, not one of each kind.
        if (const auto speedUp = item.As<ItemData>(); speedUp && speedUp->type == ItemType::SpeedUp) {
            // Three items with a duration of 3600 and two of 300 give 10800 + 600 = 11400.
            speedUpTime += speedUp->Duration() * static_cast<double>(base::RoundToInt(count));
        }
    });
    Find(Layout::PATH_GOLD_TITLE)->SetText(gold);
    // The line is set at every selection, so a pack without speed-ups hides what the last one
    // showed.
    Find(Layout::PATH_SPEED_UP_SUBTITLE)
        ->SetVisible(speedUpTime > 0)
        ->SetText(LM::_("SHOP_TOTAL_SPEEDUP_TIME", {{"{n}", Formatter::FormatFlexibleTimeString(speedUpTime)}}));
}

int PrimaryShopController::IndexOfCurrent() const {
    // Gives trades.size() when the current trade is not in the list, so the result is not always a
    // valid index.
    const auto found = std::ranges::find(trades, currentTrade);
    return static_cast<int>(found - trades.begin());
}

void PrimaryShopController::Select(int index) {
    // The row comes first, as SetupSelectedProduct marks the current row. The caller hides the old
    // frame and passes an index within the list.
    currentSelectedProduct = bundleList->GetRow(index);
    SetupSelectedProduct(trades.at(static_cast<size_t>(index)));
}

void PrimaryShopController::OnThumbnail(const ComponentRef& row) {
    // Must come before the current row is replaced, or the old thumbnail would keep its frame.
    currentSelectedProduct->GetChild("Frame")->Hide();
    const auto trade = row->GetCustomParameter<Trade>(PARAMETER_NAME_OBJECT_1);
    currentSelectedProduct = row;
    SetupSelectedProduct(trade);
    const int index = IndexOfCurrent();
    // A tap can jump to any place, so both arrows are worked out afresh. With four trades, index 0
    // hides the left arrow and index 3 the right, since 3 + 1 is not below 4.
    leftArrow->SetVisible(index > 0);
    rightArrow->SetVisible(index + 1 < static_cast<int>(trades.size()));
}

void PrimaryShopController::OnLeftArrow() {
    const int index = IndexOfCurrent();
    currentSelectedProduct->GetChild("Frame")->Hide();
    if (index < 1) {
        return;
    }
    // From index 1 the step leads to index 0, where nothing is left to go back to.
    if (index == 1) {
        leftArrow->Hide();
    }
    Select(index - 1);
    // After a step to the left there is a trade on the right again, namely the one just left.
    rightArrow->Show();
}

void PrimaryShopController::OnRightArrow() {
    const int index = IndexOfCurrent();
    const int count = static_cast<int>(trades.size());
    currentSelectedProduct->GetChild("Frame")->Hide();
    if (index >= count - 1) {
        return;
    }
    // True when the step leads to the last trade: with four trades, going from index 2 to index 3.
    if (index + 2 == count) {
        rightArrow->Hide();
    }
    Select(index + 1);
    leftArrow->Show();
}

void PrimaryShopController::OnBuy(const ButtonRef& button) {
    // Raised before the store is asked, so it marks an attempt to buy, not a finished purchase.
    KeltoManager::Instance().OnPurchasePerformed.Raise();
    const auto trade = button->GetCustomParameter<Trade>(PARAMETER_NAME_OBJECT_1);
    SetupSelectedProduct(trade);
    Game().store->Buy(trade);
}

/// Scrolling the contents up first pushes the header and the list up, then scrolls the list; scrolling back
/// lowers them to where they started.
void PrimaryShopController::OnContentsScrolled() {
    engine::RectTransform& content = scrollView->Content();
    // Measured from where the content stood after the header last moved, not from the previous
    // scroll event.
    const float moved = content.AnchoredPosition().y - currentScrollContentPosition;
    const float upper = std::max(SCROLL_UP_MOVE - headerRaise, 0.0F);
    const float lower = std::min(-headerRaise, 0.0F);
    // Limits the move so that headerRaise stays between 0 and SCROLL_UP_MOVE. With the header
    // raised by 400 and the content moved by 80, only 50 is left, so it stops at 450. From then on
    // upward scrolling gives 0 here and moves the list alone. The header comes down only once the
    // content is pulled below 0: at -30 it drops by 30.
    const float move = std::max(std::min(moved, upper), lower);
    if (move == 0) {
        return;
    }
    headerRaise += move;
    engine::RectTransform& top = header->GetRect();
    top.SetAnchoredPosition(top.AnchoredPosition() + engine::Vec2(0, move));
    engine::RectTransform& viewport = scrollView->GetRect();
    // The list's upper edge follows the header by the same amount, so the two stay together and
    // the list gains the height.
    viewport.SetOffsetMax(viewport.OffsetMax() + engine::Vec2(0, move));
    // The movement has been spent on the header, so the content returns to its top; otherwise the
    // same movement would be counted again at the next event.
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
    currentScrollContentPosition = 0;
}

}  // namespace tidecrown
