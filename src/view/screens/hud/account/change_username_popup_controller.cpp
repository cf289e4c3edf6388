/*
 * Asks for a text within a length range and hands it to the caller's action. ShowPopup packs the
 * limits, the action, the title key and the name flag as parameters, and PrepareModel reads them
 * back before it wires the field. UpdateState checks the text after each change and enables the OK
 * button to match, which is the check OnButtonOK relies on.
 */
#include "view/screens/hud/account/change_username_popup_controller.h"

#include "base/text.h"
#include "layouts/ChangeUsernamePopup.h"
#include "model/text/formatter.h"
#include "view/ui/widgets.h"

namespace tidecrown {

using Layout = CNST_ChangeUsernamePopup;

void ChangeUsernamePopupController::ShowPopup(int minimum, int maximum, TextAction action, std::string_view titleKey,
                                              bool isName) {
    UI().ShowPopUp(PaxUINames::CHANGE_USERNAME_POPUP, ControllerParameters::Empty()
                                                          ->AddParameter(PARAM_MIN_LIMIT, minimum)
                                                          ->AddParameter(PARAM_MAX_LIMIT, maximum)
                                                          ->AddParameter(PARAM_ACTION_BUTTON, std::move(action))
                                                          ->AddParameter(PARAM_SET_TITLE, titleKey)
                                                          ->AddBoolParameter(PARAM_IS_NAME, isName));
}

void ChangeUsernamePopupController::PrepareModel() {
    BasePopUpController::PrepareModel();
    MIN_SIZE = Parameters()->GetInteger(PARAM_MIN_LIMIT);
    MAX_SIZE = Parameters()->GetInteger(PARAM_MAX_LIMIT);
    onButtonAction = Parameters()->GetObject<TextAction>(PARAM_ACTION_BUTTON);
    _isName = Parameters()->IsTrue(PARAM_IS_NAME);

    RootComponent()->SubscribeToClick(this, &ChangeUsernamePopupController::OnButtonClose);
    Find(Layout::PATH_CONTAINER)->SubscribeToClick(this, &ChangeUsernamePopupController::OnDoNothing);
    // Without a title key the layout's own text stays.
    if (Parameters()->HasString(PARAM_SET_TITLE) && !Parameters()->GetString(PARAM_SET_TITLE).empty()) {
        Find(Layout::PATH_TEXT)->SetText(LM::_(Parameters()->GetString(PARAM_SET_TITLE)));
    }
    Find(Layout::PATH_DESC)
        ->SetText(LM::_("MINIMUM_MAXIMUM_CHARACTERS",
                        {{MINIMUM_CHARACTERS_NUMBER, MIN_SIZE}, {MAXIMUM_CHARACTERS_NUMBER, MAX_SIZE}}));
    Find<ButtonComponent>(Layout::PATH_O_K_BUTTON)
        ->SubscribeOnPressEvent(this, &ChangeUsernamePopupController::OnButtonOK);

    inputText = Find<InputTextComponent>(Layout::PATH_USER_NAME_INPUT);
    inputText->SubscribeOnChangeValue(this, &ChangeUsernamePopupController::UpdateState)->SelectInputField();
    // The field has not changed yet, so the first check is made by hand; the button and icons then
    // match the starting text.
    UpdateState();
}

void ChangeUsernamePopupController::UpdateState() {
    const std::string text = inputText->GetText();
    // Counted in UTF-16 units, not bytes or visible characters: an accented letter in one code
    // point of the basic plane counts 1 and an emoji outside that plane 2, so the two together
    // make 3.
    const int length = base::Utf16Length(text);
    // Names are also refused if they hold an alliance tag; other texts may hold one.
    const bool valid = length >= MIN_SIZE && length <= MAX_SIZE && !Formatter::HasWhitespaceOnly(text) &&
                       !(_isName && Formatter::HoldsAllianceTag(text));
    Find<ButtonComponent>(Layout::PATH_O_K_BUTTON)->SetEnabled(valid);
    Find(Layout::PATH_CHECK_ICON)->SetVisible(valid);
    Find(Layout::PATH_CROSS_ICON)->SetVisible(!valid);
}

void ChangeUsernamePopupController::OnButtonOK() {
    base::CallIfSet(onButtonAction, inputText->GetText());
    UI().HidePopUp<ChangeUsernamePopupController>();  // the action may have opened a newer popup
}

}  // namespace tidecrown
