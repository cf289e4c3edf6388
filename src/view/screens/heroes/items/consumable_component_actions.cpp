/*
 * Carries a press on the row's button through its questions to the server and back to the row.
 * `OnItemButton` picks the path from `state`: a purchase goes through the checks of
 * `ItemPurchase`, a use through the warnings here, and both arrive at `StartAction`, which may ask
 * about a shield, and then at `ExecuteAction`, which sends an `ItemOrder`. Success and failure
 * both pass through `FinishAction`, which gives the button back. `pressedButton` and `itemAction`
 * carry the state between these steps, so they are set before anything that reads them.
 */
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/network/messages/item_messages.h"
#include "model/text/lm.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/heroes/items/item_purchase.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

constexpr const char* REPLACE_BOOST_WARNING = "POP_UP_REPLACE_BOOST";
constexpr const char* TELEPORT_WARNING = "POP_UP_INSTANT_ATTACK_MARCH_CONTENT";

/// An action on its way through the server. It holds all it needs, so a purchase is followed by its use
/// even when the row has gone meanwhile.
struct ItemOrder {
    void Send() const {
        if (action == ShopItemAction::USE) {
            SendUse();
        } else if (action == ShopItemAction::BUY) {
            ConsumableManager::BuyItem(item, item->type, action, Reporting(), onError);
        } else if (action == ShopItemAction::BUYANDUSE) {
            // The order is copied because `ExecuteAction` sends a temporary, which is gone when
            // the reply comes. The purchase's own reply is dropped here, so `onComplete` runs
            // once, after the use, while `onError` may come from either step.
            const auto thenUse = [order = *this](int, const ItemActionResponseData&) { order.SendUse(); };
            ConsumableManager::BuyItem(item, item->type, action, thenUse, onError);
        }
    }

    void SendUse() const {
        ConsumableManager::UseItem(item->code, quantity, timer, item->type, action, Reporting(), onError);
    }

    [[nodiscard]] ConsumableManager::OnComplete Reporting() const {
        // Tracking stands outside `onComplete`, so an action is recorded even when the row has
        // passed to another item and ignores the reply.
        return [order = *this](int newCount, const ItemActionResponseData& response) {
            order.onComplete(newCount, response);
            Game().tracking->OnItemAction(*order.item, order.action, response.reward ? &*response.reward : nullptr);
        };
    }

    base::Ref<ItemData> item;
    ShopItemAction action{};
    int quantity = 1;
    base::Ref<TimerCalv> timer;
    ConsumableManager::OnComplete onComplete;
    ConsumableManager::OnError onError;
};

}  // namespace

void ConsumableComponent::OnItemButton(const ButtonRef& pressed) {
    // Kept before any question opens, as `StoppingLoading` copies it into the answers and
    // `ExecuteAction` works on it.
    pressedButton = pressed;
    const bool wouldUse = state == State::USE || state == State::BUYANDUSE;
    if (wouldUse && !ConsumableManager::IsBoostSupported(*itemData)) {
        PaxUIManager::ShowLocalizedMessage("Work in progress");
    } else if (state == State::BUY) {
        PurchaseFor(ShopItemAction::BUY).CheckCurrency();
    } else if (state == State::USE) {
        Use();
    } else if (state == State::BUYANDUSE) {
        BuyAndUse();
    } else if (state == State::INFO) {
        ShowDescription();
    }
}

void ConsumableComponent::Use() {
    const base::Action<> start = Starting(ShopItemAction::USE);
    if (WouldReplaceBoost()) {
        WarnThen(REPLACE_BOOST_WARNING, start);
    } else if (itemData->type == ItemType::Teleport) {
        WarnThen(TELEPORT_WARNING, [start] {
            Game().kingdom->UserActionController->CanTeleport(
                ShopItemAction::USE, KingdomUserActionManager::RANDOM_TELEPORT_ID, start, nullptr);
        });
    } else {
        start();
    }
}

void ConsumableComponent::BuyAndUse() {
    const base::Action<> buy = [purchase = PurchaseFor(ShopItemAction::BUYANDUSE)] { purchase.CheckAlliance(); };
    if (WouldReplaceBoost()) {
        WarnThen(REPLACE_BOOST_WARNING, buy);
    } else {
        buy();
    }
}

void ConsumableComponent::ShowDescription() {
    PaxUIManager::ShowMessage(LM::_("Description"),
                              ConsumableItemsData::GetFormatedText(*itemData, itemData->description));
    base::CallIfSet(onItemAction, *this);
}

bool ConsumableComponent::WouldReplaceBoost() const {
    return static_cast<bool>(ConsumableManager::GetTimerByBoostCategory(itemData->type, itemData->BoostUI()));
}

ItemPurchase ConsumableComponent::PurchaseFor(ShopItemAction action) {
    return {.item = itemData, .screen = Controller(), .proceed = Starting(action), .stop = StoppingLoading()};
}

/// A list may give the row to another item while a question is open; the answer is then void.
base::Action<> ConsumableComponent::Starting(ShopItemAction action) {
    return Guarded([this, action, item = itemData] {
        if (item == itemData) {
            StartAction(action);
        }
    });
}

base::Action<> ConsumableComponent::StoppingLoading() const {
    return [pressed = pressedButton] { ButtonComponent::TryStopLoading(pressed); };
}

void ConsumableComponent::WarnThen(std::string_view warningKey, base::Action<> proceed) {
    PaxUIManager::ShowLocalizedChoice("POP_UP_WARNING_TITLE", warningKey, "NO_BUTTON", StoppingLoading(), "YES_BUTTON",
                                      std::move(proceed));
}

void ConsumableComponent::StartAction(ShopItemAction action) {
    // Buying a shield does not raise it, so `BUY` skips the question about reinforcements; `USE`
    // and `BUYANDUSE` ask it when `IsUserReinforced` holds.
    const bool raisesShield = itemData->type == ItemType::Shield && action != ShopItemAction::BUY;
    if (raisesShield && Game().kingdom->ReinforceController->IsUserReinforced()) {
        // The first button goes on and the second stops here, the reverse of `WarnThen`.
        PaxUIManager::ShowLocalizedChoice("Warning", "POP_UP_SHIELD_SEND_REINFORCEMENTS_HOME_CONTENT", "ButtonShield",
                                          Guarded([this, action] { ExecuteAction(action); }), "CANCEL",
                                          StoppingLoading());
    } else {
        ExecuteAction(action);
    }
}

void ConsumableComponent::ExecuteAction(ShopItemAction action) {
    itemAction = action;
    // Without its handler the button cannot send the same request twice while a reply is awaited;
    // `FinishAction` subscribes it again.
    pressedButton->StartLoading()->UnSubscribeOnPressEvent(this, &ConsumableComponent::OnItemButton);
    if (IsSpeedUp()) {
        base::CallIfSet(onItemAction, *this);
    }
    // Fixed here because the choice can change before the reply, and `SetOwnedCount` with false
    // lets go of it. Ten chests opened are thus still ten in the popup of `OnActionSucceeded`.
    const int quantity = currentSelectedItemCount;
    const auto onComplete = [this, quantity, item = itemData](int newCount, const ItemActionResponseData& response) {
        if (item == itemData) {
            OnActionSucceeded(newCount, quantity, response);
        }
    };
    const auto onError = [this, item = itemData](int /*code*/) {
        if (item == itemData) {
            OnActionFailed();
        }
    };
    ItemOrder{itemData, action, quantity, timer, Guarded(onComplete), Guarded(onError)}.Send();
}

void ConsumableComponent::OnActionSucceeded(int newCount, int quantity, const ItemActionResponseData& response) {
    // Both are read ahead of the calls that can change them: `FinishAction` resets `itemAction`,
    // and `onItemAction` may give the row to another item.
    const ShopItemAction action = itemAction;
    const base::Ref<ItemData> item = itemData;
    FinishAction();
    if (action != ShopItemAction::BUYANDUSE) {
        SetOwnedCount(newCount, false);
    }
    base::CallIfSet(onItemAction, *this);
    if (item->type == ItemType::Chest && action != ShopItemAction::BUY) {
        UI().ShowPopUp(PaxUINames::OPEN_CHEST_POPUP, ControllerParameters::Empty()
                                                         ->AddParameter("amountChest", quantity)
                                                         ->AddParameter("loots", response.reward.value_or(Loots())));
    }
    // Checked after the listener has run, since it may have reassigned the row. With one left of
    // an item that the shop does not offer, using it brings the count to 0 and the row goes; an
    // item on sale stays at 0.
    if (item == itemData && !item->available_in_shop && OwnedCount() == 0) {
        LeaveList();
    }
}

void ConsumableComponent::OnActionFailed() {
    // The purchase may have gone through before the use failed, and the error does not tell the
    // row which step it was, so the count is read anew from `OwnedCount`.
    const bool mayHaveBought = itemAction == ShopItemAction::BUYANDUSE;
    FinishAction();
    if (mayHaveBought) {
        SetOwnedCount(OwnedCount(), false);
    }
    // A speed-up's listener was told when the request left, so it has to hear of the failure too.
    if (IsSpeedUp()) {
        base::CallIfSet(onItemAction, *this);
    }
}

void ConsumableComponent::FinishAction() {
    itemAction = ShopItemAction::NONE;
    pressedButton->StopLoading()->ClearButtonEvents()->SubscribeOnPressEvent(this, &ConsumableComponent::OnItemButton);
}

}  // namespace tidecrown
