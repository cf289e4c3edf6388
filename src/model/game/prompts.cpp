/*
 * Sends the model's prompts to the display that the interface has named, or to a silent one. The
 * localized variants look up their keys first and then take the same path as the plain ones. The
 * display is asked for anew at each call, so naming another takes effect at once.
 */
#include "model/game/prompts.h"

#include "base/globals.h"
#include "base/log.h"
#include "model/text/lm.h"
#include "platform/device.h"

namespace tidecrown {
namespace {

/// Shows nothing to nobody.
class QuietDisplay final : public PromptDisplay {
public:
    // The actions are dropped without being run, so nothing that waits for a popup to close or for
    // a choice goes on here.
    void ShowMessage(std::string_view /*title*/, std::string_view /*text*/, std::string_view /*buttonLabel*/,
                     base::Action<> /*closeAction*/) override {}
    void ShowChoice(std::string_view /*title*/, std::string_view /*text*/, std::string_view /*leftLabel*/,
                    base::Action<> /*leftAction*/, std::string_view /*rightLabel*/, base::Action<> /*rightAction*/,
                    base::Action<> /*closeAction*/, ParametersRef /*parameters*/) override {}
    void SetInteractionEnabled(bool /*enabled*/) override {}
    void ShowLoadingVeil(const void* /*sender*/) override {}
    void HideLoadingVeil(const void* /*sender*/) override {}
};

// A function rather than an object, so the display need not exist yet when it is named.
PromptDisplay& (*currentDisplay)() = nullptr;

}  // namespace

void Prompts::SetDisplay(PromptDisplay& (*current)()) {
    currentDisplay = current;
    // A reset brings the silent display back.
    base::AtReset([] { currentDisplay = nullptr; });
}

PromptDisplay& Prompts::Display() {
    return currentDisplay ? currentDisplay() : base::Global<QuietDisplay>();
}

void Prompts::ShowMessage(std::string_view title, std::string_view text, std::string_view buttonLabel,
                          base::Action<> closeAction) {
    Display().ShowMessage(title, text, buttonLabel, std::move(closeAction));
}

void Prompts::ShowMessage(std::string_view text) {
    ShowMessage("", text);
}

void Prompts::ShowLocalizedMessage(std::string_view titleKey, std::string_view textKey, std::string_view labelKey,
                                   base::Action<> closeAction) {
    ShowMessage(LM::_(titleKey), LM::_(textKey), LM::_(labelKey), std::move(closeAction));
}

void Prompts::ShowLocalizedMessage(std::string_view textKey) {
    ShowMessage(LM::_(textKey));
}

void Prompts::ShowLocalizedChoice(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                  base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                  ParametersRef parameters) {
    // The null stands for the close action: callers cannot ask here to be told of a popup that
    // closes without a choice.
    Display().ShowChoice(LM::_(titleKey), LM::_(textKey), LM::_(leftKey), std::move(leftAction), LM::_(rightKey),
                         std::move(rightAction), nullptr, std::move(parameters));
}

void Prompts::OpenInBrowser(const std::string& address, std::string_view shownAddress) {
    // Both texts are copied into the callback, because it may run after the caller's strings are
    // gone. The log gets the full address, the player the shown one.
    platform::OpenUrl(address, [address, shown = std::string(shownAddress.empty() ? address : shownAddress)] {
        base::Log::Warning("No browser could be started for {}", address);
        ShowMessage(LM::_("POP_UP_NO_BROWSER_TITLE"), LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", shown}}));
    });
}

}  // namespace tidecrown
