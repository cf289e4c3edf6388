/*
 * Edits a string of whole characters through a caret and an anchor, with the selection between
 * them. Both stay from 0 to the length, because `MoveCaret` clamps and every change of the text
 * ends by calling it.
 */
#include "engine/text/text_editor.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "base/text.h"

namespace engine {
namespace {

bool ExtendsLetter(char32_t code) {
    return u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_GRAPHEME_EXTEND) != 0;
}

}  // namespace

std::string TextEditor::SelectedText() const {
    return base::EncodeUtf8(_characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::MoveCaret(int position, bool select) {
    _caret = std::clamp(position, 0, Length());
    if (!select) {
        _anchor = _caret;
    }
}

void TextEditor::SelectAll() {
    _anchor = 0;
    _caret = Length();
}

int TextEditor::Step(int direction) const {
    int position = std::clamp(_caret + direction, 0, Length());
    // With `e`, an accent and `x`, a step forwards from 0 passes 1 and gives 2, and a step back
    // from 2 gives 0.
    while (position > 0 && position < Length() && ExtendsLetter(_characters[position])) {
        position += direction;
    }
    return position;
}

void TextEditor::EraseSelection() {
    _characters.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    MoveCaret(SelectionBegin());
}

void TextEditor::Insert(std::string_view text, int limit, const Filter& filter) {
    // The selection counts as gone, since the first accepted character replaces it: with "cd"
    // selected in "abcd", 2 units are in use.
    int units = base::Utf16Length(base::EncodeUtf8(_characters)) - base::Utf16Length(SelectedText());
    const auto fits = [&](char32_t code) { return limit <= 0 || units + U16_LENGTH(code) <= limit; };
    for (const char32_t offered : base::DecodeUtf8(text)) {
        // The first character without room ends the insertion, whereas one that the filter refuses
        // is only skipped.
        if (!fits(offered)) {
            return;
        }
        const char32_t accepted = filter(SelectionBegin(), offered);
        if (accepted != 0 && fits(accepted)) {
            EraseSelection();
            _characters.insert(_characters.begin() + _caret, accepted);
            MoveCaret(_caret + 1);
            units += U16_LENGTH(accepted);
        }
    }
}

}  // namespace engine
