#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

/// A header that shows or hides the element after it. While closed it wears the "_Closed" variant of
/// its picture.
class SpoilerComponent : public BaseComponent {
public:
    /// The id of an optional child that is upside down while the section is closed.
    static constexpr const char* ARROW = "Arrow";

    using SpoilerPressedDelegate = base::Action<bool>;
    using SpoilerPressedDelegateWithParameter = base::Action<const base::Ref<SpoilerComponent>&, bool>;

    /// Each replaces the earlier callback of its kind. They are told the new state.
    SpoilerComponent* SubscribeOnPressEvent(SpoilerPressedDelegate callback);
    SpoilerComponent* SubscribeOnPressEvent(SpoilerPressedDelegateWithParameter callback);

    SpoilerComponent* SetShown(bool newShown);
    [[nodiscard]] bool IsShown() const { return _isShown; }
    void OnButtonPressed();

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

protected:
    void RebuildElement() override;

private:
    bool _isShown = true;
    base::Weak<engine::Node> _controlledObject;
    const SpriteConfig* _configClosed = nullptr;
    SpoilerPressedDelegate _pressDelegate;
    SpoilerPressedDelegateWithParameter _pressDelegateWithParameter;
};

/// A check box: a spoiler whose section is its tick. One that has toggles among its children is their
/// group, and keeps exactly one of them shown.
class ToggleComponent : public SpoilerComponent {
public:
    using ToggleRef = base::Ref<ToggleComponent>;

    /// The listener takes the selected toggle.
    template <class Owner, class Listener>
    ToggleComponent* SubscribeOnButtonSelected(Owner* owner, Listener listener) {
        OnButtonSelected.Add(owner, std::move(listener));
        return this;
    }
    void SetSelectedToggle(const ToggleRef& selectedComponent);
    /// Adds a member from elsewhere. Its presses are the screen's to pass to `SetSelectedToggle`.
    void AddToggle(const ToggleRef& toggle);

    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

protected:
    void RebuildElement() override {}
    /// A member has been pressed, and has flipped itself.
    virtual void SpoilerSelected(const base::Ref<SpoilerComponent>& spoiler, bool isShown);

private:
    void ShowOnly(const ToggleRef& selected);

    base::Event<const ToggleRef&> OnButtonSelected;
    std::vector<base::Weak<ToggleComponent>> linkedComponents;
};

}  // namespace tidecrown
