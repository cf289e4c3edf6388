#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class ScrollListComponent;
class SliderComponent;
class TradingPostModel;

/// Ships resources to a member of the alliance, after a question: a slider for each resource, the freight
/// that the harbour keeps, what arrives and how long the ship sails.
class TradingPostController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_USER_ID = "UserId";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void Refresh();
    void UpdateListItemAmount();
    void UpdatePanelContent();
    void OnSliderChanged(const base::Ref<SliderComponent>& slider, float value);
    void OnInputButtonPress(const base::Ref<BaseComponent>& amount);
    void OnInfoButtonTap();
    void OnShipButtonTap();
    void OnShipResourcesConfirmed();

    base::Ref<TradingPostModel> _model;
    base::Ref<ListComponent> _list;
    base::Ref<ScrollListComponent> _scrollList;
};

}  // namespace tidecrown
