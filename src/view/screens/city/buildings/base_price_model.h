#pragma once

#include "base/event.h"
#include "base/ordered_map.h"
#include "view/screens/city/buildings/base_building_model.h"
#include "view/screens/heroes/items/price_data_connection.h"

namespace tidecrown {

/// The model of a screen that shows a price: one amount for each resource, which price widgets follow.
/// While its screen is open it keeps the gold price in step with the player's stocks.
class BasePriceModel : public BaseBuildingModel, public IPriceDataConnection {
public:
    BasePriceModel();

    void Init() override;
    void OnDestroy() override;
    void SubscribeToPriceUpdates(std::string_view resourceType, base::Object* owner,
                                 OnDoubleUpdateDelegate listener) override;
    void UnsubscribeFromPriceUpdates(std::string_view resourceType, const base::Object* owner) override;

    /// The gold that buys what the screen offers, at once.
    [[nodiscard]] virtual int GetInstantAmount() const = 0;

protected:
    /// Tells the listeners only of a real change.
    void SetPriceDelegate(std::string_view resourceType, double value);
    void UpdateHC();
    [[nodiscard]] double Price(std::string_view resourceType) const { return priceValues.ValueOr(resourceType); }
    [[nodiscard]] const base::OrderedMap<std::string, double>& Prices() const { return priceValues; }

private:
    base::OrderedMap<std::string, double> priceValues;
    base::OrderedMap<std::string, base::Event<double>> _priceDelegates;
};

}  // namespace tidecrown
