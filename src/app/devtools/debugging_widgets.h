#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math.h"

namespace tidecrown {

/// A button that expands into a scrollable list of texts.
class DebuggingDropdownItem {
public:
    static constexpr int ROWS_NUM = 4;  // option rows visible at once

    explicit DebuggingDropdownItem(std::string title) : _title(std::move(title)) {}

    /// `height` is that of one row.
    void Draw(int x, int y, int width, int height);
    /// None while nothing is chosen, or when the options no longer hold the choice.
    [[nodiscard]] std::optional<std::string> Value() const;
    [[nodiscard]] int Selected() const { return _selected; }
    /// The height taken at the last draw; the owner stacks the next control below it.
    [[nodiscard]] int CurrentHeight() const { return _currentHeight; }
    void Hide();
    /// A list without the chosen index drops the choice.
    DebuggingDropdownItem& SetOptions(std::vector<std::string> options);
    [[nodiscard]] const std::vector<std::string>& Options() const { return _options; }

private:
    std::vector<std::string> _options;
    std::string _title;
    bool _isShown = false;
    int _selected = -1;
    engine::Vec2 _scrollAmount{0};
    int _currentHeight = 0;
};

/// A single-line text field whose typing is reported; setting `Text` from code reports nothing.
class DebuggingInputItem {
public:
    explicit DebuggingInputItem(std::string text) : Text(std::move(text)) {}

    void Draw(int x, int y, int width, int height);

    std::string Text;
    base::Event<const std::string&> OnValueChanged;
};

}  // namespace tidecrown
