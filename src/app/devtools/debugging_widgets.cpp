/*
 * Draws a dropdown and a text field at pixel positions given by the owner. The dropdown switches
 * between a single button and an open list, and records the height it took, so the owner should
 * read that after drawing. A choice is held as an index into the options, with -1 for none.
 */
#include "app/devtools/debugging_widgets.h"

#include <algorithm>

#include "engine/gui/immediate_gui.h"

namespace tidecrown {

using engine::ImmediateGui;
using engine::Rect;

namespace {

Rect Pixels(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

void DebuggingDropdownItem::Draw(int x, int y, int width, int height) {
    if (_isShown && !_options.empty()) {
        const int count = static_cast<int>(_options.size());
        const int rows = std::min(ROWS_NUM, count);
        _currentHeight = height * rows;
        const int bar = static_cast<int>(ImmediateGui::Skin().verticalScrollbarWidth);
        // The list scrolls once it has more than four options: ten rows of 40 give a view 160 high
        // over content of 400. The content is narrower than the view by the scrollbar and one
        // pixel, which leaves room for the bar.
        _scrollAmount = ImmediateGui::BeginScrollView(Pixels(x, y, width, height * rows), _scrollAmount,
                                                      Pixels(x, y, width - bar - 1, height * count));
        for (int i = 0; i < count; ++i) {
            if (ImmediateGui::Button(Pixels(x, y + i * height, width - bar - 1, height), _options[i])) {
                _selected = i;
                // The loop goes on after a choice, so the scroll view is still closed properly;
                // the button comes back at the next draw.
                _isShown = false;
            }
        }
        ImmediateGui::EndScrollView();
        return;
    }
    _currentHeight = height;
    const std::optional<std::string> chosen = Value();
    if (ImmediateGui::Button(Pixels(x, y, width, height), chosen ? *chosen : _title)) {
        _isShown = true;
        _scrollAmount = engine::Vec2(0);
    }
}

std::optional<std::string> DebuggingDropdownItem::Value() const {
    if (_selected < 0 || _selected >= static_cast<int>(_options.size())) {
        return std::nullopt;
    }
    return _options[_selected];
}

void DebuggingDropdownItem::Hide() {
    _isShown = false;
    _selected = -1;
    _currentHeight = 0;
    _scrollAmount = engine::Vec2(0);
}

DebuggingDropdownItem& DebuggingDropdownItem::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // Only the index is checked: choice 2 is dropped by a list of two, but in a new list of three
    // it then means that list's third text.
    if (_selected >= static_cast<int>(_options.size())) {
        _selected = -1;
    }
    return *this;
}

void DebuggingInputItem::Draw(int x, int y, int width, int height) {
    // The fields hold amounts that start at "0" or "-", which the first key typed replaces.
    std::string typed = ImmediateGui::ReplacingTextField(Pixels(x, y, width, height), Text);
    if (typed != Text) {
        // Stored before the event is raised, so a handler that reads `Text` sees the new value.
        Text = std::move(typed);
        OnValueChanged.Raise(Text);
    }
}

}  // namespace tidecrown
