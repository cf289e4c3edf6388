/*
 * Turns keys, typed text and pointer presses into edits of a text editor, and shows the result in
 * a text graphic. Each edit ends in Commit, which copies the editor's characters to the field's
 * text, refreshes the graphic and raises the change event if the text differs. Text still being
 * composed is kept apart and merely shown at the caret. After each frame the text is scrolled to
 * the caret, and the marks for caret, selection and composition are placed. A status of Visible is
 * what counts as being focused, so it is set and cleared together with the text input of the
 * screen.
 */
#include "engine/canvas/controls/input_field.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/text.h"
#include "engine/canvas/controls/text_marks.h"
#include "engine/canvas/text.h"
#include "engine/input/event_system.h"
#include "engine/loop/screen.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr double BLINK_PERIOD = 1.1;  // seconds
constexpr float FAR_AWAY = 1e6F;

// Counts characters, not bytes, to match caret positions: "é" takes two bytes in UTF-8 but counts
// as 1.
int LengthOf(std::string_view text) {
    return static_cast<int>(base::DecodeUtf8(text).size());
}

/// The nearest scroll that shows `focus` in a view of that size, without leaving the text.
Vec2 ScrollToShow(const TextLayout& layout, const Rect& focus, Vec2 view, Vec2 scroll) {
    // The bounds start from the unscrolled view and the caret, so a text smaller than the view is
    // not scrolled.
    Vec2 min = glm::min(Vec2(0), focus.Min());
    Vec2 max = glm::max(view, focus.Max());
    for (const TextLayout::Line& line : layout.Lines()) {
        min = glm::min(min, Vec2(line.left, line.top));
        max = glm::max(max, Vec2(line.left + line.width, line.top + layout.LineHeight()));
    }
    // Moves no further than the focus needs: with a view 100 wide, a scroll of 0 and the caret at
    // 130, the scroll becomes 30.
    scroll = glm::min(glm::max(scroll, focus.Max() - view), focus.Min());
    // Takes back scroll that a shortened text no longer fills: if the text now ends at 110 in a
    // view of 100, a scroll of 30 falls to 10.
    scroll = glm::max(glm::min(scroll, max - view), min);
    return {scroll.x, layout.Lines().size() > 1 ? scroll.y : 0};
}

}  // namespace

InputField::InputField() {
    // A press places the caret here, so by default it does not change the tint.
    _colors.pressed = _colors.normal;
}

InputField::~InputField() = default;

// A text that differs from the current one but is filtered into the same content still raises no
// event, because Commit compares the results.
void InputField::SetText(const std::string& text) {
    if (text != _text) {
        LoadEditor(text);
        Commit();
    }
}

base::Ref<Text> InputField::TextGraphic() const {
    return _textGraphic;
}

void InputField::SetTextGraphic(const base::Ref<Text>& text) {
    _textGraphic = text;
    ShowText();
}

void InputField::SetPlaceholder(const base::Ref<Graphic>& placeholder) {
    _placeholder = placeholder;
    ShowText();
}

// A negative limit counts as none. Loading the current text again applies the new limit to it.
void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(limit, 0);
    LoadEditor(_text);
    Commit();
}

// Changing to a single line turns the line breaks already in the text into spaces; changing back
// does not restore them.
void InputField::SetLineType(LineType type) {
    _lineType = type;
    LoadEditor(_text);
    Commit();
}

void InputField::SetCaretPosition(int position) {
    _editor.MoveCaret(position);
}

void InputField::Focus() {
    EventSystem::SetFocus(&GetNode());
}

void InputField::Unfocus() {
    EndEditing(KeyboardStatus::LostFocus);
}

void InputField::OnSelect() {
    // Gives the focus straight back before any editing state is set, so there is no editing to end
    // and no end event.
    if (!IsInteractable()) {
        EventSystem::SetFocus(nullptr);
        return;
    }
    _status = KeyboardStatus::Visible;
    _editor.MoveCaret(_editor.Length());
    // Restarting the blink makes the caret visible at once; keys and presses do the same.
    _blinkStart = base::Clock::RealTime();
    Screen::StartTextInput(GetRect().ScreenRect());
}

void InputField::OnDeselect() {
    EndEditing(KeyboardStatus::LostFocus);
}

// While something is being composed, plain keys are ignored, so that Enter or Backspace meant for
// the composition does not end the editing or erase text.
void InputField::OnKeyboard(const WindowEvent& event) {
    _blinkStart = base::Clock::RealTime();
    if (event.kind == WindowEvent::Kind::Text) {
        _composition.clear();
        Insert(event.text);
    } else if (event.kind == WindowEvent::Kind::Composition) {
        _composition = _readOnly ? "" : event.text;
        ShowText();
    } else if (_composition.empty()) {
        HandleKey(event);
    }
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (IsFocused() && _textGraphic) {
        _editor.MoveCaret(CaretAt(event.position));
        _blinkStart = base::Clock::RealTime();
    }
}

void InputField::OnDrag(const PointerEvent& event) {
    if (IsFocused() && _textGraphic) {
        // The second argument keeps the other end of the selection in place, so the drag selects.
        _editor.MoveCaret(CaretAt(event.position), true);
    }
}

// Over a single line, only mostly sideways drags are wanted; with several lines, a vertical one
// selects too.
bool InputField::WantsDrag(Vec2 travel) const {
    return IsFocused() && (std::abs(travel.x) > std::abs(travel.y) || (_textGraphic && _textGraphic->LineCount() > 1));
}

void InputField::DescribeFields(Fields& fields) {
    Control::DescribeFields(fields);
    fields.Add("textGraphic", _textGraphic);
    fields.Add("placeholder", _placeholder);
    fields.Add("text", _text);
    fields.Add("characterLimit", _characterLimit);
    fields.Add("lineType", _lineType);
    fields.Add("keyboardType", _keyboardType);
    fields.Add("readOnly", _readOnly);
}

void InputField::WhenEnabled() {
    Control::WhenEnabled();
    ShowText();
}

void InputField::WhenDisabled() {
    Control::WhenDisabled();
    EndEditing(KeyboardStatus::LostFocus);
}

// The loaded text passes through the limit and the line type, and is written back without raising
// the change event.
void InputField::WhenFieldsChanged() {
    LoadEditor(_text);
    _text = base::EncodeUtf8(_editor.Characters());
}

void InputField::AfterFrame() {
    if (_textGraphic && (IsFocused() || !_text.empty())) {
        ShowCaret();
    }
}

// The order of the tests matters: Ctrl with an arrow, Home or End moves the caret before shortcuts
// are considered, and the Enter that makes a new line must be caught before the one that ends the
// editing.
void InputField::HandleKey(const WindowEvent& event) {
    if (const std::optional<int> caret = CaretAfterKey(event)) {
        _editor.MoveCaret(*caret, event.shift);
    } else if (event.key == Key::Backspace || event.key == Key::Delete) {
        Erase(event.key == Key::Backspace ? -1 : 1);
    } else if (event.key == Key::Enter && _lineType == LineType::MultiLineNewline && !event.control) {
        Insert("\n");  // Ctrl+Enter is the done key of such a field
    } else if (event.key == Key::Enter || event.key == Key::Escape) {
        EndEditing(event.key == Key::Enter ? KeyboardStatus::Done : KeyboardStatus::Canceled);
    } else if (event.control) {
        HandleShortcut(event.key);
    }
}

void InputField::HandleShortcut(Key key) {
    if (key == Key::A) {
        _editor.SelectAll();
    } else if (key == Key::V) {
        Insert(Screen::Clipboard());
    } else if ((key == Key::C || key == Key::X) && _editor.HasSelection()) {
        Screen::SetClipboard(_editor.SelectedText());
        if (key == Key::X) {
            // There is a selection here, so the direction is not used. In a read-only field the
            // text is copied but stays.
            Erase(0);
        }
    }
}

std::optional<int> InputField::CaretAfterKey(const WindowEvent& event) const {
    // Without Shift, an arrow leaves a selection at its edge instead of stepping: with 2 to 5
    // selected, Left gives 2 and Right gives 5.
    const bool collapses = _editor.HasSelection() && !event.shift;
    switch (event.key) {
        case Key::Left:
            return collapses ? _editor.SelectionBegin() : _editor.Step(-1);
        case Key::Right:
            return collapses ? _editor.SelectionEnd() : _editor.Step(1);
        case Key::Up:
            return CaretMovedBy(0, -1);
        case Key::Down:
            return CaretMovedBy(0, 1);
        case Key::Home:
            // In a field of several lines this aims far to the left on the caret's own line, and
            // the nearest position there is the line's start. End does the same to the right.
            return event.control || _lineType == LineType::SingleLine ? 0 : CaretMovedBy(-FAR_AWAY, 0);
        case Key::End:
            return event.control || _lineType == LineType::SingleLine ? _editor.Length() : CaretMovedBy(FAR_AWAY, 0);
        default:
            return std::nullopt;
    }
}

int InputField::CaretMovedBy(float units, float lines) const {
    if (!_textGraphic) {
        return _editor.Caret();
    }
    const TextLayout& layout = _textGraphic->GetLayout();
    const Vec2 offset(units, (lines + 0.5F) * layout.LineHeight());
    return layout.CaretNearest(_textGraphic->Shaped(), layout.CaretPosition(_editor.Caret()) + offset);
}

// The text graphic must exist; callers check it.
int InputField::CaretAt(Vec2 screenPoint) const {
    const RectTransform& rect = _textGraphic->GetRect();
    const Vec2 local = rect.ScreenToLocal(screenPoint);
    // Local y grows upwards, but the layout measures down from the top left corner: with the
    // rectangle's top at 20, a local y of 15 becomes 5. The scroll is then added to get a place in
    // the whole text.
    const Vec2 fromTopLeft(local.x - rect.LocalRect().x, rect.LocalRect().Max().y - local.y);
    return _textGraphic->GetLayout().CaretNearest(_textGraphic->Shaped(), fromTopLeft + _scroll);
}

void InputField::Insert(const std::string& text) {
    if (!_readOnly) {
        _editor.Insert(text, _characterLimit,
                       [this](int position, char32_t offered) { return Validate(position, offered); });
        Commit();
    }
}

void InputField::Erase(int direction) {
    if (_readOnly) {
        return;
    }
    // With nothing selected, the neighbouring character is selected first, so both cases end in
    // erasing a selection.
    if (!_editor.HasSelection()) {
        _editor.MoveCaret(_editor.Step(direction), true);
    }
    _editor.EraseSelection();
    Commit();
}

// Returns 0 for a character to drop. A tab becomes a space in every line type, a line break only
// in a single line.
char32_t InputField::Admit(char32_t character) const {
    if (character == U'\n' && _lineType != LineType::SingleLine) {
        return character;
    }
    if (character == U'\n' || character == U'\t') {
        return U' ';
    }
    return base::IsControl(character) ? 0 : character;
}

char32_t InputField::Validate(int position, char32_t character) const {
    // Tested before Admit, which would otherwise turn a pasted line break into a space.
    if (_keyboardType == KeyboardType::NumberPad && (character < U'0' || character > U'9')) {
        return 0;
    }
    character = Admit(character);
    // Each validator gets what the one before it returned, and a 0 ends the chain.
    for (size_t i = 0; i < _validators.size() && character != 0; ++i) {
        character = _validators[i](base::EncodeUtf8(_editor.Characters()), position, character);
    }
    return character;
}

void InputField::LoadEditor(const std::string& text) {
    // The caret keeps its distance from the end, so that it stays put when a listener reformats what was typed.
    const int tail = _editor.Length() - _editor.Caret();
    // Emptied first, so that the whole limit is available to the new text.
    _editor = {};
    // Text set by code skips the validators and the digit test, so a number pad field can still
    // hold a formatted text such as "12 34".
    _editor.Insert(text, _characterLimit, [this](int, char32_t offered) { return Admit(offered); });
    _editor.MoveCaret(_editor.Length() - tail);
}

void InputField::Commit() {
    const std::string text = base::EncodeUtf8(_editor.Characters());
    const bool changed = std::exchange(_text, text) != text;
    ShowText();
    // Raised last, when text and graphic agree, and with a local copy, so a listener may call
    // SetText without changing the string it was given.
    if (changed) {
        OnValueChanged.Raise(text);
    }
}

void InputField::EndEditing(KeyboardStatus status) {
    if (!IsFocused()) {
        return;
    }
    // The status must change before the focus is given up: if that leads to OnDeselect, the second
    // call returns at the check above and the end event is raised once.
    _status = status;
    _composition.clear();
    Screen::StopTextInput();
    if (_marks) {
        _marks->SetEnabled(false);
    }
    ShowText();
    // When another node has already taken the focus, it is left there.
    if (EventSystem::Focused() == &GetNode()) {
        EventSystem::SetFocus(nullptr);
    }
    OnEndEdit.Raise(std::string(_text));
}

void InputField::ShowText() {
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty() && _composition.empty());
    }
    if (Text* graphic = _textGraphic.Get()) {
        std::u32string shown = _editor.Characters();
        // With "ab", the caret at 1 and "xy" being composed, "axyb" is shown while the field's
        // text stays "ab".
        shown.insert(_editor.Caret(), base::DecodeUtf8(_composition));
        graphic->SetText(base::EncodeUtf8(shown));
        graphic->SetHorizontalWrap(_lineType == LineType::SingleLine ? HorizontalWrap::Overflow : HorizontalWrap::Wrap);
        graphic->SetVerticalWrap(VerticalWrap::Overflow);
    }
}

/// A field that is not being edited shows its beginning.
void InputField::ShowCaret() {
    const TextLayout& layout = _textGraphic->GetLayout();
    // The caret is drawn behind the composed text, though the editor's own caret stays in front of
    // it.
    const int caret = IsFocused() ? _editor.Caret() + LengthOf(_composition) : 0;
    const Vec2 top = layout.CaretPosition(caret);
    _scroll = ScrollToShow(layout, {top.x, top.y, 0, layout.LineHeight()}, _textGraphic->GetRect().Size(), _scroll);
    _textGraphic->SetScroll(_scroll);
    if (!IsFocused()) {
        return;
    }
    // The marks are made at the first editing, as a child stretched over the text, and do not
    // catch touches meant for the field.
    if (!_marks) {
        _marks = Node::Create("Caret", &_textGraphic->GetNode())->Add<TextMarks>();
        _marks->SetCatchesTouches(false);
        _marks->GetRect().Stretch();
    }
    // Lit for the first 0.55 seconds of every 1.1. While it is dark, selection and composition are
    // still passed on.
    const bool lit = !_readOnly && std::fmod(base::Clock::RealTime() - _blinkStart, BLINK_PERIOD) < BLINK_PERIOD / 2;
    _marks->SetEnabled(true);
    _marks->SetColor(_textGraphic->GetColor());
    _marks->Show(layout, _scroll,
                 {lit ? std::optional(caret) : std::nullopt,
                  {_editor.SelectionBegin(), _editor.SelectionEnd()},
                  {_editor.Caret(), caret}});
}

}  // namespace engine
