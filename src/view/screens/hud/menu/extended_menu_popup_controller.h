#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// The "more" menu of the bottom bar: settings, account, profile, legal documents, credits, customisation,
/// demolition and the support site.
class ExtendedMenuPopupController final : public BasePopUpController {
public:
    static constexpr int ENTRY_COUNT = 12;
    static constexpr const char* MENU_ICON = "MenuIcon";

    void InitObjects() override;

    void OnCustomize();
    void OnShowOptions();
    void PushNotication();
    void OnShowAccount();
    void OnShowPlayerProfile();
    void OnContactUs();
    void OnTermsAndConditions();
    void OnDestroyBuildingMode();
    void OnCredits();
    /// No entry leads here yet.
    void HowToPlay();

    /// The research that unlocks the customisation, in the academy when there is one.
    static void GoToResearch();

private:
    void CloseAndOpen(std::string_view panel);

    base::Action<> _confirmAction;
};

}  // namespace tidecrown
