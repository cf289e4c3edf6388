#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class InputTextComponent;

/// Applies to a private alliance, with a short message.
class ApplyPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_ALLIANCE_ID = "allianceId";
    static constexpr const char* PARAM_ALLIANCE_NAME = "allianceName";
    static constexpr int MESSAGE_LIMIT = 30;

    void InitObjects() override;

private:
    void OnMessageChanged();
    void OnSend();

    base::Ref<InputTextComponent> _message;
};

}  // namespace tidecrown
