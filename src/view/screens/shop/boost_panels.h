#pragma once

#include <string>

#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ConsumableComponent;
class ItemData;
class TimerCalv;

/// A row for each kind of boost, with how many of its items the player owns and the one running; a row leads
/// to the kind's items.
class BoostListPanelController final : public BreadcrumbsController {
public:
    void InitObjects() override;

private:
    void AddCategory(const std::string& category, const ItemData& first);
    void OnRightArrow(const ComponentRef& tapped);
};

/// The items of one kind of boost, to buy and use, with the running boost on the item that gave it.
class BoostPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_CATEGORY = "Category";

    void InitObjects() override;

private:
    void CreateList();
    void OnItemAction(ConsumableComponent& row);
    [[nodiscard]] base::Ref<TimerCalv> GetTimer(const ItemData& item) const;

    std::string category;
};

/// What both screens call a kind of boost: its stat's title, which may name the resource that the boost is for.
namespace BoostCategories {
[[nodiscard]] std::string Title(std::string_view category);
}

}  // namespace tidecrown
