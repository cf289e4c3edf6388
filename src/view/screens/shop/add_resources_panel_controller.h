#pragma once

#include <map>
#include <string>
#include <vector>

#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ItemData;
class ListComponent;

/// The packs that refill one resource: a tab for each resource, and the chosen one's packs to use, or to buy
/// and use with gold.
class AddResourcesPanelController final : public BreadcrumbsController {
public:
    /// The resource type whose tab is chosen at the opening.
    static constexpr const char* PARAM_TAB_SELECTIOB = "tabIndex";
    static constexpr int TAB_COUNT = 4;

    void InitObjects() override;

private:
    void CacheItemsData();
    void BuildList();
    void OnTabSelected(const ButtonRef& button);

    std::string currentResource;
    std::map<std::string, std::vector<base::Ref<ItemData>>> itemsData;
    base::Ref<ListComponent> listComponent;
};

}  // namespace tidecrown
