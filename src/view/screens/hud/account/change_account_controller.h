#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;

/// Shows whether the city is linked to a games account, links it, and logs out.
class ChangeAccountController final : public BreadcrumbsController {
public:
    static constexpr const char* PLAYER_NAME = "{PlayerName}";

    void InitObjects() override;

private:
    void SetAccStatus();
    void RefreshLoginInfo();

    void OnInfo();
    void OnLink();
    void OnLinkSetup();
    void OnLinkError(int code);
    void OnLogout();
    void RestFirstPartyLoginSkip();

    std::string _accountTypeTxt;
    base::Ref<BaseComponent> _accountRow;
    base::Ref<ButtonComponent> _linkButton;
};

}  // namespace tidecrown
