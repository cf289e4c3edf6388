#include "view/ui/components/controls/slider_component.h"

#include <algorithm>

#include "base/log.h"
#include "engine/canvas/controls/slider.h"
#include "view/ui/components/sprite_variants.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

SliderComponent* SliderComponent::SetMin(float min) {
    _slider->SetMinValue(min);
    return this;
}

SliderComponent* SliderComponent::SetMax(float max) {
    _slider->SetMaxValue(max);
    return this;
}

SliderComponent* SliderComponent::SetValue(float value) {
    _slider->SetValue(value);
    return this;
}

SliderComponent* SliderComponent::SetWholeNumbers(bool wholeNumbers) {
    _slider->SetWholeNumbers(wholeNumbers);
    return this;
}

SliderComponent* SliderComponent::SetEnabled(bool isEnabled) {
    _slider->SetInteractable(isEnabled);
    return this;
}

float SliderComponent::Value() const {
    return _slider->Value();
}

float SliderComponent::GetMinValue() const {
    return _slider->MinValue();
}

float SliderComponent::GetMaxValue() const {
    return _slider->MaxValue();
}

bool SliderComponent::IsEnabled() const {
    return _slider->IsInteractable();
}

void SliderComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    _slider = GetNode().Get<engine::Slider>();
    _slider->OnValueChanged.Add(this, &SliderComponent::OnValueChanged);
    BaseComponent::Build(symbol, mode);
}

void SliderComponent::Clear() {
    BaseComponent::Clear();
    _valueChangeDelegate.Clear();
    SetMin(0)->SetValue(0)->SetMax(1);
}

const PaxSymbol* SliderComponent::FindHandle(const PaxSymbol& symbol) const {
    const auto found = std::find_if(symbol.children.rbegin(), symbol.children.rend(),
                                    [](const base::Ref<PaxSymbol>& child) { return child->id == "Handle"; });
    if (found == symbol.children.rend()) {
        base::Log::Error("No handle symbol found for slider {}", ID());
        return nullptr;
    }
    return found->Get();
}

void SliderComponent::ConfigureImage(const PaxSymbol& symbol) {
    if (!symbol.image) {
        base::Log::Warning("No image configured for slider component. Is it intentional?");
        return;
    }
    ShowVariant(_slider->HandleRect()->GetNode(), *symbol.image, "_Handle");
    ShowVariant(_slider->FillRect()->GetNode(), *symbol.image, "_Foreground");
    ShowVariant(*GetNode().Child(0), *symbol.image, "_Background");
}

void SliderComponent::ConfigureSize(const PaxSymbol& symbol) {
    BaseComponent::ConfigureSize(symbol);
    const PaxSymbol* handle = FindHandle(symbol);
    if (!handle) {
        return;
    }
    _handleWidth = handle->size.x;
    _slider->HandleRect()->SetSizeDelta({handle->size.x, _slider->HandleRect()->SizeDelta().y});
    const float overhang = handle->size.x / 2 - OFFSET_X;
    for (engine::RectTransform* track :
         {_slider->FillRect()->Parent(), engine::RectTransform::Find(*GetNode().Child(0))}) {
        track->SetOffsets({-overhang, track->OffsetMin().y}, {overhang, track->OffsetMax().y});
    }
}

// The room for the handle is taken last, since stretching would give it back.
void SliderComponent::ConfigureStretch(const PaxSymbol& symbol) {
    BaseComponent::ConfigureStretch(symbol);
    if (_handleWidth) {
        engine::RectTransform& rect = GetRect();
        rect.SetSizeDelta(rect.SizeDelta() - engine::Vec2(*_handleWidth - OFFSET_X, 0));
        rect.SetAnchoredPosition(rect.AnchoredPosition() + engine::Vec2(*_handleWidth / 2 - OFFSET_X, 0));
    }
}

void SliderComponent::OnValueChanged() {
    const base::Ref<SliderComponent> self = this;
    // The tutorial's steps are written for this fraction: of the maximum, not of the range.
    const float fraction = GetMaxValue() == 0 ? 0 : (Value() - GetMinValue()) / GetMaxValue();
    UI().SendSliderValueChangedEvent(self, Value(), fraction);
    _valueChangeDelegate.Raise(self, Value());
}

}  // namespace tidecrown
