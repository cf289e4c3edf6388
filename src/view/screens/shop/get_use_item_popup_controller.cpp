/*
 * Offers one item for use, or for purchase and use at once, and leaves the meaning of "use" to the
 * caller's two callbacks. A press goes from OnButton, through CheckCurrency when none is owned, to
 * the caller's check, which must call the continuation before Proceed buys or uses the item. The
 * stock count read by ShowOwned decides both the button's label and the path a press takes.
 * Purchase and use are two separate requests, so the second can fail after the first has
 * succeeded.
 */
#include "view/screens/shop/get_use_item_popup_controller.h"

#include "layouts/GetUseItemPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/heroes/items/currencies.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GetUseItemPopup;

// Goes through the current screen when there is one, and straight to the UI manager otherwise, so
// the offer works with no screen open.
void OpenAllianceJoin() {
    if (const base::Ref<BaseController> panel = UI().CurrentController()) {
        panel->CallNextPanel(PaxUINames::ALLIANCE_JOIN, ControllerParameters::Empty());
    } else {
        UI().ShowPanel(PaxUINames::ALLIANCE_JOIN, ControllerParameters::Empty());
    }
}

}  // namespace

// The keys and the stored types must match what InitObjects reads back: a string, an ItemAction
// and a Check.
void GetUseItemPopupController::Show(const std::string& itemId, ItemAction action, Check check) {
    UI().ShowPopUp(PaxUINames::GET_USE_ITEM_POPUP, ControllerType::Of<GetUseItemPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_ITEM_ID, itemId)
                       ->AddParameter(PARAM_ITEM_ACTION, std::move(action))
                       ->AddParameter(PARAM_CAN_PERFORM_ITEM_ACTION, std::move(check)));
}

void GetUseItemPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    // An id without design data throws here, before the popup's own components are touched, as
    // every later step reads itemData.
    itemData = Design().consumableItemData->GetItemDataByID(bag.GetString(PARAM_ITEM_ID));
    if (!itemData) {
        throw std::runtime_error("No item " + bag.GetString(PARAM_ITEM_ID));
    }
    itemUseAction = bag.GetObject<ItemAction>(PARAM_ITEM_ACTION);
    canPerformAction = bag.GetObject<Check>(PARAM_CAN_PERFORM_ITEM_ACTION);

    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    // The panel takes its own taps, so that touching it does not count as a tap on the root, which
    // closes the popup.
    Find(Layout::PATH_V_GROUP)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
    Currencies::ShowIcon(*Find(Layout::PATH_ICON), itemData->GetCurrencyType());
    Find(Layout::PATH_ICON_RIGHT)->SetImage(itemData->GetIcon());
    Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_(itemData->name));
    Find(Layout::PATH_RESOURCE_LEFT_NUMBER)->SetText(std::to_string(base::RoundToInt(itemData->GetCost())));
    Find(Layout::PATH_DESCRIPTION)->SetText(LM::_(itemData->description));
    // The button must be found before ShowOwned runs, which sets its label.
    button = Find<ButtonComponent>(Layout::PATH_O_K_BUTTON);
    button->SubscribeOnPressEvent(this, &GetUseItemPopupController::OnButton);
    ShowOwned();
}

/// Read again after every attempt: a purchase whose use failed has left the item in stock.
void GetUseItemPopupController::ShowOwned() {
    // Kept in a member so that OnButton acts on the same count that the label was made from.
    itemsCount = Game().consumables->GetConsumableAmount(itemData->code);
    Find(Layout::PATH_OWN_NUMBER)->SetText(std::to_string(itemsCount));
    button->SetText(LM::_(itemsCount > 0 ? "Use" : "Get&Use"));
}

void GetUseItemPopupController::OnButton() {
    // An owned item needs neither an alliance nor currency. Both are looked at only when the stock
    // is zero, whatever currency the item costs.
    if (itemsCount > 0) {
        canPerformAction(ShopItemAction::USE, Continuation());
    } else if (Game().alliance->IsInAlliance()) {
        CheckCurrency();
    } else {
        PaxUIManager::ShowChoice(LM::_("UIButtonJoinAlliance"), LM::_("POP_UP_ALLIANCE_REQUIRED"), LM::_("CANCEL"),
                                 nullptr, LM::_("UIButtonJoinAlliance"), OpenAllianceJoin);
    }
}

void GetUseItemPopupController::CheckCurrency() {
    const std::string currency = itemData->GetCurrencyType();
    // Compares the exact cost, while the popup shows it rounded. Holding exactly the cost is
    // enough.
    if (Game().resources->GetCurrentStorageFor(currency) >= itemData->GetCost()) {
        canPerformAction(ShopItemAction::BUYANDUSE, Continuation());
    } else if (currency == RSS::ALLIANCE_CURRENCY) {
        PaxUIManager::ShowLocalizedMessage("POP_UP_NOT_ENOUGH_LOYALTY_TITLE", "POP_UP_NOT_ENOUGH_LOYALTY_CONTENT");
    } else if (RSS::IsHC(currency)) {
        const TextParameters values = {{CURRENCY, currency}};
        PaxUIManager::ShowChoice(LM::_("POP_UP_NOT_ENOUGH_CURRENCY_TITLE", values),
                                 LM::_("POP_UP_NOT_ENOUGH_CURRENCY_CONTENT", values), LM::_("CANCEL"), nullptr,
                                 LM::_("ButtonOK"), [] { PaxUIManager::ShowLocalizedMessage("NO_IMPLEMENTED"); });
    }
}

base::Action<ShopItemAction> GetUseItemPopupController::Continuation() {
    // The caller's check may call this at once or after asking the player. Until it does, nothing
    // is bought or used.
    return Guarded([this](ShopItemAction action) { Proceed(action); });
}

void GetUseItemPopupController::Proceed(ShopItemAction action) {
    if (action == ShopItemAction::BUYANDUSE) {
        // The loading state lasts through the purchase and the use after it. It ends when either
        // fails; when both succeed, the popup is hidden instead.
        button->StartLoading();
        ConsumableManager::BuyItem(
            itemData, itemData->type, ShopItemAction::BUYANDUSE,
            Guarded([this](int, const ItemActionResponseData&) { UseItem(ShopItemAction::BUYANDUSE); }),
            Guarded([this](int) { button->StopLoading(); }));
    } else if (action == ShopItemAction::USE) {
        UseItem(ShopItemAction::USE);
    }
}

/// The stock changes with the answer even when the popup has gone meanwhile.
void GetUseItemPopupController::UseItem(ShopItemAction action) {
    // Takes a copy of the code and a weak reference, so that removing the item and sending the
    // event need nothing from the popup. Only hiding it asks whether it still exists.
    const auto used = [screen = base::Weak<GetUseItemPopupController>(this), code = itemData->code, action] {
        Game().consumables->RemoveConsumable(code, 1);
        ConsumableManager::SendConsumableEvent(code, 1, action, "");
        if (screen) {
            UI().HidePopUp(screen->UIObjectType());
        }
    };
    // With none in stock, a purchase that succeeds and a use that fails bring the count to 1. The
    // label turns from "Get&Use" to "Use", and the next press uses the item without paying again.
    const auto failed = Guarded([this](int) {
        button->StopLoading();
        ShowOwned();
    });
    itemUseAction(used, failed);
}

}  // namespace tidecrown
