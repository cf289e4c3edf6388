/*
 * Prices the crafting of an item and builds the request for it. SetItem has to come before the
 * prices, the instant amount or the request are asked for, since they read _item. While the model
 * is initialised, each change of the crafting context runs InitPrices again.
 */
#include "view/screens/crafting/crafting_model.h"

#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/economy/modifiers/crafting_context.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

CraftingModel::CraftingModel() : craftingContext(base::Make<CraftingContext>(true, true)) {}

void CraftingModel::SetItem(const base::Ref<HeroItem>& item) {
    _item = item;
    craftingContext->SetGeneralStatus(item);
}

void CraftingModel::InitPrices() {
    for (const auto& [resource, amount] : _item->cost) {
        SetPriceDelegate(resource, craftingContext->GetFinalValue(CraftingContext::cost, resource));
    }
    SetPriceDelegate(RSS::HARD_CURRENCY, GetInstantAmount());
}

int CraftingModel::GetInstantAmount() const {
    // Works from the base time and base cost, not the modified ones. An empty result for the
    // missing resources counts as none, which leaves only the time to pay for.
    return HCCalc::_(_item->construction_time,
                     Game().resources->CalculateMissingRes(_item->cost).value_or(ResourceAmounts()));
}

double CraftingModel::GetFinalTimer() const {
    return craftingContext->GetFinalValue(CraftingContext::construction_time);
}

bool CraftingModel::CanAffordCost() const {
    ResourceAmounts priced;
    for (const auto& [resource, amount] : _item->cost) {
        // Reads the prices that InitPrices has set, so that must have run first.
        priced[resource] = Price(resource);
    }
    return Game().resources->IfResourcesAvailable(priced);
}

NormalCraftingRequestData CraftingModel::GetRequestData(bool instant) const {
    return {.hero_item_id = _item->code, .material_levels = materialsSet, .instant = instant};
}

void CraftingModel::Init() {
    BasePriceModel::Init();
    craftingContext->contextModifiedEvent.Add(this, &CraftingModel::InitPrices);
}

void CraftingModel::OnDestroy() {
    BasePriceModel::OnDestroy();
    // Undoes the subscription made in Init; the context is shared by reference and could otherwise
    // call a model that is gone.
    craftingContext->contextModifiedEvent.Remove(this, &CraftingModel::InitPrices);
}

}  // namespace tidecrown
