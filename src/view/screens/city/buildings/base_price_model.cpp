/*
 * Keeps one price for each resource type and tells that type's listeners when it changes. The
 * constructor creates the entries, and later lookups use `at`, so RSS::RESOURCE_TYPES must contain
 * each type that is asked for, HARD_CURRENCY included. Between Init and OnDestroy, a change in the
 * player's resources recalculates the gold price.
 */
#include "view/screens/city/buildings/base_price_model.h"

#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

BasePriceModel::BasePriceModel() {
    for (const char* type : RSS::RESOURCE_TYPES) {
        priceValues[type] = 0;
        _priceDelegates[type] = {};
    }
}

void BasePriceModel::Init() {
    BaseBuildingModel::Init();
    Game().resources->SubscribeToResourceUpdates(this, &BasePriceModel::UpdateHC);
}

void BasePriceModel::OnDestroy() {
    BaseBuildingModel::OnDestroy();
    if (Game().resources) {  // a restart drops the managers first
        Game().resources->UnsubscribeFromResourceUpdates(this, &BasePriceModel::UpdateHC);
    }
}

void BasePriceModel::SubscribeToPriceUpdates(std::string_view resourceType, base::Object* owner,
                                             OnDoubleUpdateDelegate listener) {
    _priceDelegates.at(resourceType).Add(owner, listener);
    // The listener hears the present price at once, since the next event comes only with a change.
    listener(priceValues.at(resourceType));
}

void BasePriceModel::UnsubscribeFromPriceUpdates(std::string_view resourceType, const base::Object* owner) {
    _priceDelegates.at(resourceType).RemoveAll(owner);
}

void BasePriceModel::SetPriceDelegate(std::string_view resourceType, double value) {
    // The new value is stored before the listeners hear of it, so one that reads the price sees
    // the same number. Going from 120 to 120 raises nothing, while going from 120 to 90 raises 90.
    if (std::exchange(priceValues.at(resourceType), value) != value) {
        _priceDelegates.at(resourceType).Raise(value);
    }
}

void BasePriceModel::UpdateHC() {
    SetPriceDelegate(RSS::HARD_CURRENCY, GetInstantAmount());
}

}  // namespace tidecrown
