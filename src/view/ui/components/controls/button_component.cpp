/*
 * Runs a button's life: building or copying binds the spinner and the engine button, a click is
 * passed on to listeners, and Clear lets go of both listeners and button. Every bound button is
 * also put on one shared SwitchBoard, through which all can be switched at once. Loading disables
 * the button and leaves the recovery to FinishLoading, reached through the spinner's end action or
 * directly if there is no spinner.
 */
#include "view/ui/components/controls/button_component.h"

#include <algorithm>

#include "base/globals.h"
#include "engine/canvas/controls/control.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/registry/colors.h"
#include "view/ui/components/display/animated_images.h"
#include "view/ui/components/switch_board.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

auto& Buttons() {
    return base::Global<SwitchBoard<ButtonComponent>>();
}

}  // namespace

bool TutorialAllowsPresses() {
    return !Game().tutorial || !Game().tutorial->IsLocked("UI");
}

void ButtonComponent::SetButtonsEnabled(bool enabled) {
    Buttons().SetEnabled(enabled);
}

bool ButtonComponent::TrySetEnabled(const ButtonRef& button, bool isEnabled) {
    // SetEnabled returns the button itself, so true says only that the button was alive and the
    // call was made.
    return button.IsAlive() && button->SetEnabled(isEnabled);
}

bool ButtonComponent::TryStopLoading(const ButtonRef& button) {
    return button.IsAlive() && button->StopLoading();
}

void ButtonComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    BindParts();
}

bool ButtonComponent::IsCopyable() const {
    // Compares the exact type, so a subclass is not copyable unless it overrides this. WhenCopied
    // restores only the parts that this class knows.
    return typeid(*this) == typeid(ButtonComponent);
}

void ButtonComponent::WhenCopied(const Behaviour& original, const engine::CloneMap& clones) {
    BaseComponent::WhenCopied(original, clones);
    // The original's spinner is one of its children, whose copies are this one's, in the same order.
    const auto& built = static_cast<const ButtonComponent&>(original);
    const BaseComponent::ComponentList& builtChildren = built.Children();
    const BaseComponent* builtSpinner = built._spinner.Get();
    const auto spinner = std::ranges::find(builtChildren, builtSpinner, &ComponentRef::Get);
    if (spinner != builtChildren.end()) {
        // The position carries over: a spinner at index 2 of the original is child 2 of the copy.
        _spinner = static_cast<SpinnerComponent*>(Children()[spinner - builtChildren.begin()].Get());
    }
    // Comes after the search, because BindParts looks the spinner up by id only while _spinner is
    // still empty.
    BindParts();
}

void ButtonComponent::BindParts() {
    if (!_spinner && HasChild(SPINNER)) {
        _spinner = GetChild<SpinnerComponent>(SPINNER);
    }
    TakeControl();
    // A lambda of `this` alone fits in the listener's own room, where a method's pointer and owner take a block.
    _button->OnClick.Add(this, [this] { OnButtonPressed(); });
}

void ButtonComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    if (!_button) {  // held from building or copying until `Clear`, and on the board as long
        TakeControl();
    }
    BaseComponent::OnBuildingComplete(controller, parent);
}

void ButtonComponent::TakeControl() {
    _button = GetNode().Get<engine::Button>();
    Buttons().Add(*_button);
}

void ButtonComponent::Clear() {
    BaseComponent::Clear();
    // The weak pointer may already be empty. The button must leave the board before the pointer is
    // dropped, as the board is given the button itself.
    if (_button) {
        Buttons().Remove(*_button);
    }
    _button = nullptr;
    ClearButtonEvents();
}

ButtonComponent* ButtonComponent::ClearButtonEvents() {
    ClearAllEvents();
    OnPress.Clear();
    _pressDelegateClear.Clear();
    return this;
}

void ButtonComponent::OnButtonPressed() {
    // Asked at the moment of the press; while the tutorial holds its lock, the press is dropped
    // for everyone, the screen manager included.
    if (TutorialAllowsPresses()) {
        const ButtonRef self = this;
        UI().SendButtonPressedEvent(self);
        OnPress.Raise(self);
        _pressDelegateClear.Raise();
    }
}

ButtonComponent* ButtonComponent::SetEnabled(bool isEnabled) {
    if (_button) {
        _button->SetInteractable(isEnabled);
    }
    // The color comes from the symbol, or white, so a color set by SetColor in the meantime is
    // lost on either change.
    const ColorConfiguration* ownColor = Symbol().color ? Symbol().color : Colors::WHITE;
    SetColor(isEnabled ? ownColor : Colors::PaxBUTTONDISABLED);
    return this;
}

bool ButtonComponent::GetEnabledState() const {
    // Reads the node and not _button, so it also answers after Clear.
    const auto* control = GetNode().GetRaw<engine::Button>();
    return control && control->IsInteractable();
}

ButtonComponent* ButtonComponent::StartLoading() {
    SetEnabled(false);
    if (_spinner) {
        // Both actions are set before Activate so that they are in place when the spinner starts.
        // The text is hidden only here, so a button without a spinner keeps its label while
        // loading.
        _spinner->SetAnimationStartAction(Guarded([this] { SetTextVisible(false); }))
            ->SetAnimationEndAction(base::Bind(this, &ButtonComponent::FinishLoading))
            ->Activate(true);
    }
    return this;
}

ButtonComponent* ButtonComponent::StopLoading() {
    if (_spinner) {
        // FinishLoading is not called here because the end action set in StartLoading does that.
        _spinner->Activate(false);
    } else {
        FinishLoading();
    }
    return this;
}

void ButtonComponent::FinishLoading() {
    SetEnabled(true);
    SetTextVisible(true);
}

}  // namespace tidecrown
