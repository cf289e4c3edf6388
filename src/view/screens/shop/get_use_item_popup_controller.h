#pragma once

#include <string>

#include "base/event.h"
#include "model/designdata/types/item_types.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ItemData;

/// Offers to use an owned item, or to buy and use it, for one action of the screen that opens it. That screen
/// says what using it means, and may refuse or ask first.
class GetUseItemPopupController final : public BasePopUpController {
public:
    enum class ItemsIds { ITM_TP_ADVANCED = 0 };
    [[nodiscard]] static const char* ItemId(ItemsIds id) {
        switch (id) {
            case ItemsIds::ITM_TP_ADVANCED:
                return "ITM_TP_ADVANCED";
        }
        return "";
    }

    static constexpr const char* PARAM_ITEM_ID = "itemID";
    static constexpr const char* PARAM_ITEM_ACTION = "action";
    static constexpr const char* PARAM_CAN_PERFORM_ITEM_ACTION = "performAction";
    static constexpr const char* CURRENCY = "{Currency}";

    /// What the item does once it is used: it reports success or the server's code.
    using ItemAction = base::Action<const base::Action<>&, const base::Action<int>&>;
    /// Runs before the item is used, and calls the continuation with the chosen action when the item may be used.
    using Check = base::Action<ShopItemAction, const base::Action<ShopItemAction>&>;

    static void Show(const std::string& itemId, ItemAction action, Check check);

    void InitObjects() override;

private:
    void ShowOwned();
    void OnButton();
    void CheckCurrency();
    void Proceed(ShopItemAction action);
    void UseItem(ShopItemAction action);
    [[nodiscard]] base::Action<ShopItemAction> Continuation();

    base::Ref<ItemData> itemData;
    int itemsCount = 0;
    ButtonRef button;
    ItemAction itemUseAction;
    Check canPerformAction;
};

}  // namespace tidecrown
