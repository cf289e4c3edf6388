#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;

/// After a logout, the start-up asks here whether to go on with the same city or begin a new one.
class LoginPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* ACCEPT_NEW_GAME = "ACCEPT_NEW_GAME";

    void InitObjects() override;
    /// Asks for consent to tracking, and then completes the login.
    void ShowGRDPPopup();

private:
    void OnNewGameButton();
    void OnAccept();
    void OnLoginButton();
    void OnGRDClosed() { OnLoginButton(); }
    void SetWaiting(bool waiting);
    void LoginCompleted();

    base::Ref<ButtonComponent> _newGameButton;
    base::Ref<ButtonComponent> _loginButton;
};

/// Names the city that a new game would delete.
class WarningPopUpController final : public BasePopUpController {
public:
    void InitObjects() override;

private:
    [[nodiscard]] static std::string GetText();
    void OnButtonYes();
    void OnButtonNo() { OnButtonClose(); }
};

/// Offers, during start-up, to link the device's city to the account that has just signed in.
class LinkAccountPopupController final : public BasePopUpController {
public:
    static constexpr const char* PROVIDER = "{AccountProvider}";

    [[nodiscard]] static std::string Question();

    void InitObjects() override;

private:
    void OnConfirm();
    void OnCancel();
    void Finish(bool alreadyLinked);

    base::Ref<ButtonComponent> confirmButton;
};

}  // namespace tidecrown
