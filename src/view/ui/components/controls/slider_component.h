#pragma once

#include "view/ui/components/base_component.h"

namespace engine {
class Slider;
}

namespace tidecrown {

/// Picks a value. Its pictures are the "_Handle", "_Foreground" and "_Background" variants of its
/// layer's; the layer's child "Handle" gives the handle's width. Every change is announced, a setter's too.
class SliderComponent : public BaseComponent {
public:
    SliderComponent* SetMin(float min);
    SliderComponent* SetMax(float max);
    SliderComponent* SetValue(float value);
    SliderComponent* SetWholeNumbers(bool wholeNumbers);
    SliderComponent* SetEnabled(bool isEnabled);
    [[nodiscard]] float Value() const;
    [[nodiscard]] float GetMinValue() const;
    [[nodiscard]] float GetMaxValue() const;
    [[nodiscard]] bool IsEnabled() const;

    /// The listener takes the slider and its value, or nothing.
    template <class Owner, class Listener>
    SliderComponent* SubscribeOnValueEvent(Owner* owner, Listener listener) {
        _valueChangeDelegate.Add(owner, std::move(listener));
        return this;
    }
    template <class Owner, class Method>
    SliderComponent* UnsubscribeOnValueEvent(Owner* owner, Method method) {
        _valueChangeDelegate.Remove(owner, method);
        return this;
    }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    /// Also goes back to 0 in a range from 0 to 1.
    void Clear() override;

protected:
    void BuildChildren(BuildMode) override {}
    void ConfigureImage(const PaxSymbol& symbol) override;
    void ConfigureSize(const PaxSymbol& symbol) override;
    void ConfigureStretch(const PaxSymbol& symbol) override;

private:
    /// How far the handle may reach beyond the track's ends.
    static constexpr float OFFSET_X = 15;

    [[nodiscard]] const PaxSymbol* FindHandle(const PaxSymbol& symbol) const;
    void OnValueChanged();

    base::Event<const base::Ref<SliderComponent>&, float> _valueChangeDelegate;
    base::Ref<engine::Slider> _slider;
    std::optional<float> _handleWidth;
};

}  // namespace tidecrown
