#pragma once

#include "view/ui/components/base_component.h"

namespace engine {
class Button;
}

namespace tidecrown {

class ButtonComponent;
class SpinnerComponent;
using ButtonRef = base::Ref<ButtonComponent>;

/// Whether the tutorial lets the player press buttons and headers.
[[nodiscard]] bool TutorialAllowsPresses();

/// A press goes to the screen manager's listeners first, then to those that take the button, then to
/// the others.
class ButtonComponent : public BaseComponent {
public:
    /// The id of the child that turns while the button is loading.
    static constexpr const char* SPINNER = "Spinner";

    /// Makes every button deaf, or wakes them. Their look stays.
    static void SetButtonsEnabled(bool enabled);
    /// These two give false for a button that is null or gone.
    static bool TrySetEnabled(const ButtonRef& button, bool isEnabled);
    static bool TryStopLoading(const ButtonRef& button);

    /// `listener` is a method of `owner` or a callable, and takes the button or nothing.
    template <class Owner, class Listener>
    ButtonComponent* SubscribeOnPressEvent(Owner* owner, Listener listener) {
        PressEventFor<Owner, Listener>().Add(owner, std::move(listener));
        return this;
    }
    template <class Owner, class Method>
    ButtonComponent* UnSubscribeOnPressEvent(Owner* owner, Method method) {
        PressEventFor<Owner, Method>().Remove(owner, method);
        return this;
    }
    /// Drops the press and pointer listeners.
    ButtonComponent* ClearButtonEvents();

    /// A disabled button is faded and ignores presses.
    ButtonComponent* SetEnabled(bool isEnabled);
    [[nodiscard]] bool GetEnabledState() const;
    /// Disables the button until `StopLoading`. With a spinner it recovers by itself when that gives up.
    ButtonComponent* StartLoading();
    ButtonComponent* StopLoading();

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;
    virtual void OnButtonPressed();
    [[nodiscard]] bool IsCopyable() const override;

    /// The listeners that take the button.
    base::Event<const ButtonRef&> OnPress;

private:
    template <class Owner, class Listener>
    auto& PressEventFor() {
        if constexpr (ListenerOf<Owner, Listener>) {
            return _pressDelegateClear;
        } else {
            return OnPress;
        }
    }
    void WhenCopied(const Behaviour& original, const engine::CloneMap& clones) override;
    /// What building sets beyond its element's, once the children are there.
    void BindParts();
    void TakeControl();
    void FinishLoading();

    base::Event<> _pressDelegateClear;
    base::Ref<SpinnerComponent> _spinner;
    base::Weak<engine::Button> _button;  // null from `Clear` until the next completion
};

}  // namespace tidecrown
