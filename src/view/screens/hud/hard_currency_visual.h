#pragma once

#include "view/visuals/visual_object.h"

namespace engine {
class Text;
}

namespace tidecrown {

/// The gold counter of the top bar, which is also the way into the shop.
class HardCurrencyVisual final : public VisualObject {
public:
    static constexpr const char* ROOT = "Root";
    static constexpr const char* SHOP = "Flag/Shop";
    static constexpr const char* SALE = "Flag/Sale";
    static constexpr const char* AMOUNT = "Amount";

    void UpdateData(double amount);
    void OnHardCurrencyButton();

private:
    void WhenStarted() override;

    base::Weak<engine::Text> _amount;
};

}  // namespace tidecrown
