#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

enum class ConfirmationType { consumable, task };

/// Asks before gold or loyalty is spent, with a check box that stops the asking.
class ConfirmationPopupController final : public BasePopUpController {
public:
    // Callbacks.
    static constexpr const char* PARAM_CONFIRM = "PARAM_CONFIRM";
    static constexpr const char* PARAM_CANCEL = "PARAM_CANCEL";
    /// The placeholders of the body, as `TextParameters`.
    static constexpr const char* PARAM_TEXT = "PARAM_TEXT";
    /// "hard_currency" or "alliance_currency".
    static constexpr const char* CURRENCY_TYPE = "CURRENCY_TYPE";
    /// A `ConfirmationType`.
    static constexpr const char* CONFIRM_TYPE = "CONFIRM_TYPE";
    static constexpr const char* TASK_PRICE = "{TaskPrice}";

    void InitObjects() override;

private:
    void OnCheck();
    void OnConfirm();
    void OnCancel();

    base::Ref<BaseComponent> checkMarkr;
    bool check = false;
};

}  // namespace tidecrown
