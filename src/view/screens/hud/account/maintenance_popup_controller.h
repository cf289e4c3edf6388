#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;

/// Counts down to the announced end of a maintenance, and then offers a restart.
class MaintenancePopupController final : public BasePopUpController {
public:
    static constexpr const char* ETA = "ETA";
    /// Set in the open popup's bag, with a newer `ETA`, by each further maintenance answer.
    static constexpr const char* NEW_TIMER = "NEW_TIMER";

    void InitObjects() override;

private:
    void DoOnUpdate(float deltaTime);
    void ShowCountdown(bool running);
    void OnMaintenanceOver();
    void OnRefresh();
    void OnRestart();

    base::Ref<BaseComponent> _etaVal;
    base::Ref<ButtonComponent> _button;
    float _eta = 0;  // seconds left
};

}  // namespace tidecrown
