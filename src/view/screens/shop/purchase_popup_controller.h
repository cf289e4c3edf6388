#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// What a finished purchase has delivered. Its close action, which finishes the purchase with the store, runs
/// once however the popup goes: a tap, the back key, or every screen closing.
class PurchasePopupController final : public BasePopUpController {
public:
    static constexpr const char* TRADE_DATA = "TRADE_DARA";
    static constexpr const char* LOOT_DATA = "LOOT_DATA";
    static constexpr const char* CLOSE_CALLBACK = "CLOSE_CALLBACK";
    static constexpr const char* PARAM_POPUP_NAME_TEXT = "POPUP_NAME";
    static constexpr const char* PARAM_POPUP_DESC_TEXT = "POPUP_DESC";

    void InitObjects() override;
    void Destroy() override;

private:
    void RunCloseCallback();

    base::Action<> callback;
};

}  // namespace tidecrown
