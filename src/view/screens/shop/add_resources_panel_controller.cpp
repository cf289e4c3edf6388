/*
 * Lists the resource packs of design data under one tab for each resource. CacheItemsData groups
 * and sorts the packs once at the opening, and BuildList redraws the rows for currentResource,
 * first for the starting tab and then on each tab change. The id of a tab doubles as the resource
 * key of itemsData, so the two must match. The cache and listComponent must be ready before the
 * tabs are walked, because BuildList uses both.
 */
#include "view/screens/shop/add_resources_panel_controller.h"

#include <algorithm>

#include "layouts/AddResourcesPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/item_parameters.h"
#include "model/economy/resources/rss.h"
#include "model/text/localization_manager.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/heroes/items/resource_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AddResourcesPanel;

// Callers must pass an item that has RssPackParameters, since the result of the cast is not
// checked. Items in itemsData qualify, because CacheItemsData files no others.
int AmountOf(const ItemData& item) {
    return item.customParameters.As<RssPackParameters>()->amount;
}

}  // namespace

void AddResourcesPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    if (Parameters()->HasString(PARAM_TAB_SELECTIOB)) {
        currentResource = Parameters()->GetString(PARAM_TAB_SELECTIOB);
    }
    CacheItemsData();
    SetTitle(LocalizationManager::GetValue("Reources"));
    listComponent = Find<ListComponent>(Layout::PATH_CELL_LIST);

    const auto tabs = Find<TabGroupComponent>(Layout::PATH_RESOURCE_TABS);
    for (const ButtonRef& tab : tabs->ButtonList()) {
        // The tab takes the taps, not the stock it shows.
        tab->GetChild<ResourceComponent>(tab->ID())->SetRaycastTarget(false, true);
        // If no tab has this id, nothing is selected here and the list stays unfilled until the
        // player taps a tab.
        if (tab->ID() == currentResource) {
            tabs->SetSelected(tab);
            BuildList();
        }
    }
    // Subscribed after the loop, so the opening list is drawn by the direct BuildList call and not
    // by this handler.
    tabs->SubscribeOnSelectionChangedEvent(this, &AddResourcesPanelController::OnTabSelected);
}

/// The packs of every resource, the smallest first.
void AddResourcesPanelController::CacheItemsData() {
    itemsData.clear();
    for (const base::Ref<ItemData>& item :
         Design().consumableItemData->GetItemList(ItemTab::Resources, RSS::HARD_CURRENCY, true)) {
        if (const auto pack = item->customParameters.As<RssPackParameters>()) {
            itemsData[pack->resource].push_back(item);
        } else {
            // An item without pack parameters is reported and left out; filing it would break the
            // sort below, which reads its amount.
            PaxUIManager::ShowMessage("Resource parameters not found in Design Data for item in tab Reources: " +
                                      item->name);
        }
    }
    for (auto& [resource, packs] : itemsData) {
        // The sort is stable, so packs of equal amount keep their design data order: amounts 500,
        // 100, 100 become 100, 100, 500 with the two 100s in their old order.
        std::ranges::stable_sort(packs, {}, [](const base::Ref<ItemData>& item) { return AmountOf(*item); });
    }
}

void AddResourcesPanelController::BuildList() {
    listComponent->ClearRows();
    // The rows are already cleared, so a resource without packs shows an empty list. Using find
    // instead of [] avoids adding an empty entry for it.
    const auto found = itemsData.find(currentResource);
    if (found == itemsData.end()) {
        return;
    }
    std::vector<base::Ref<ConsumableComponent>> rows;
    for (size_t count = 0; count < found->second.size(); ++count) {
        rows.push_back(listComponent->AddRow<ConsumableComponent>());
    }
    const auto scroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    // Row and pack share the same index, which InitItem receives too, so the rows must be created
    // in the order of the sorted packs.
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index]->GetNode().SetName(found->second[index]->code);
        rows[index]->InitItem(listComponent, found->second[index], true, scroll, static_cast<int>(index),
                              ShopTab::StoreTab);
    }
    listComponent->RebuildLayout();
}

void AddResourcesPanelController::OnTabSelected(const ButtonRef& button) {
    currentResource = button->ID();
    BuildList();
}

}  // namespace tidecrown
