#pragma once

#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

/// A bar of buttons, one of them selected. That one wears the bar's picture and font, the others their
/// "_Inactive" variants. None is selected until the screen says which.
class TabGroupComponent : public BaseComponent {
public:
    [[nodiscard]] const std::vector<ButtonRef>& ButtonList() const { return buttons; }
    [[nodiscard]] const ButtonRef& CurrentSelection() const { return currentSelection; }
    /// Does nothing for the tab that is already selected.
    virtual void SetSelected(const ButtonRef& button);

    /// The listener takes the selected button.
    template <class Owner, class Listener>
    void SubscribeOnSelectionChangedEvent(Owner* owner, Listener listener) {
        onButtonSelected.Add(owner, std::move(listener));
    }
    template <class Owner, class Method>
    void UnsubscribeOnSelectionChangedEvent(Owner* owner, Method method) {
        onButtonSelected.Remove(owner, method);
    }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

private:
    const SpriteConfig* inactiveSprite = nullptr;
    const FontConfiguration* inactiveTextFont = nullptr;
    std::vector<ButtonRef> buttons;
    ButtonRef currentSelection;
    base::Event<const ButtonRef&> onButtonSelected;
};

}  // namespace tidecrown
