/*
 * Fills the message, choice, quit and help dialogs from the bag they were opened with, and turns
 * their buttons into a close that may be followed by a callback. The choice dialog builds on the
 * message dialog and the quit dialog on the choice dialog, so setup runs from the base outwards
 * and a later step may restyle an earlier one. A press goes through the virtual `OnButtonClose` to
 * the screen manager, which calls `Destroy`, where the close action runs. Callbacks are read from
 * the bag, which the controller still holds after its elements have gone.
 */
#include "view/ui/popups/message_popups.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/MessagePopUp.h"
#include "layouts/ProtectRssPopup.h"
#include "model/game/game_flow.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

void MessagePopUpController::InitObjects() {
    using Layout = CNST_MessagePopUp;

    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    // The message goes to `PATH_DESC` and the title to `PATH_TEXT`. `Find` throws if the layout
    // lacks either.
    Find(Layout::PATH_DESC)->SetText(bag.GetString(PARAM_MESSAGE_TEXT));
    Find(Layout::PATH_TEXT)->SetText(bag.GetString(PARAM_MESSAGE_TITLE));

    // A bag without the flag counts as closable. `close` points to a virtual method, so a derived
    // popup's own `OnButtonClose` is what runs.
    const bool canBeClosed = !bag.HasBool(CAN_BE_CLOSED) || bag.GetBool(CAN_BE_CLOSED);
    const auto close = canBeClosed ? &BasePopUpController::OnButtonClose : &BasePopUpController::OnDoNothing;
    // Derived dialogs come through here too, and a layout without the main button would make
    // `Find` throw.
    if (Find(Layout::PATH_BUTTON_CONTAINER)->HasChild(Layout::MAIN_BUTTON)) {
        Find<ButtonComponent>(Layout::PATH_MAIN_BUTTON)->SubscribeOnPressEvent(this, close);
    }
    if (bag.HasString(PARAM_BUTTON_LABEL) && !bag.GetString(PARAM_BUTTON_LABEL).empty()) {
        Find(Layout::PATH_MAIN_BUTTON)->SetText(bag.GetString(PARAM_BUTTON_LABEL));
    }
    // The root closes on a click, so the container needs a click handler that does nothing: a tap
    // on the dialog itself must not count as one outside it.
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, close);
    Find(Layout::PATH_CONTAINER)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
}

// The elements go first, so the action already finds the popup gone from the screen and may open
// another.
void MessagePopUpController::Destroy() {
    BasePopUpController::Destroy();
    if (Parameters()) {
        base::CallIfSet(Parameters()->GetObject<base::Action<>>(CLOSE_ACTION));
    }
}

// Compares finished texts, not keys: a label matches only if it equals the translation of one of
// the keys in the current language.
bool ChoicePopUpController::IsWayBack(std::string_view label) {
    constexpr const char* WAY_BACK_KEYS[] = {"CANCEL", "NO_BUTTON", "Close"};
    return std::ranges::any_of(WAY_BACK_KEYS, [label](const char* key) { return LM::_(key) == label; });
}

void ChoicePopUpController::InitObjects() {
    MessagePopUpController::InitObjects();
    const std::string leftText = Parameters()->GetString(PARAM_LEFT_BUTTON_TEXT);
    const std::string rightText = Parameters()->GetString(PARAM_RIGHT_BUTTON_TEXT);
    const ButtonRef left = Find<ButtonComponent>(CNST_ChoicePopUp::PATH_BUTTON_LEFT);
    const ButtonRef right = Find<ButtonComponent>(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    left->SubscribeOnPressEvent(this, &ChoicePopUpController::OnButtonLeft)->SetText(leftText);
    right->SubscribeOnPressEvent(this, &ChoicePopUpController::OnButtonRight)->SetText(rightText);
    // The layout colours the right button. Whichever side a caller puts the action on, the action is the coloured
    // button and the way back is the plain one.
    const bool actionOnTheLeft = IsWayBack(rightText) && !IsWayBack(leftText);
    // With "Delete" on the left and the translated "CANCEL" on the right the images are swapped.
    // If both labels are ways back, or neither is, the layout's colours stay.
    if (actionOnTheLeft) {
        left->SetImage(right->Symbol().image);
        right->SetImage(left->Symbol().image);
    }
    // Comes after the swap, because it replaces the image that the action's button has just been
    // given.
    if (Parameters()->IsTrue(PARAM_ACTION_LOSES)) {
        (actionOnTheLeft ? left : right)->SetImage(Sprites::Button_Red_x246);
    }
}

void ChoicePopUpController::OnButtonLeft() {
    CloseAndRun(PARAM_LEFT_BUTTON_ACTION);
}

void ChoicePopUpController::OnButtonRight() {
    CloseAndRun(PARAM_RIGHT_BUTTON_ACTION);
}

// Closes before running, so that a popup opened by the action is not the newest one when the close
// happens. The bag's `CLOSE_ACTION` therefore runs before the button's own action.
void ChoicePopUpController::CloseAndRun(std::string_view actionName) {
    OnButtonClose();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(actionName));
}

// `onCancel` belongs to the left button alone. A tap outside the dialog closes it without running
// the callback.
void QuitAppPopupController::Show(bool overrideSorting, base::Action<> onCancel) {
    const std::string leave = LM::_("POP_UP_LEAVE_GAME_TITLE");
    UI().ShowPopUp(PaxUINames::CHOICE_POP_UP, ControllerType::Of<QuitAppPopupController>(),
                   ControllerParameters::Empty()
                       ->AddBoolParameter(OVERRIDE_SORTING, overrideSorting)
                       ->AddParameter(PARAM_MESSAGE_TITLE, leave)
                       ->AddParameter(PARAM_MESSAGE_TEXT, LM::_("POP_UP_LEAVE_GAME_CONTENT"))
                       ->AddParameter(PARAM_LEFT_BUTTON_TEXT, LM::_("CANCEL"))
                       ->AddParameter(PARAM_LEFT_BUTTON_ACTION, std::move(onCancel))
                       ->AddParameter(PARAM_RIGHT_BUTTON_TEXT, leave)
                       ->AddParameter(PARAM_RIGHT_BUTTON_ACTION, [] { Flow().QuitGame(); }));
}

// Looks through the whole stack, since another popup may lie over this one.
bool QuitAppPopupController::IsShown() {
    return std::ranges::any_of(UI().CurrentPopUps(), [](const base::Ref<BaseController>& popup) {
        return static_cast<bool>(popup.As<QuitAppPopupController>());
    });
}

void QuitAppPopupController::Hide() {
    UI().HidePopUp<QuitAppPopupController>();
}

void QuitAppPopupController::InitObjects() {
    ChoicePopUpController::InitObjects();
    if (Parameters()->GetBool(OVERRIDE_SORTING)) {
        const auto canvas = RootComponent()->GetNode().GetOrAdd<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SORTING_ORDER);
    }
}

// The inherited version closes the newest popup. This one closes by class, so a popup opened above
// it stays.
void QuitAppPopupController::OnButtonClose() {
    Hide();
}

void ProtectRssPopupController::InitObjects() {
    using Layout = CNST_ProtectRssPopup;

    BasePopUpController::InitObjects();
    Find(Layout::PATH_POPUP_NAME)->SetText(LM::_(Parameters()->GetString(PARAM_TITLE)));
    Find(Layout::PATH_DESCRIPTION_TEXT)->SetText(LM::_(Parameters()->GetString(PARAM_CONTENT1)));
    Find(Layout::PATH_DESCRIPTION)->SetText(LM::_(Parameters()->GetString(PARAM_CONTENT2)));
    // Without an icon in the bag the image is set to null.
    Find(Layout::PATH_ICON_RIGHT)->SetImage(Parameters()->GetObject<const SpriteConfig*>(PARAM_ICON).value_or(nullptr));
    Find(Layout::PATH_SHARE_ICON)->Hide();
    Find(Layout::PATH_PIN_ICON)->Hide();
    Find<ButtonComponent>(Layout::PATH_O_K_BUTTON)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    RootComponent()->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
}

}  // namespace tidecrown
