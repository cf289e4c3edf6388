#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class SliderComponent;
class UnitData;
class UnitsContext;

/// One kind of unit: its picture, its strengths and weaknesses, how many are at home, and its design
/// figures. With "Dismiss" it also lets the player release some of those at home, after a question.
class TroopsInfoPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_UNIT = "Unit";
    static constexpr const char* PARAM_CONTEXT = "Context";
    static constexpr const char* PARAM_DISMISS = "Dismiss";
    static constexpr const char* PARAM_DATA_MAX_VALUE = "maxValue";
    static constexpr const char* PARAM_DATA_CURRENT_VALUE = "curentValue";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void InitTroop();
    void OnSliderChanged(const base::Ref<SliderComponent>& slider, float value);
    void OnCounterPressed();
    void OnButtonDismiss();
    void OnProceedDismiss();
    [[nodiscard]] int Amount() const;

    base::Ref<UnitData> _unit;
    bool _dismiss = false;
    base::Ref<UnitsContext> _context;
    base::Ref<SliderComponent> _slider;
    base::Ref<ButtonComponent> _dismissButton;
    base::Ref<BaseComponent> _counter;
    base::Ref<BaseComponent> _counterNumber;
};

}  // namespace tidecrown
