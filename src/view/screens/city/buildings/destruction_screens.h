#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// A bar over the free-moving city. For as long as it is open, buildings offer their demolition.
class DestructionModePanelController final : public BaseController {
public:
    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    [[nodiscard]] bool IsCameraLocked() const override { return false; }
    [[nodiscard]] bool WillZoomOnClose() const override { return false; }
    void Destroy() override;
};

/// Asks before one building is torn down.
class DestroyConfirmationPopupController final : public BasePopUpController {
public:
    /// A callback; optional.
    static constexpr const char* DestroyActionParemeter = "DestroyAction";

    void InitObjects() override;

private:
    void OnConfirm();

    base::Action<> destroyAction;
};

}  // namespace tidecrown
