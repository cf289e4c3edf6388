#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/canvas/controls/input_field.h"

namespace tidecrown {

/// The game's text field. Emoji and other symbols become a black square in the frame after they are
/// typed, and listeners learn when the keyboard comes and how it goes.
class PaxInputField final : public engine::InputField {
public:
    PaxInputField();

    void OnSelect() override;

    base::Event<> onSelect;
    /// With the share of the screen's height that an on-screen keyboard covers.
    base::Event<float> onKeyboardAppear;
    base::Event<> onTouchKeyboardDone;
    base::Event<> onTouchKeyboardCancel;
    base::Event<> OnKeyboardLostFocus;
    /// After each of the three above.
    base::Event<> OnKeyboardDisappeared;

private:
    void EachFrame() override;
    char32_t ValidateInput(int charIndex, char32_t addedChar);
    void ClearEmojis();
    void TryInvokeStatusChangeEvents();
    [[nodiscard]] float GetKeyboardHeightPercent();

    std::optional<engine::KeyboardStatus> _prevStatus;
    std::map<int, int> emojis;  // the position and the length of each run to replace
    std::optional<int> currentEmojiStartIndex;
    std::vector<float> _keyboardPartsSizes;
};

}  // namespace tidecrown
