#pragma once

#include "base/ref.h"

namespace tidecrown {

class BaseController;
class ItemData;

/// The questions between the wish for one item and its purchase. Each check either tells the player what
/// stands in the way and calls `stop`, or goes on to the next; the last one calls `proceed`.
struct ItemPurchase {
    static constexpr const char* CURRENCY = "{Currency}";
    static constexpr const char* ITEM_NAME = "{ItemName}";
    static constexpr const char* ITEM_PRICE = "{ItemPrice}";

    /// Only gold buys without an alliance.
    void CheckAlliance() const;
    void CheckCurrency() const;
    /// Asks, unless the player or the tutorial has turned that off.
    void Confirm() const;

    base::Ref<ItemData> item;
    /// The screen to which the shop and the list of alliances lead back.
    base::Weak<BaseController> screen;
    base::Action<> proceed;
    base::Action<> stop;
};

}  // namespace tidecrown
