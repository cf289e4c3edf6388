/*
 * Turns requests for a message, a choice or a loading veil into popups with a filled bag.
 * `ServeTheModel` registers this interface with the model, whose prompts then arrive at
 * `PopupPrompts` and go on to the screen manager. The choice shortcuts end in a single overload
 * that fills the bag, and `WithMessage` supplies the part that messages and choices share.
 */
#include "base/globals.h"
#include "model/game/prompts.h"
#include "model/text/lm.h"
#include "view/ui/hud/screen_badges.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

ParametersRef WithMessage(const ParametersRef& given, std::string_view title, std::string_view text,
                          base::Action<> closeAction) {
    // A given bag is filled in place, so the caller's extra entries, such as `PARAM_ACTION_LOSES`,
    // reach the popup, and the caller should not reuse the bag for another one.
    const ParametersRef bag = given ? given : ControllerParameters::Empty();
    // An unset action is left out of the bag altogether.
    if (closeAction) {
        bag->AddParameter(MessagePopUpController::CLOSE_ACTION, std::move(closeAction));
    }
    return bag->AddParameter(MessagePopUpController::PARAM_MESSAGE_TITLE, title)
        ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TEXT, text);
}

/// The model's prompts, as this interface's popups and veil.
class PopupPrompts final : public PromptDisplay {
public:
    // An empty label is passed on as it is; the popup then keeps the text of its layout.
    void ShowMessage(std::string_view title, std::string_view text, std::string_view buttonLabel,
                     base::Action<> closeAction) override {
        UI().ShowPopUp(PaxUINames::MESSAGE_POP_UP,
                       WithMessage(nullptr, title, text, std::move(closeAction))
                           ->AddParameter(MessagePopUpController::PARAM_BUTTON_LABEL, buttonLabel));
    }
    void ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                    base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                    base::Action<> closeAction, ParametersRef parameters) override {
        PaxUIManager::ShowChoice(title, text, leftLabel, std::move(leftAction), rightLabel, std::move(rightAction),
                                 std::move(closeAction), std::move(parameters));
    }
    void SetInteractionEnabled(bool enabled) override { PaxUIManager::SetUiInteractionEnabled(enabled); }
    void ShowLoadingVeil(const void* sender) override { UI().ShowLoadingVeil(sender); }
    void HideLoadingVeil(const void* sender) override { UI().HideLoadingVeil(sender); }
};

}  // namespace

void PaxUIManager::ServeTheModel() {
    // Functions are registered rather than objects, so each display is looked up when the model
    // asks for it. The screen journal is the manager itself.
    Prompts::SetDisplay([]() -> PromptDisplay& { return base::Global<PopupPrompts>(); });
    SetScreenJournal([]() -> ScreenJournal& { return UI(); });
    SetBadgeDisplay([]() -> BadgeDisplay& { return base::Global<ScreenBadges>(); });
}

void PaxUIManager::ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                              base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                              ParametersRef parameters) {
    // The extra null is the close action and selects the longer overload.
    ShowChoice(title, text, leftLabel, std::move(leftAction), rightLabel, std::move(rightAction), nullptr,
               std::move(parameters));
}

void PaxUIManager::ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                              base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                              base::Action<> closeAction, ParametersRef parameters) {
    // Opens at once, without the panel queue. After a press the close action runs before the
    // action of the button.
    UI().ShowPopUp(PaxUINames::CHOICE_POP_UP,
                   WithMessage(parameters, title, text, std::move(closeAction))
                       ->AddParameter(ChoicePopUpController::PARAM_LEFT_BUTTON_TEXT, leftLabel)
                       ->AddParameter(ChoicePopUpController::PARAM_LEFT_BUTTON_ACTION, std::move(leftAction))
                       ->AddParameter(ChoicePopUpController::PARAM_RIGHT_BUTTON_TEXT, rightLabel)
                       ->AddParameter(ChoicePopUpController::PARAM_RIGHT_BUTTON_ACTION, std::move(rightAction)));
}

// Takes keys where `ShowChoice` takes finished texts. Translating the labels here also lets the
// popup recognise a way back: the key "CANCEL" becomes the very text that it compares with.
void PaxUIManager::ShowLocalizedChoise(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                       base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                       base::Action<> closeAction, ParametersRef parameters) {
    ShowChoice(LM::_(titleKey), LM::_(textKey), LM::_(leftKey), std::move(leftAction), LM::_(rightKey),
               std::move(rightAction), std::move(closeAction), std::move(parameters));
}

}  // namespace tidecrown
