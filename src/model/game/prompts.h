#pragma once

#include <string>
#include <string_view>

#include "model/game/controller_parameters.h"

namespace tidecrown {

/// What shows the model's prompts to the player: the interface's popups and its loading veil.
class PromptDisplay {
public:
    /// An empty label keeps the popup's own. `closeAction` runs however the popup goes away.
    virtual void ShowMessage(std::string_view title, std::string_view text, std::string_view buttonLabel,
                             base::Action<> closeAction) = 0;
    /// The texts and actions are added to `parameters` when a bag is given.
    virtual void ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                            base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                            base::Action<> closeAction, ParametersRef parameters) = 0;
    /// Makes every button and pointer listener deaf, or wakes them.
    virtual void SetInteractionEnabled(bool enabled) = 0;
    /// The veil stays until its last sender has left. A null sender throws.
    virtual void ShowLoadingVeil(const void* sender) = 0;
    virtual void HideLoadingVeil(const void* sender) = 0;

protected:
    ~PromptDisplay() = default;
};

/// The messages and choices that the model puts before the player, through the display that the interface names.
/// Until it names one, and in a program without an interface, they are shown to nobody.
class Prompts {
public:
    /// Names the function that gives the display, for the rest of the run.
    static void SetDisplay(PromptDisplay& (*current)());
    [[nodiscard]] static PromptDisplay& Display();

    static void ShowMessage(std::string_view title, std::string_view text, std::string_view buttonLabel = {},
                            base::Action<> closeAction = {});
    static void ShowMessage(std::string_view text);
    static void ShowLocalizedMessage(std::string_view titleKey, std::string_view textKey,
                                     std::string_view labelKey = {}, base::Action<> closeAction = {});
    static void ShowLocalizedMessage(std::string_view textKey);
    static void ShowLocalizedChoice(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                    base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                    ParametersRef parameters = nullptr);
    /// Opens an address in the device's browser, and says where it lies in a message when there is none to open it.
    /// The message names `shownAddress` when one is given, else the whole address.
    static void OpenInBrowser(const std::string& address, std::string_view shownAddress = {});
    static void SetUiInteractionEnabled(bool enabled) { Display().SetInteractionEnabled(enabled); }
    static void ShowLoadingVeil(const void* sender) { Display().ShowLoadingVeil(sender); }
    static void HideLoadingVeil(const void* sender) { Display().HideLoadingVeil(sender); }
};

}  // namespace tidecrown
