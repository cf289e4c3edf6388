#pragma once

#include "base/ordered_map.h"
#include "model/city/building_info.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class ScrollListComponent;
class SliderComponent;

/// Chooses how much of each resource the storehouse keeps safe from raiders. All resources share one
/// capacity: raising one share takes the overflow evenly from the others. The choice is saved on closing.
class VaultPanelController final : public BreadcrumbsController {
public:
    /// Under this key a resource icon carries its resource type.
    static constexpr const char* CUSTOM_DATA_RESOURCE = "Resource";

    void InitObjects() override;
    void Destroy() override;

    /// Brings the total down to the capacity: the overflow comes evenly from the other resources that
    /// have some, none below 0, and what they cannot give from `moved` itself.
    static void RecalculateValues(base::OrderedMap<std::string, double>& amounts, const std::string& moved,
                                  double capacity);

private:
    void PopulateRows();
    void UpdateInfoText();
    [[nodiscard]] double ProtectedTotal() const;

    void OnDragSliderEvent(const base::Ref<SliderComponent>& slider, float value);
    void OnInputPressed(const base::Ref<BaseComponent>& amount);
    void OnResourceIconPressed(const base::Ref<ButtonComponent>& icon);
    void OpenProtectRssPopup();
    void OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnUpdateResources();
    void SaveResources();

    double _vaultCapacity = 0;
    base::OrderedMap<std::string, double> _rssProtected;
    base::Ref<ListComponent> _list;
    base::Ref<ScrollListComponent> _scrollList;
};

}  // namespace tidecrown
