#pragma once

#include "model/designdata/types/item_types.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class AllianceData;
class ItemData;
class ListComponent;
class ResourceComponent;
class TabGroupComponent;

/// The item shop: items for gold, items for loyalty and the items the player owns, each by kind. A row buys or
/// uses its item in place.
class ShopPanelController final : public BreadcrumbsController {
public:
    /// In the bag, whatever its value: open on the items the player owns.
    static constexpr const char* BACKPACK = "Backpack";
    static constexpr int DEFAULT_ITEM_COUNT = 1;

    void InitObjects() override;
    void OnClose() override;

private:
    void BindTabs(const char* path, int selected, void (ShopPanelController::*onSelected)(const ButtonRef&));
    void BuildList(const ButtonRef& asking);
    void ListAllianceItems(const ButtonRef& asking);
    void Fill(const std::vector<base::Ref<ItemData>>& items);
    static void OfferToJoin(const base::Weak<ShopPanelController>& screen);
    void OnTab(const ButtonRef& button);
    void OnBookmark(const ButtonRef& button);

    ShopTab _shopTabSelection = ShopTab::StoreTab;
    ItemTab _itemTabSelection = ItemTab::Resources;
    base::Ref<ListComponent> _listComponent;
    base::Ref<ResourceComponent> _currency;
    base::Ref<TabGroupComponent> topBarContainer;
};

}  // namespace tidecrown
