/*
 * Shows a price and marks whether the player can pay it. The price comes from the connected source
 * and the stock from the energy or resource manager; each update stores its number and meets the
 * other in `Refresh`. `Build` has to run before `Init`, since it finds the resource and the
 * amount's fonts.
 */
#include "view/screens/heroes/items/price_component.h"

#include "model/economy/energy_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/registry/fonts.h"
#include "view/screens/heroes/items/currencies.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

void PriceComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    resourceType = Currencies::ResourceTypeOf(*symbol);
    amount = GetChild(AMOUNT);
    font = amount->Symbol().font;
    disabledFont = font ? Fonts::GetFontConfigByTitle(font->Title() + DISABLED) : nullptr;
    SetRaycastTarget(symbol->clickable.value_or(true));
    SubscribeToClick(this, &PriceComponent::ShowRess);
}

void PriceComponent::Init(base::WeakInterface<IPriceDataConnection> source) {
    // Has to come before `connection` is replaced, as it unsubscribes from the old source.
    Disconnect();
    connection = std::move(source);
    if (IsEnergy()) {
        // Energy refills by the clock on the device, and the resource stocks do not hold it.
        Game().energy->OnEnergyUpdate.Add(this, [this](float energy) { UpdateRss(energy); });
        // The stock is set before the price arrives, so that a new widget starts out affordable.
        // With energy 5 and price 10, 0 <= 5 turns `isEnabled` on, then 10 <= 5 turns it off and
        // applies the disabled font. The other way round nothing would flip and the normal font
        // would stay.
        UpdateRss(Game().energy->EnergyCurrentValue());
    } else {
        Game().resources->SubscribeToResourceUpdates(resourceType, this, &PriceComponent::UpdateRss);
    }
    connection.Get()->SubscribeToPriceUpdates(resourceType, this, [this](double price) { UpdatePrice(price); });
}

bool PriceComponent::IsEnergy() const {
    return resourceType == RSS::RESOURCE6;
}

void PriceComponent::Clear() {
    BaseComponent::Clear();
    Disconnect();
}

void PriceComponent::Disconnect() {
    // Also runs before the first `Init` has subscribed anything, hence the check.
    if (connection) {
        connection.Get()->UnsubscribeFromPriceUpdates(resourceType, this);
    }
    if (IsEnergy() && Game().energy) {
        Game().energy->OnEnergyUpdate.RemoveAll(this);
    } else if (Game().resources && !resourceType.empty()) {
        Game().resources->UnsubscribeFromResourceUpdates(resourceType, this, &PriceComponent::UpdateRss);
    }
}

// Call it after `Build`, which subscribes the tap anew.
void PriceComponent::UnsubscribeShowRess() {
    UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &PriceComponent::ShowRess);
}

void PriceComponent::UpdatePrice(double price) {
    currentPrice = price;
    Refresh();
}

void PriceComponent::UpdateRss(double stock) {
    currentResourceAmount = stock;
    Refresh();
}

void PriceComponent::Refresh() {
    amount->SetText(Formatter::FormatResourceAmount(currentPrice));
    if (const bool isAffordable = currentPrice <= currentResourceAmount; isAffordable != isEnabled) {
        isEnabled = isAffordable;
        amount->SetFont(isAffordable ? font : disabledFont);
    }
}

void PriceComponent::ShowRess() {
    Currencies::OpenSourceOf(resourceType, *Controller());
}

}  // namespace tidecrown
