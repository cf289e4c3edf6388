#pragma once

#include "base/listeners.h"
#include "view/screens/heroes/items/price_data_connection.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

/// The price of an action in the resource that its layer names. The amount takes the "_Disabled" variant of
/// its font while the player cannot afford it, and a tap leads to where more can be had.
class PriceComponent final : public BaseComponent {
public:
    static constexpr const char* AMOUNT = "Amount";
    static constexpr const char* DISABLED = "_Disabled";

    /// Follows the source's price and the player's stock until it is cleared.
    void Init(base::WeakInterface<IPriceDataConnection> source);
    /// From now on a tap opens nothing.
    void UnsubscribeShowRess();
    void UpdatePrice(double price);
    void UpdateRss(double stock);
    void ResetValue() { UpdatePrice(0); }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void Clear() override;

private:
    void Disconnect();
    /// "Resource6" is the energy that fights with raiders cost.
    [[nodiscard]] bool IsEnergy() const;
    void Refresh();
    void ShowRess();

    std::string resourceType;
    double currentPrice = 0;
    double currentResourceAmount = 0;
    const FontConfiguration* font = nullptr;
    const FontConfiguration* disabledFont = nullptr;
    ComponentRef amount;
    bool isEnabled = false;  // the normal font is applied
    base::WeakInterface<IPriceDataConnection> connection;
};

}  // namespace tidecrown
