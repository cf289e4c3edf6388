/*
 * Shows the player's stock of one resource and keeps it current. `Build` reads the resource from
 * the symbol, `OnBuildingComplete` subscribes to its updates, and each update lands in
 * `UpdateData`. `_resourceType` is the key for both subscribing and unsubscribing, so it must not
 * change while a subscription stands.
 */
#include "view/screens/heroes/items/resource_component.h"

#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "view/screens/heroes/items/currencies.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

void ResourceComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    _resourceType = Currencies::ResourceTypeOf(*symbol);
    _currencyIcon = GetChild(RESOURCES_ICON);
    SetRaycastTarget(symbol->clickable.value_or(true));
}

void ResourceComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    KeepSubscribed<PaxEventPointerClickHandler>(this, &ResourceComponent::OnTap);
    // Keeps a repeated completion from subscribing twice.
    Unsubscribe();
    Subscribe();
}

void ResourceComponent::Clear() {
    BaseComponent::Clear();
    Unsubscribe();
}

void ResourceComponent::ChangeResourceType(std::string_view resourceType) {
    // The old name is still needed to unsubscribe, so this precedes the change.
    Unsubscribe();
    _resourceType = resourceType;
    Subscribe();
    Currencies::ShowIcon(*_currencyIcon, resourceType);
}

void ResourceComponent::UpdateData(double stock) {
    GetChild(AMOUNT)->SetText(Formatter::FormatResourceAmount(stock));
}

void ResourceComponent::Subscribe() {
    // A symbol that names no resource stays without updates until `ChangeResourceType` gives it
    // one.
    if (Game().resources && !_resourceType.empty()) {
        Game().resources->SubscribeToResourceUpdates(_resourceType, this, &ResourceComponent::UpdateData);
    }
}

void ResourceComponent::Unsubscribe() {
    if (Game().resources && !_resourceType.empty()) {
        Game().resources->UnsubscribeFromResourceUpdates(_resourceType, this, &ResourceComponent::UpdateData);
    }
}

void ResourceComponent::OnTap() {
    if (_resourceType == RSS::ALLIANCE_CURRENCY) {
        ExplainLoyalty();
    } else {
        Currencies::OpenSourceOf(_resourceType, *Controller());
    }
}

/// Loyalty is not for sale. A popup that holds the counter makes way for the hint, and returns after it.
void ResourceComponent::ExplainLoyalty() {
    // Stays empty when the counter is not in a popup, so closing the hint then brings nothing
    // back.
    base::Action<> bringBack;
    if (const base::Ref<BasePopUpController> popup = Controller().As<BasePopUpController>()) {
        // The name and parameters are captured by value, since the popup is hidden before they are
        // used to open it again.
        bringBack = [name = popup->UIObjectType(), bag = popup->Parameters()] { UI().ShowPopUp(name, bag); };
        UI().HidePopUp(popup->UIObjectType());
    }
    PaxUIManager::ShowLocalizedMessage("POP_UP_GET_MORE_LOYALTY_TITLE", "POP_UP_NOT_ENOUGH_LOYALTY_CONTENT", "Close",
                                       std::move(bringBack));
}

}  // namespace tidecrown
