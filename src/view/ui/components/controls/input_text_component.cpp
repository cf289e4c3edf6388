/*
 * Wraps a PaxInputField as a component: the typed text lives in the field, while the symbol's text
 * goes to the placeholder. Build fetches the field, lets the base build configure it, then relays
 * its events as the component's own. The other methods use the field unchecked, so they need Build
 * to have run.
 */
#include "view/ui/components/controls/input_text_component.h"

#include "engine/canvas/text.h"
#include "model/registry/fonts.h"
#include "model/text/lm.h"

namespace tidecrown {

void InputTextComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    // Must precede the base build, since the ConfigureText override already uses the field.
    inputField = GetNode().Get<PaxInputField>();
    BaseComponent::Build(symbol, mode);
    inputField->OnValueChanged.Add(this, [this] { OnChangeValue.Raise(); });
    inputField->OnEndEdit.Add(this, [this] { OnEndEdit.Raise(); });
    inputField->onSelect.Add(this, [this] { OnSetTextComponent.Raise(this); });
    // Zero or less leaves the field's own limit in place.
    if (symbol->characterLimit > 0) {
        SetCharacterLimit(symbol->characterLimit);
    }
}

void InputTextComponent::ConfigureText(const PaxSymbol& symbol) {
    inputField->TextGraphic()->SetAlignment(symbol.align);
    if (symbol.font) {
        ApplyFont(*inputField->TextGraphic(), *symbol.font);
    }

    const base::Ref<engine::Text> placeholder = inputField->Placeholder().As<engine::Text>();
    if (symbol.text.empty()) {
        // Without a text the placeholder is removed for good, so later lookups of it have to check
        // for null.
        placeholder->GetNode().Destroy();
        return;
    }
    placeholder->SetText(LM::_(symbol.text));
    placeholder->SetAlignment(symbol.align);
    if (symbol.font) {
        // A font titled "Body" looks for "Body_Placeholder" and falls back on "Body" itself.
        const FontConfiguration* own = Fonts::GetFontConfigByTitle(symbol.font->Title() + "_Placeholder");
        ApplyFont(*placeholder, own ? *own : *symbol.font);
    }
}

// Unlike the base method, an empty text clears the field without hiding any node. SetBubbleText
// and SetTimeText also end up here.
BaseComponent* InputTextComponent::SetText(std::string_view newText) {
    inputField->SetText(std::string(newText));
    return this;
}

InputTextComponent* InputTextComponent::FillIfNotEmpty(std::string_view text) {
    // An empty text changes nothing: what was typed and the placeholder both stay.
    if (!text.empty()) {
        if (const base::Ref<engine::Graphic> placeholder = inputField->Placeholder()) {
            placeholder->GetNode().SetActive(false);
        }
        SetText(text);
    }
    return this;
}

void InputTextComponent::SetPlaceholderText(std::string_view value) {
    if (const base::Ref<engine::Text> placeholder = inputField->Placeholder().As<engine::Text>()) {
        placeholder->SetText(std::string(value));
    }
}

InputTextComponent* InputTextComponent::SetNumericKeyboard() {
    inputField->SetKeyboardType(engine::KeyboardType::NumberPad);
    return this;
}

InputTextComponent* InputTextComponent::SetInputReadOnly(bool readOnly) {
    inputField->SetReadOnly(readOnly);
    return this;
}

InputTextComponent* InputTextComponent::SetCarotPosition(int position) {
    inputField->SetCaretPosition(position);
    return this;
}

InputTextComponent* InputTextComponent::SelectInputField() {
    inputField->Focus();
    return this;
}

}  // namespace tidecrown
