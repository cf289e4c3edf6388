#include "base/log.h"
#include "model/text/lm.h"
#include "platform/device.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

ParametersRef WithMessage(const ParametersRef& given, std::string_view title, std::string_view text,
                          base::Action<> closeAction) {
    const ParametersRef bag = given ? given : ControllerParameters::Empty();
    if (closeAction) {
        bag->AddParameter(MessagePopUpController::CLOSE_ACTION, std::move(closeAction));
    }
    return bag->AddParameter(MessagePopUpController::PARAM_MESSAGE_TITLE, title)
        ->AddParameter(MessagePopUpController::PARAM_MESSAGE_TEXT, text);
}

}  // namespace

void PaxUIManager::ShowMessage(std::string_view title, std::string_view text, std::string_view buttonLabel,
                               base::Action<> closeAction) {
    UI().ShowPopUp(PaxUINames::MESSAGE_POP_UP,
                   WithMessage(nullptr, title, text, std::move(closeAction))
                       ->AddParameter(MessagePopUpController::PARAM_BUTTON_LABEL, buttonLabel));
}

void PaxUIManager::ShowMessage(std::string_view text) {
    ShowMessage("", text);
}

void PaxUIManager::OpenInBrowser(const std::string& address, std::string_view shownAddress) {
    platform::OpenUrl(address, [address, shown = std::string(shownAddress.empty() ? address : shownAddress)] {
        base::Log::Warning("No browser could be started for {}", address);
        ShowMessage(LM::_("POP_UP_NO_BROWSER_TITLE"), LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", shown}}));
    });
}

void PaxUIManager::ShowLocalizedMessage(std::string_view titleKey, std::string_view textKey, std::string_view labelKey,
                                        base::Action<> closeAction) {
    ShowMessage(LM::_(titleKey), LM::_(textKey), LM::_(labelKey), std::move(closeAction));
}

void PaxUIManager::ShowLocalizedMessage(std::string_view textKey) {
    ShowMessage(LM::_(textKey));
}

void PaxUIManager::ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                              base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                              ParametersRef parameters) {
    ShowChoice(title, text, leftLabel, std::move(leftAction), rightLabel, std::move(rightAction), nullptr,
               std::move(parameters));
}

void PaxUIManager::ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                              base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                              base::Action<> closeAction, ParametersRef parameters) {
    UI().ShowPopUp(PaxUINames::CHOICE_POP_UP,
                   WithMessage(parameters, title, text, std::move(closeAction))
                       ->AddParameter(ChoicePopUpController::PARAM_LEFT_BUTTON_TEXT, leftLabel)
                       ->AddParameter(ChoicePopUpController::PARAM_LEFT_BUTTON_ACTION, std::move(leftAction))
                       ->AddParameter(ChoicePopUpController::PARAM_RIGHT_BUTTON_TEXT, rightLabel)
                       ->AddParameter(ChoicePopUpController::PARAM_RIGHT_BUTTON_ACTION, std::move(rightAction)));
}

void PaxUIManager::ShowLocalizedChoice(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                       base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                       ParametersRef parameters) {
    ShowLocalizedChoise(titleKey, textKey, leftKey, std::move(leftAction), rightKey, std::move(rightAction), nullptr,
                        std::move(parameters));
}

void PaxUIManager::ShowLocalizedChoise(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                       base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                       base::Action<> closeAction, ParametersRef parameters) {
    ShowChoice(LM::_(titleKey), LM::_(textKey), LM::_(leftKey), std::move(leftAction), LM::_(rightKey),
               std::move(rightAction), std::move(closeAction), std::move(parameters));
}

}  // namespace tidecrown
