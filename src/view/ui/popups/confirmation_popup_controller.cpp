/*
 * Fills a popup that asks before a purchase or an instant action, and passes the answer on through
 * callbacks from its parameters. `InitObjects` chooses the texts and subscribes the three buttons.
 * The check box changes only this popup's own state until the player confirms, which is when the
 * choice is stored for the currency in question.
 */
#include "view/ui/popups/confirmation_popup_controller.h"

#include "layouts/ConfirmationPopup.h"
#include "model/economy/items/consumable_manager.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {
namespace {

struct TextKeys {
    const char* title;
    const char* body;
    const char* confirm;
};

constexpr TextKeys PURCHASE_KEYS = {"POP_UP_PURCHASE_CONFIRMATION_TITLE", "POP_UP_PURCHASE_CONFIRMATION_CONTENT",
                                    "SHOP_PURCHASE"};
constexpr TextKeys TASK_KEYS = {"POP_UP_INSTANT_ACTION_CONFIRMATION_TITLE",
                                "POP_UP_INSTANT_ACTION_CONFIRMATION_CONTENT", "CONFIRM_BUTTON"};

}  // namespace

void ConfirmationPopupController::InitObjects() {
    using Layout = CNST_ConfirmationPopup;

    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    const bool isTask = bag.GetObject(CONFIRM_TYPE).As<ConfirmationType>(CONFIRM_TYPE) == ConfirmationType::task;
    // Any type other than `task` takes the purchase texts.
    const TextKeys& keys = isTask ? TASK_KEYS : PURCHASE_KEYS;
    // The placeholders are optional: without them the body is given an empty set.
    const auto values = bag.HasObject(PARAM_TEXT) ? bag.GetObject(PARAM_TEXT).TryAs<TextParameters>() : std::nullopt;
    Find(Layout::PATH_TEXT)->SetText(LM::_(keys.title));
    Find(Layout::PATH_DESC)->SetText(LM::_(keys.body, values.value_or(TextParameters())));

    Find<ButtonComponent>(Layout::PATH_CHECK_BOX)->SubscribeOnPressEvent(this, &ConfirmationPopupController::OnCheck);
    // The mark starts hidden to match `check`, which starts false. It takes no raycasts, so it
    // cannot catch presses meant for the check box.
    checkMarkr = Find(Layout::PATH_CHECK_MARKR)->Hide()->SetRaycastTarget(false);
    Find(Layout::PATH_TITLE_NUMBER)->SetText(LM::_("PopUpDismissWarning"));

    Find<ButtonComponent>(Layout::PATH_BUTTON_RIGHT)
        ->SubscribeOnPressEvent(this, &ConfirmationPopupController::OnConfirm)
        ->SetText(LM::_(keys.confirm));
    Find<ButtonComponent>(Layout::PATH_BUTTON_LEFT)
        ->SubscribeOnPressEvent(this, &ConfirmationPopupController::OnCancel)
        ->SetText(LM::_("CANCEL"));
}

void ConfirmationPopupController::OnCheck() {
    check = !check;
    checkMarkr->SetVisible(check);
}

void ConfirmationPopupController::OnConfirm() {
    // The popup closes before the callback runs, so whatever the callback opens comes after this
    // close. The parameters are still read afterwards.
    OnButtonClose();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(PARAM_CONFIRM));
    if (const std::string currency = Parameters()->GetString(CURRENCY_TYPE); currency == "alliance_currency") {
        // The setting says whether to ask, the box whether to stop asking, hence the negation: a
        // ticked box stores false. An unticked one stores true, and any other currency stores
        // nothing.
        ConsumableManager::SetLoyalityConfirm(!check);
    } else if (currency == "hard_currency") {
        ConsumableManager::SetGoldConfirm(!check);
    }
}

// A ticked box has no effect here, as the choice is stored on confirming alone.
void ConfirmationPopupController::OnCancel() {
    OnButtonClose();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(PARAM_CANCEL));
}

}  // namespace tidecrown
