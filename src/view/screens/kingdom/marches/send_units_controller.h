#pragma once

#include <string>

#include "view/screens/kingdom/marches/send_units_model.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
class ScrollListComponent;
class SliderComponent;
class ToggleComponent;

/// The choice of the troops, and of the captain, that leave the port. Each kind has a row with a slider; the total
/// never exceeds the model's capacity. What the sail button does is the derived screen's.
class SendUnitsController : public BreadcrumbsController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

protected:
    virtual base::Ref<SendUnitsModel> CreateModel() = 0;
    virtual void OnSailButton(const base::Ref<ButtonComponent>& button) = 0;
    virtual void OnTroopIcon(const base::Ref<ButtonComponent>& /*icon*/) {}
    virtual void InitCollectDetails() {}
    virtual void UpdateUnitsContext() {}
    /// Empty when the captain may sail, else the key of the reason why not.
    [[nodiscard]] virtual std::string DisplayHero() const;
    virtual void OnSliderChange(const base::Ref<SliderComponent>& slider, float value);
    virtual void OnQuickSelectButton();
    virtual void UpdateView();

    /// "Target" and the target's name in the top bar.
    void SetTitleForTarget(const std::string& targetName);
    void OnCheckBox(bool withHero);
    void ShowHero();
    /// The capacity changed after the screen was built: the selection is cut to it and the rows are built again.
    void OnCapacityChanged();

    [[nodiscard]] SendUnitsModel& Model() const { return *model; }

    base::Ref<SendUnitsModel> model;
    base::Ref<BaseComponent> gatherCount;
    base::Ref<BaseComponent> gatherTimer;
    base::Ref<BaseComponent> troopsCount;
    base::Ref<BaseComponent> troopsTimer;
    base::Ref<ButtonComponent> sailButton;

private:
    bool CanMoveSlider(const base::Ref<SliderComponent>& slider, float value);
    void OnHeroIconButton();
    void OnDeselectButton();
    void OnLeftButton();
    void SetSelect(bool quickSelect);
    void RefreshTroopsList();
    void OnInputPressed(const base::Ref<BaseComponent>& amount);
    void OnUnitContextModified();
    void PopulateRows();
    void PopulateItemList();
    void UpdateIconsTroopsList();
    void SetHeaderListTroops(const ComponentRef& row, int count);
    void ResetHeaderLists();
    void SetBottomButtons();
    /// Sets the slider without passing through the rule, for a value that already fits.
    void SetRowAmount(const ComponentRef& row, int amount);
    void OnSliderMoved(const base::Ref<SliderComponent>& slider, float value);

    base::Ref<BaseComponent> heroIcon;
    base::Ref<ListComponent> troopsHList1;
    base::Ref<ListComponent> troopsHList2;
    base::Ref<BaseComponent> bottomBar;
    base::Ref<ListComponent> troopsList;
    base::Ref<BaseComponent> noTroopContainer;
    base::Ref<ScrollListComponent> scrollViewContainer;
    base::Ref<ButtonComponent> quickSelectButton;
    base::Ref<ToggleComponent> heroCheckBox;
    base::Ref<BaseComponent> heroBar;
    base::Ref<BaseComponent> heroInfoBar;
    bool _settingRows = false;
};

}  // namespace tidecrown
