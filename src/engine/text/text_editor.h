#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A text with a caret and a selection. Positions count characters.
class TextEditor {
public:
    /// Gives the character to put at a position in place of the one offered, or 0 for none.
    using Filter = std::function<char32_t(int position, char32_t offered)>;

    [[nodiscard]] const std::u32string& Characters() const { return _characters; }
    [[nodiscard]] int Length() const { return static_cast<int>(_characters.size()); }
    [[nodiscard]] int Caret() const { return _caret; }
    [[nodiscard]] int SelectionBegin() const { return std::min(_caret, _anchor); }
    [[nodiscard]] int SelectionEnd() const { return std::max(_caret, _anchor); }
    [[nodiscard]] bool HasSelection() const { return _caret != _anchor; }
    [[nodiscard]] std::string SelectedText() const;

    /// Without `select` the selection ends.
    void MoveCaret(int position, bool select = false);
    void SelectAll();
    /// The caret's next stop in a direction (-1 or 1): a letter and its accents are one step.
    [[nodiscard]] int Step(int direction) const;

    void EraseSelection();
    /// Puts a text in place of the selection, as far as a limit of UTF-16 units allows (0 is none).
    /// The selection stays when the filter refuses all of it.
    void Insert(std::string_view text, int limit, const Filter& filter);

private:
    std::u32string _characters;
    int _caret = 0;
    int _anchor = 0;
};

}  // namespace engine
