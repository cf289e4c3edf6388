#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/enum_names.h"
#include "engine/canvas/controls/control.h"
#include "engine/text/text_editor.h"

namespace engine {

class Text;
class TextMarks;

/// Enter ends the editing, except in `MultiLineNewline`, where Ctrl+Enter does.
NAMED_ENUM(LineType, SingleLine, MultiLineSubmit, MultiLineNewline);
/// The number pad types and pastes digits only.
NAMED_ENUM(KeyboardType, Default, NumberPad);
/// Whether a field is being edited, or how that ended: by Enter, by Escape, or by a press elsewhere.
enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

/// Edits the content of a `Text` below it, and needs a graphic that catches touches. Positions count
/// characters; the limit counts UTF-16 units. Escape ends the editing and keeps the text.
/// A derived class may use `EachFrame`.
/// Fields: textGraphic, placeholder, text, characterLimit, lineType, keyboardType, readOnly.
class InputField : public Control, public IFocusHandler, public IDragHandler, public IPointerClickHandler {
public:
    /// Gets the text so far, the position and the character to insert; gives the one to use, or 0 for none.
    using Validator = std::function<char32_t(const std::string& text, int position, char32_t added)>;

    InputField();
    ~InputField() override;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    /// Obeys the limit and the line type, but is not validated. The same text raises nothing.
    void SetText(const std::string& text);

    [[nodiscard]] base::Ref<Text> TextGraphic() const;
    void SetTextGraphic(const base::Ref<Text>& text);
    /// Enabled while the field is empty.
    [[nodiscard]] base::Ref<Graphic> Placeholder() const { return _placeholder; }
    void SetPlaceholder(const base::Ref<Graphic>& placeholder);

    /// 0 is none. A lower limit cuts the text.
    [[nodiscard]] int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type);
    void SetKeyboardType(KeyboardType type) { _keyboardType = type; }
    /// It can still be focused, selected in and copied from.
    [[nodiscard]] bool IsReadOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }
    /// Validators see what is typed or pasted, in the order in which they were added.
    void AddValidator(Validator validator) { _validators.push_back(std::move(validator)); }

    [[nodiscard]] int CaretPosition() const { return _editor.Caret(); }
    void SetCaretPosition(int position);
    [[nodiscard]] std::string SelectedText() const { return _editor.SelectedText(); }

    /// Takes the focus, with the caret at the end.
    void Focus();
    void Unfocus();
    [[nodiscard]] bool IsFocused() const { return _status == KeyboardStatus::Visible; }
    /// None before the first editing.
    [[nodiscard]] std::optional<KeyboardStatus> GetKeyboardStatus() const { return _status; }

    base::Event<const std::string&> OnValueChanged;
    base::Event<const std::string&> OnEndEdit;

    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyboard(const WindowEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    /// A click ends in the field, as one on a button does: what holds the field hears nothing of it.
    void OnPointerClick(const PointerEvent& /*event*/) override {}
    void OnDrag(const PointerEvent& event) override;
    [[nodiscard]] bool WantsDrag(Vec2 travel) const override;
    void DescribeFields(Fields& fields) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenFieldsChanged() override;

private:
    void AfterFrame() override;

    void HandleKey(const WindowEvent& event);
    void HandleShortcut(Key key);
    [[nodiscard]] std::optional<int> CaretAfterKey(const WindowEvent& event) const;
    [[nodiscard]] int CaretMovedBy(float units, float lines) const;
    [[nodiscard]] int CaretAt(Vec2 screenPoint) const;
    void Insert(const std::string& text);
    void Erase(int direction);
    [[nodiscard]] char32_t Admit(char32_t character) const;
    [[nodiscard]] char32_t Validate(int position, char32_t character) const;
    void LoadEditor(const std::string& text);
    void Commit();
    void EndEditing(KeyboardStatus status);
    void ShowText();
    void ShowCaret();

    base::Weak<Text> _textGraphic;
    base::Weak<Graphic> _placeholder;
    base::Weak<TextMarks> _marks;
    std::string _text;
    int _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    KeyboardType _keyboardType = KeyboardType::Default;
    bool _readOnly = false;
    std::vector<Validator> _validators;

    TextEditor _editor;
    std::string _composition;
    std::optional<KeyboardStatus> _status;
    Vec2 _scroll{0};
    double _blinkStart = 0;  // real time
};

}  // namespace engine
