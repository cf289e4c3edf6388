/*
 * Routes a purchase for gold to one of three outcomes: an offer to visit the shop, a confirmation
 * popup, or the purchase itself at once.
 */
#include "view/screens/city/instant_purchase.h"

#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/text/lm.h"
#include "view/screens/heroes/items/currencies.h"
#include "view/ui/popups/confirmation_popup_controller.h"

namespace tidecrown {
namespace {

void OfferShop(BaseController& screen) {
    // Refusing has no action attached. The other lambda keeps only a reference to `screen`, so it
    // is handed over through `Guarded`.
    PaxUIManager::ShowLocalizedChoice(
        "Not enough gold", "You don't have enough gold to complete this purchase.\nWould You like to acquire more?",
        "NO_BUTTON", nullptr, "Go to shop",
        screen.Guarded([&screen] { Currencies::OpenSourceOf(RSS::HARD_CURRENCY, screen); }));
}

// Both callbacks move into the popup's parameters and run after this returns, so they must not
// refer to the caller's locals.
void AskToConfirm(int price, base::Action<> proceed, base::Action<> onDeclined) {
    using Popup = ConfirmationPopupController;

    const TextParameters values = {{Popup::TASK_PRICE, price}, {"{Currency}", LM::_(RSS::HARD_CURRENCY)}};
    UI().ShowPopUp(PaxUINames::CONFIRMATION_POPUP, ControllerParameters::Empty()
                                                       ->AddParameter(Popup::PARAM_TEXT, values)
                                                       ->AddParameter(Popup::PARAM_CONFIRM, std::move(proceed))
                                                       ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::task)
                                                       ->AddParameter(Popup::PARAM_CANCEL, std::move(onDeclined))
                                                       ->AddParameter(Popup::CURRENCY_TYPE, RSS::HARD_CURRENCY));
}

}  // namespace

void OfferInstantPurchase(BaseController& screen, int price, base::Action<> proceed, base::Action<> onDeclined) {
    // A price equal to the balance is affordable: with 100 gold, 100 goes on and 101 leads to the
    // shop. On the shop path neither `proceed` nor `onDeclined` is called.
    if (price > RSS::CurHC()) {
        OfferShop(screen);
    } else if (ConsumableManager::GoldConfirm()) {
        AskToConfirm(price, std::move(proceed), std::move(onDeclined));
    } else {
        proceed();
    }
}

}  // namespace tidecrown
