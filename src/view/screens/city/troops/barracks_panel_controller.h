#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class AbstractTroopsModel;
class ButtonComponent;
class ListComponent;
class ScrollListComponent;
class SliderComponent;
class TaskComponent;
class UnitData;

/// Trains troops at the barracks, or traps at the wall: a slider for each kind, the price, the time and
/// the gold of the whole choice, and a training over time or at once. The choice stays in the model until
/// a training of it is granted, so it survives a closed panel.
class BarracksPanelController final : public BaseBuildingController {
public:
    static constexpr const char* PRICE_LOCALIZATION_KEY = "CellTitlePrice";
    static constexpr const char* INSTANT_TRAIN_LOCALIZATION_KEY = "ButtonInstantTrain";
    static constexpr const char* TRAIN_LOCALIZATION_KEY = "ButtonTrain";
    static constexpr const char* TROOPS_TITLE_LOCALIZATION_KEY = "bldBarracksName";
    static constexpr const char* TROOPS_OWNED_LOCALIZATION_KEY = "HomeTroopsOwned";
    static constexpr const char* TRAPS_TITLE_LOCALIZATION_KEY = "BLD_WALL_TRAIN_GUARDIANS";
    static constexpr const char* TRAPS_OWNED_LOCALIZATION_KEY = "BLD_WALL_GUARDIANS_OWN";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void OnBuildingUpdate() override;
    void OnTroopsChanged() { PopulateUnits(); }
    void OnResearchComplited() { PopulateUnits(); }
    void PopulateUnits();
    void UpdateView();
    void UpdateButtonsEnableState();
    [[nodiscard]] bool IsTraps() const;

    void OnSliderChanged(const base::Ref<SliderComponent>& slider, float value);
    void OnInputPressed(const base::Ref<BaseComponent>& amount);
    void OnButtonTrain();
    void OnButtonInstant();
    void OnProceedInstant();
    void OnButtonResearch(const base::Ref<ButtonComponent>& search);
    void OnButtonTroopInfo(const base::Ref<ButtonComponent>& icon);

    base::Ref<ButtonComponent> _buttonInstant;
    base::Ref<ButtonComponent> _buttonTrain;
    base::Ref<BaseComponent> _instantAmountContainer;
    base::Ref<BaseComponent> _queuedText;
    base::Ref<BaseComponent> _trainTime;
    base::Ref<BaseComponent> _price;
    base::Ref<BaseComponent> _totalTroopsCount;
    base::Ref<ListComponent> _troops;
    base::Ref<ScrollListComponent> _scrollList;
    base::Ref<AbstractTroopsModel> _model;
    base::Ref<TaskComponent> _task;
    bool _instantTrainIsActive = false;
    bool _trainIsActive = false;
};

}  // namespace tidecrown
