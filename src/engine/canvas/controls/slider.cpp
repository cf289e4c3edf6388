/*
 * Turns presses and drags along a track into a value within a range, and shows it by moving
 * anchors. The setters for the value and the range all end in `SetValue`, which limits and stores
 * the value, moves the parts and only then tells listeners. A press sets the grip that later drags
 * subtract.
 */
#include "engine/canvas/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/image.h"
#include "engine/scene/fields.h"

namespace engine {

void Slider::SetValue(float value) {
    // NaN fails the comparison and becomes the minimum, as does any value when the range is
    // reversed, where `std::clamp` would be undefined.
    value = value >= _min ? std::max(_min, std::min(value, _max)) : _min;
    value = _wholeNumbers ? std::nearbyint(value) : value;
    const bool changed = std::exchange(_value, value) != value;
    // Needed even for an unchanged value, since a new end moves its share: 5 is at 0.5 of 0..10
    // but at 0.25 of 0..20.
    ShowValue();
    if (changed) {
        OnValueChanged.Raise(value);
    }
}

float Slider::NormalizedValue() const {
    return InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float share) {
    SetValue(std::lerp(_min, _max, Clamp01(share)));
}

void Slider::SetMinValue(float min) {
    _min = min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetParts(const base::Ref<RectTransform>& fill, const base::Ref<RectTransform>& handle) {
    _fill = fill;
    _handle = handle;
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (_handle && _handle->ContainsScreenPoint(event.position)) {
        // Keeps the handle from jumping: pressed at 206 with the handle at 200, the grip is 6, and
        // a drag to 256 reads the track at 250.
        _grip = event.position.x - _handle->GetNode().Position().x;
    } else {
        _grip = 0;
        OnDrag(event);
    }
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) {
        return;
    }
    // Anchors are shares of the parent, so the pointer is measured along the parent too.
    const RectTransform* part = (_handle ? _handle : _fill).Get();
    const RectTransform& track = part && part->Parent() ? *part->Parent() : GetRect();
    const Rect area = track.LocalRect();
    SetNormalizedValue(InverseLerp(area.x, area.Max().x, track.ScreenToLocal(event.position - Vec2(_grip, 0)).x));
}

void Slider::DescribeFields(Fields& fields) {
    Control::DescribeFields(fields);
    fields.Add("fill", _fill);
    fields.Add("handle", _handle);
    fields.Add("min", _min);
    fields.Add("max", _max);
    fields.Add("value", _value);
    fields.Add("wholeNumbers", _wholeNumbers);
}

void Slider::WhenEnabled() {
    Control::WhenEnabled();
    ShowValue();
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        auto* image = dynamic_cast<Image*>(fill->parts.graphic.Get());
        const bool fillsItself = image && image->Type() == ImageType::Filled;
        if (fillsItself) {
            image->SetFillAmount(share);
        }
        // At a share of 0.4 a filled image spans its parent and cuts itself, while any other fill
        // ends at 0.4 of the width.
        fill->SetAnchors({0, fill->AnchorMin().y}, {fillsItself ? 1 : share, fill->AnchorMax().y});
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
    }
}

}  // namespace engine
