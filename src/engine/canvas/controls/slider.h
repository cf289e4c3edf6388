#pragma once

#include "engine/canvas/controls/control.h"

namespace engine {

/// A value chosen from left to right. It moves the horizontal anchors of its fill and its handle
/// within their parents. Every setter raises `OnValueChanged` at once, if the value changes.
/// Fields: fill, handle, min, max, value, wholeNumbers.
class Slider : public Control, public IDragHandler {
public:
    [[nodiscard]] float Value() const { return _value; }
    /// Clamped to the range, and rounded if need be.
    void SetValue(float value);
    /// 0 when the range is empty.
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float share);

    [[nodiscard]] float MinValue() const { return _min; }
    void SetMinValue(float min);
    [[nodiscard]] float MaxValue() const { return _max; }
    void SetMaxValue(float max);
    [[nodiscard]] bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    [[nodiscard]] base::Ref<RectTransform> FillRect() const { return _fill; }
    [[nodiscard]] base::Ref<RectTransform> HandleRect() const { return _handle; }
    void SetParts(const base::Ref<RectTransform>& fill, const base::Ref<RectTransform>& handle);

    base::Event<float> OnValueChanged;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    [[nodiscard]] bool UsesDragThreshold() const override { return !IsInteractable(); }
    [[nodiscard]] bool WantsDrag(Vec2) const override { return IsInteractable(); }
    void DescribeFields(Fields& fields) override;

protected:
    void WhenEnabled() override;

private:
    void ShowValue();

    base::Weak<RectTransform> _fill;
    base::Weak<RectTransform> _handle;
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    float _grip = 0;  // from the handle to the pointer, in screen pixels
};

}  // namespace engine
