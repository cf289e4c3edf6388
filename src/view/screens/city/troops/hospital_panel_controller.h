#pragma once

#include "view/screens/city/buildings/base_building_controller.h"
#include "view/ui/components/pax_event.h"

namespace tidecrown {

class ButtonComponent;
class HospitalModel;
class ListComponent;
class ScrollListComponent;
class SliderComponent;
class TaskComponent;

/// Heals the injured who wait for a bed: a slider for each kind, the price, the time and the gold of the
/// whole choice, and a heal over time or at once. The choice stays in the model until a heal of it is
/// granted, so it survives a closed panel.
class HospitalPanelController final : public BaseBuildingController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void OnBuildingUpdate() override;
    void OnTroopsChanged() { PopulateTroops(); }
    void OnResearchComplited() { PopulateTroops(); }
    void OnTroopsCountChanged();
    void PopulateTroops();
    void UpdateView();
    void UpdateButtonsEnabledState();

    void OnSliderChanged(const base::Ref<SliderComponent>& slider, float value);
    void OnInputButtonPress(const base::Ref<BaseComponent>& amount);
    void OnButtonQueueAll();
    void OnResetSliders();
    void OnButtonHeal();
    void OnButtonInstant();
    void OnProceedInstant();
    void OnButtonTroopInfo(const base::Ref<ButtonComponent>& icon);
    /// The choice is emptied once the heal is granted, whether or not the panel is still open.
    [[nodiscard]] base::Action<> AfterGranted();

    base::Ref<ButtonComponent> buttonInstant;
    base::Ref<ButtonComponent> buttonHeal;
    base::Ref<ButtonComponent> buttonQueueAll;
    ComponentRef instantAmountContainer;
    ComponentRef queuedText;
    ComponentRef trainTimeContainer;
    ComponentRef trainTime;
    ComponentRef price;
    ComponentRef resources;
    ComponentRef counterBar;
    ComponentRef trainBar;
    ComponentRef totalTroopsCount;
    ComponentRef noTroopsTxt;
    base::Ref<ListComponent> troops;
    base::Ref<ScrollListComponent> scrollList;
    base::Ref<TaskComponent> task;
    base::Ref<HospitalModel> _model;
    bool _requestIsActive = false;
};

}  // namespace tidecrown
