#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class InputTextComponent;
class ScrollListComponent;

/// Lets the player type a slider's amount, in a field laid over the element that shows it.
class InputPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_SLIDER_COMPONENT = "slider_component";
    static constexpr const char* PARAM_COMPONENT_TO_MODIFY = "component_to_modify";
    static constexpr const char* PARAM_SCROLL_LIST_COMPONENT = "scrollListComponent";
    static constexpr const char* PARAM_CURRENT_VALUE = "currentValue";
    static constexpr const char* PARAM_INDEX_IN_LIST = "indexList";
    static constexpr float AUTO_SCROLLING_DURATION = 0.35F;  // seconds

    /// When the amount is in a row of `scrollList`, that row is kept above the keyboard.
    static void Show(const base::Ref<BaseComponent>& componentToModify, int currentValue,
                     const base::Ref<SliderComponent>& slider,
                     const base::Ref<ScrollListComponent>& scrollList = nullptr, int indexInList = 0);

    void InitObjects() override;

    /// What the field shows for what was typed: a character other than a digit at the end is dropped, what is no
    /// number counts as 0, and the amount stays at most `maxValue`.
    [[nodiscard]] static std::string NumericText(std::string_view typed, double maxValue);

private:
    void OnValueChangeNumeric();
    void OnDoneEvent();
    void OnClosePopup();
    void OnStartScroll();
    void OnScrollEvent();
    void OnEndScroll();
    void DoOnKeyboardAppeared(float touchKeyboardHeightPercent);
    void DoOnkeyboardDisappeared();

    base::Weak<BaseComponent> componentToModify;
    base::Weak<SliderComponent> sliderComponent;
    base::Weak<ScrollListComponent> scrollList;
    base::Ref<BaseComponent> amountComponent;
    base::Ref<InputTextComponent> inputText;
    int indexList = 0;
    int minValue = 0;
    int maxValue = 0;
};

}  // namespace tidecrown
