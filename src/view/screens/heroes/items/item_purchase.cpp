/*
 * Takes one item through the questions that precede its purchase: alliance, then stock, then
 * confirmation. `CheckAlliance` leads to `CheckCurrency` and that to `Confirm`, so a caller that
 * needs no alliance question may start at the second. The object keeps no progress of its own;
 * each step reads the currency from the item again, and the outcome reaches the caller through
 * `proceed` or `stop`, both of which must be set.
 */
#include "view/screens/heroes/items/item_purchase.h"

#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"
#include "view/ui/popups/confirmation_popup_controller.h"

namespace tidecrown {
namespace {

constexpr const char* CONFIRMATIONS_LOCK = "Confirmations";

base::Action<> OpeningNext(const base::Weak<BaseController>& screen, const char* panel) {
    // Held weakly because the popup can outlast the screen; the button then does nothing.
    return [screen, panel] {
        if (screen) {
            screen->CallNextPanel(panel, ControllerParameters::Empty());
        }
    };
}

bool WantsConfirmation(std::string_view currency) {
    // The tutorial's lock outranks both settings. Gold and loyalty each have their own, and any
    // other currency is bought without asking.
    if (Game().tutorial->IsLocked(CONFIRMATIONS_LOCK)) {
        return false;
    }
    return RSS::IsHC(currency) ? ConsumableManager::GoldConfirm()
                               : currency == RSS::ALLIANCE_CURRENCY && ConsumableManager::LoyalityConfirm();
}

}  // namespace

void ItemPurchase::CheckAlliance() const {
    const std::string currency = item->GetCurrencyType();
    if (RSS::IsHC(currency) || (currency == RSS::ALLIANCE_CURRENCY && Game().alliance->IsInAlliance())) {
        CheckCurrency();
        return;
    }
    PaxUIManager::ShowLocalizedChoice("UIButtonJoinAlliance", "POP_UP_ALLIANCE_REQUIRED", "CANCEL", nullptr,
                                      "UIButtonJoinAlliance", OpeningNext(screen, PaxUINames::ALLIANCE_JOIN));
    // Neither answer leads back to this purchase, so it ends at once, before the player has
    // chosen.
    stop();
}

void ItemPurchase::CheckCurrency() const {
    const std::string currency = item->GetCurrencyType();
    // A stock equal to the cost is enough: 100 against 100 is not short, 99 is.
    const bool isShort = RSS::Cur(currency) < item->GetCost();
    if (isShort && currency == RSS::ALLIANCE_CURRENCY) {
        PaxUIManager::ShowLocalizedMessage("POP_UP_NOT_ENOUGH_LOYALTY_TITLE", "POP_UP_NOT_ENOUGH_LOYALTY_CONTENT");
        stop();
    } else if (isShort && RSS::IsHC(currency)) {
        const TextParameters values = {{CURRENCY, LM::_(currency)}};
        PaxUIManager::ShowChoice(LM::_("POP_UP_NOT_ENOUGH_CURRENCY_TITLE", values),
                                 LM::_("POP_UP_NOT_ENOUGH_CURRENCY_CONTENT", values), LM::_("CANCEL"), stop,
                                 LM::_("ButtonOK"), OpeningNext(screen, PaxUINames::PRIMARY_SHOP));
        // Needed for the shop button, which does not call `stop` itself. After CANCEL it has run
        // twice, so `stop` must bear repeated calls.
        stop();
    } else {
        Confirm();
    }
}

void ItemPurchase::Confirm() const {
    using Popup = ConfirmationPopupController;

    const std::string currency = item->GetCurrencyType();
    if (!WantsConfirmation(currency)) {
        proceed();
        return;
    }
    const TextParameters values = {{ITEM_NAME, ConsumableItemsData::GetFormatedText(*item, item->name)},
                                   {ITEM_PRICE, item->GetCost()},
                                   {CURRENCY, LM::_(currency)}};
    UI().ShowPopUp(PaxUINames::CONFIRMATION_POPUP, ControllerParameters::Empty()
                                                       ->AddParameter(Popup::PARAM_TEXT, values)
                                                       ->AddParameter(Popup::PARAM_CONFIRM, proceed)
                                                       ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::consumable)
                                                       ->AddParameter(Popup::PARAM_CANCEL, stop)
                                                       ->AddParameter(Popup::CURRENCY_TYPE, currency));
}

}  // namespace tidecrown
