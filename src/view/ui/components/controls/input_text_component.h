#pragma once

#include "view/ui/components/base_component.h"
#include "view/ui/components/controls/pax_input_field.h"

namespace tidecrown {

/// A text field. The layer's text is its placeholder, shown in the "_Placeholder" variant of its font.
class InputTextComponent : public BaseComponent {
public:
    [[nodiscard]] std::string GetText() const override { return inputField->GetText(); }
    BaseComponent* SetText(std::string_view newText) override;
    /// A text that is not empty also puts the placeholder away for good.
    InputTextComponent* FillIfNotEmpty(std::string_view text);
    void SetPlaceholderText(std::string_view value);

    /// 0 is none.
    [[nodiscard]] int CharacterLimit() const { return inputField->CharacterLimit(); }
    void SetCharacterLimit(int limit) { inputField->SetCharacterLimit(limit); }
    void SetLineType(engine::LineType lineType) { inputField->SetLineType(lineType); }
    InputTextComponent* SetNumericKeyboard();
    InputTextComponent* SetInputReadOnly(bool readOnly);
    InputTextComponent* SetCarotPosition(int position);
    /// Gives it the keyboard.
    InputTextComponent* SelectInputField();
    /// Has the events `onSelect`, `OnKeyboardDisappeared` and `OnKeyboardLostFocus`.
    [[nodiscard]] PaxInputField& Field() const { return *inputField; }

    // A listener is a method of `owner` or a callable.
    InputTextComponent* SubscribeOnChangeValue(auto* owner, auto listener) {
        return Subscribe(OnChangeValue, owner, listener);
    }
    InputTextComponent* SubscribeOnEndEdit(auto* owner, auto listener) { return Subscribe(OnEndEdit, owner, listener); }
    InputTextComponent* SubscribeOnTouchKeyboardDone(auto* owner, auto listener) {
        return Subscribe(inputField->onTouchKeyboardDone, owner, listener);
    }
    InputTextComponent* SubscribeOnTouchKeyboardCancel(auto* owner, auto listener) {
        return Subscribe(inputField->onTouchKeyboardCancel, owner, listener);
    }
    /// The listener may take the share of the screen that the keyboard covers.
    InputTextComponent* SubscribeOnKeyboardAppear(auto* owner, auto listener) {
        return Subscribe(inputField->onKeyboardAppear, owner, listener);
    }
    InputTextComponent* SubscribeToOnSelect(auto* owner, auto listener) {
        return Subscribe(inputField->onSelect, owner, listener);
    }
    /// The listener takes this field, which has become the one being edited.
    InputTextComponent* SubscribeToOnSetTextComponent(auto* owner, auto listener) {
        return Subscribe(OnSetTextComponent, owner, listener);
    }
    void UnsubscribeFromChangeValue(auto* owner, auto method) { OnChangeValue.Remove(owner, method); }
    void UnsubscribeFromOnSelect(auto* owner, auto method) { inputField->onSelect.Remove(owner, method); }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;

    base::Event<> OnChangeValue;
    base::Event<> OnEndEdit;
    base::Event<const base::Ref<InputTextComponent>&> OnSetTextComponent;

protected:
    void ConfigureText(const PaxSymbol& symbol) override;

private:
    InputTextComponent* Subscribe(auto& event, auto* owner, auto listener) {
        event.Add(owner, std::move(listener));
        return this;
    }

    base::Ref<PaxInputField> inputField;
};

}  // namespace tidecrown
