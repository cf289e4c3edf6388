/*
 * Runs a text field laid over an element that shows a slider's amount. `InitObjects` takes the
 * targets from the parameters that `Show` packed, places the field and subscribes to typing, the
 * keyboard and the list's scrolling. Typing is corrected at once by `NumericText`, while the
 * amount reaches the element and the slider in `OnDoneEvent`. Closing goes through that same step,
 * so it accepts the amount rather than cancels it. When the amount is in a list row, the list may
 * scroll to clear the keyboard, and the field follows it.
 */
#include "view/ui/popups/input_popup_controller.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "layouts/InputPopup.h"
#include "view/ui/components/controls/input_text_component.h"
#include "view/ui/components/controls/slider_component.h"
#include "view/ui/components/lists/scroll_list_component.h"

namespace tidecrown {
namespace {

/// 0 for what is no number.
double ParseAmount(std::string_view text) {
    // Separators go first, so "1,250" is read as 1250.
    return base::ParseDouble(base::ReplaceAll(text, ",", "")).value_or(0);
}

}  // namespace

void InputPopupController::Show(const base::Ref<BaseComponent>& componentToModify, int currentValue,
                                const base::Ref<SliderComponent>& slider,
                                const base::Ref<ScrollListComponent>& scrollList, int indexInList) {
    UI().ShowPopUp(PaxUINames::INPUT_POPUP, ControllerParameters::Empty()
                                                ->AddParameter(PARAM_SLIDER_COMPONENT, slider)
                                                ->AddParameter(PARAM_COMPONENT_TO_MODIFY, componentToModify)
                                                ->AddParameter(PARAM_SCROLL_LIST_COMPONENT, scrollList)
                                                ->AddParameter(PARAM_CURRENT_VALUE, currentValue)
                                                ->AddParameter(PARAM_INDEX_IN_LIST, indexInList));
}

void InputPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    // The element, the slider and the list are held weakly, so later handlers test them before
    // use. The slider must exist at this point, because its range is read just below.
    componentToModify = Parameters()->GetObject<BaseComponent>(PARAM_COMPONENT_TO_MODIFY);
    sliderComponent = Parameters()->GetObject<SliderComponent>(PARAM_SLIDER_COMPONENT);
    scrollList = Parameters()->GetObject<ScrollListComponent>(PARAM_SCROLL_LIST_COMPONENT);
    indexList = Parameters()->GetInteger(PARAM_INDEX_IN_LIST);
    minValue = base::ToInt(sliderComponent->GetMinValue());
    maxValue = base::ToInt(sliderComponent->GetMaxValue());

    RootComponent()->SubscribeToClick(this, &InputPopupController::OnClosePopup);
    amountComponent = Find(CNST_InputPopup::PATH_AMOUNT);
    amountComponent->SubscribeToClick(this, &BasePopUpController::OnDoNothing);  // a tap in the field moves the caret
    // Called once by hand, so that the field covers its element before any scrolling.
    OnScrollEvent();
    if (scrollList) {
        scrollList->OnAutoScroll.Add(this, &InputPopupController::OnScrollEvent);
        scrollList->OnStartAutoScroll.Add(this, &InputPopupController::OnStartScroll);
        scrollList->OnEndAutoScroll.Add(this, &InputPopupController::OnEndScroll);
    }

    inputText = Find<InputTextComponent>(CNST_InputPopup::PATH_QUEUED_TEXT);
    // The starting amount is set before the change handler is subscribed, so it does not pass
    // through that handler.
    inputText->SetText(Formatter::FormatNumberWithSeparators(Parameters()->GetInteger(PARAM_CURRENT_VALUE)));
    inputText->SetNumericKeyboard()
        ->SelectInputField()
        ->SubscribeOnTouchKeyboardDone(this, &InputPopupController::OnDoneEvent)
        ->SubscribeOnChangeValue(this, &InputPopupController::OnValueChangeNumeric)
        ->SubscribeOnKeyboardAppear(this, &InputPopupController::DoOnKeyboardAppeared);
    inputText->Field().OnKeyboardDisappeared.Add(this, &InputPopupController::DoOnkeyboardDisappeared);
}

std::string InputPopupController::NumericText(std::string_view typed, double maxValue) {
    // Only the last character is checked. For "12é" the loop drops the second byte of the é and
    // the line after it the first, which leaves "12". The size test keeps one byte for that final
    // removal.
    if (!typed.empty() && (typed.back() < '0' || typed.back() > '9')) {
        while (typed.size() > 1 && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80) {
            typed.remove_suffix(1);  // the rest of a character of several bytes
        }
        typed.remove_suffix(1);
    }
    // The minimum waits for the end.
    return Formatter::FormatNumberWithSeparators(std::min<double>(ParseAmount(typed), maxValue));
}

void InputPopupController::OnValueChangeNumeric() {
    const std::string typed = inputText->GetText();
    // Text that is already in shape is not written again, so the handler settles even if setting
    // the text reports a change. The caret goes to the end because separators may have come or
    // gone; digits and commas are single bytes, so the size is also the caret's index.
    if (const std::string shown = NumericText(typed, maxValue); shown != typed) {
        inputText->SetText(shown);
        inputText->SetCarotPosition(static_cast<int>(shown.size()));
    }
}

void InputPopupController::OnDoneEvent() {
    // The minimum is applied here and not during typing: with a minimum of 10, the 2 of an
    // intended 25 would at once become 10.
    const double amount = std::max<double>(ParseAmount(inputText->GetText()), minValue);
    if (componentToModify && sliderComponent) {
        componentToModify->SetText(Formatter::FormatNumberWithSeparators(amount));
        sliderComponent->SetValue(static_cast<float>(amount));
    }
}

// Both a tap outside the field and the keyboard's going end here. The amount is handed over before
// the popup is hidden.
void InputPopupController::OnClosePopup() {
    if (scrollList) {
        scrollList->ResetScrollType();
    }
    OnDoneEvent();
    // Not the newest popup: the keyboard also goes when another one has opened over this.
    UI().HidePopUp<InputPopupController>();
}

void InputPopupController::DoOnkeyboardDisappeared() {
    if (scrollList) {
        scrollList->TryStopAutoScrolling();
    }
    OnClosePopup();
}

void InputPopupController::OnStartScroll() {
    // While the list scrolls by itself, a tap on the root does not close the popup. `OnEndScroll`
    // subscribes the click again.
    RootComponent()->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &InputPopupController::OnClosePopup);
}

void InputPopupController::OnScrollEvent() {
    if (componentToModify) {
        // The pivot is copied too, so that equal size and position cover the same area.
        amountComponent->GetRect().SetPivot(componentToModify->GetRect().Pivot());
        amountComponent->GetRect().SetSizeDelta(componentToModify->GetRect().Size());
        amountComponent->GetNode().SetPosition(componentToModify->GetNode().Position());
    }
}

void InputPopupController::OnEndScroll() {
    OnScrollEvent();
    RootComponent()->SubscribeToClick(this, &InputPopupController::OnClosePopup);
}

void InputPopupController::DoOnKeyboardAppeared(float touchKeyboardHeightPercent) {
    // An empty list would make the row height below a division by zero.
    if (!scrollList || scrollList->List()->Count() == 0) {
        return;
    }
    const engine::RectTransform& root = RootComponent()->GetRect();
    const engine::RectTransform& view = scrollList->GetRect();
    // The height of the list view's lower edge above the root's, in the root's units. The keyboard
    // covers just what rises beyond it: with a root of 1000, a share of 0.4 and an edge at 100,
    // that is 300. A lower keyboard covers 0.
    const float viewBottom = root.ScreenToLocal(view.ScreenRect().Min()).y - root.LocalRect().y;
    const float covered = std::max(0.0F, root.Height() * touchKeyboardHeightPercent - viewBottom);

    // The rows are taken to be equally tall.
    const float listHeight = scrollList->List()->GetRect().Height();
    // The distance from the top of the list to the lower edge of the row, hence the index plus
    // one.
    const float rowBottom =
        listHeight / static_cast<float>(scrollList->List()->Count()) * static_cast<float>(indexList + 1);
    // How far the row would reach below the uncovered part with the list at its top. Row index 4
    // of 10 in a list of 1000 ends at 500; a view of 600 with 300 covered leaves 300, so the
    // excess is 200.
    const float excess = rowBottom - (view.Height() - covered);
    // A list no taller than its view has nothing to scroll, and the divisor below would be zero or
    // negative.
    if (excess > 0 && listHeight > view.Height()) {
        // Here 1 stands for the top of the list and 0 for its end. The numbers above give 1 - 200
        // / (1000 - 600) = 0.5.
        scrollList->ScrollTo(1 - excess / (listHeight - view.Height()), AUTO_SCROLLING_DURATION);
    }
}

}  // namespace tidecrown
