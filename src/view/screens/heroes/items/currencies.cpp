/*
 * Ties a resource's name to its icon and to the panel where more of it can be had, for the widgets
 * that show stocks and prices.
 */
#include "view/screens/heroes/items/currencies.h"

#include "model/economy/resources/rss.h"
#include "model/registry/sprites.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown::Currencies {

std::string ResourceTypeOf(const PaxSymbol& symbol) {
    for (const char* type : RSS::RESOURCE_TYPES) {
        // The first match in the order of `RESOURCE_TYPES` wins, whether by id or by custom data.
        if (symbol.id == type || symbol.customData == type) {
            return type;
        }
    }
    return {};
}

void ShowIcon(BaseComponent& icon, std::string_view resourceType) {
    if (resourceType == RSS::HARD_CURRENCY) {
        icon.SetImage(Sprites::PaxHC);
    } else if (resourceType == RSS::ALLIANCE_CURRENCY) {
        icon.SetImage(Sprites::PaxAC);
    }
}

void OpenSourceOf(std::string_view resourceType, BaseController& from) {
    if (RSS::IsHC(resourceType)) {
        from.CallNextPanel(PaxUINames::PRIMARY_SHOP, ControllerParameters::Empty());
    } else {
        // The resource's name, not a number, is passed as the tab index.
        from.CallNextPanel(PaxUINames::ADD_RESOURCES_PANEL,
                           ControllerParameters::Empty()->AddParameter("tabIndex", resourceType));
    }
}

}  // namespace tidecrown::Currencies
