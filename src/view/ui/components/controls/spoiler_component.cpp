#include "view/ui/components/controls/spoiler_component.h"

#include <algorithm>

#include "engine/canvas/controls/control.h"
#include "model/registry/sprites.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

SpoilerComponent* SpoilerComponent::SubscribeOnPressEvent(SpoilerPressedDelegate callback) {
    _pressDelegate = std::move(callback);
    return this;
}

SpoilerComponent* SpoilerComponent::SubscribeOnPressEvent(SpoilerPressedDelegateWithParameter callback) {
    _pressDelegateWithParameter = std::move(callback);
    return this;
}

void SpoilerComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    if (symbol->image) {
        _configClosed = Sprites::GetSpriteConfigById(symbol->image->Id() + "_Closed");
    }
    GetNode().Get<engine::Button>()->OnClick.Add(this, &SpoilerComponent::OnButtonPressed);
}

void SpoilerComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    const engine::Node* holder = GetNode().RawParent();
    if (const int next = GetNode().SiblingIndex() + 1; holder && next < holder->ChildCount()) {
        _controlledObject = holder->Child(next);
    }
}

SpoilerComponent* SpoilerComponent::SetShown(bool newShown) {
    _isShown = newShown;
    if (_controlledObject) {
        if (_configClosed) {
            SetImage(_isShown ? Symbol().image : _configClosed);
        }
        if (const ComponentRef arrow = TryGetChild(ARROW)) {
            arrow->GetNode().SetLocalEuler({0, 0, _isShown ? 0 : 180});
        }
        _controlledObject->SetActive(_isShown);
        MarkForRebuild();
    }
    return this;
}

void SpoilerComponent::OnButtonPressed() {
    if (TutorialAllowsPresses()) {
        const base::Ref<SpoilerComponent> self = SetShown(!_isShown);
        UI().SendSpoilerPressedEvent(self);
        base::CallIfSet(_pressDelegate, _isShown);
        base::CallIfSet(_pressDelegateWithParameter, self, _isShown);
    }
}

void SpoilerComponent::RebuildElement() {
    if (_controlledObject) {
        engine::Layout::RebuildNow(engine::RectTransform::Of(*_controlledObject));
    }
}

void ToggleComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    SpoilerComponent::OnBuildingComplete(controller, parent);
    for (const ComponentRef& child : Children()) {
        if (const ToggleRef member = child.As<ToggleComponent>()) {
            AddToggle(member);
            member->SubscribeOnPressEvent(base::Bind(this, &ToggleComponent::SpoilerSelected));
        }
    }
    if (!linkedComponents.empty()) {
        ShowOnly(linkedComponents.front());
    }
}

void ToggleComponent::AddToggle(const ToggleRef& toggle) {
    std::erase_if(linkedComponents, [](const auto& member) { return !member; });
    if (std::ranges::none_of(linkedComponents, [&](const auto& member) { return member == toggle; })) {
        linkedComponents.emplace_back(toggle);
    }
}

void ToggleComponent::SpoilerSelected(const base::Ref<SpoilerComponent>& spoiler, bool /*isShown*/) {
    SetSelectedToggle(spoiler.As<ToggleComponent>());
}

void ToggleComponent::SetSelectedToggle(const ToggleRef& selectedComponent) {
    ShowOnly(selectedComponent);
    OnButtonSelected.Raise(selectedComponent);
}

void ToggleComponent::ShowOnly(const ToggleRef& selected) {
    for (const base::Weak<ToggleComponent>& member : linkedComponents) {
        if (member) {
            member->SetShown(member == selected);
        }
    }
}

}  // namespace tidecrown
