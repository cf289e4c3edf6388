#include "view/ui/components/controls/pax_input_field.h"

#include <algorithm>
#include <numeric>

#include "base/text.h"
#include "engine/loop/screen.h"

namespace tidecrown {
namespace {

using engine::KeyboardStatus;

constexpr char32_t MISSING_EMOJI = U'■';
constexpr char32_t EMPTY_CHARACTER = U' ';
constexpr char32_t LAST_BASIC_CHARACTER = 0xFFFF;
constexpr float KEYBPARD_AREA_LOW_LIMIT = 0.1F;

}  // namespace

PaxInputField::PaxInputField() {
    AddValidator([this](const std::string&, int position, char32_t added) { return ValidateInput(position, added); });
}

void PaxInputField::OnSelect() {
    InputField::OnSelect();
    _prevStatus.reset();  // a keyboard that covers nothing never counts as appeared, yet its closing is news
    onSelect.Raise();
}

void PaxInputField::EachFrame() {
    ClearEmojis();
    TryInvokeStatusChangeEvents();
}

char32_t PaxInputField::ValidateInput(int charIndex, char32_t addedChar) {
    if (addedChar > LAST_BASIC_CHARACTER) {
        if (currentEmojiStartIndex) {
            ++emojis[*currentEmojiStartIndex];
        } else {
            currentEmojiStartIndex = charIndex;
            emojis.try_emplace(charIndex, 1);
        }
        return EMPTY_CHARACTER;
    }
    if (const std::string_view category = base::GeneralCategory(addedChar); category == "So" || category == "Cn") {
        emojis.try_emplace(charIndex, 1);
    }
    currentEmojiStartIndex.reset();
    return addedChar;
}

void PaxInputField::ClearEmojis() {
    if (emojis.empty()) {
        return;
    }
    std::u32string text = base::DecodeUtf8(GetText());
    int shift = 0;
    for (const auto& [start, length] : std::exchange(emojis, {})) {
        if (start + shift >= 0 && start + shift + length <= std::ssize(text)) {
            text.replace(start + shift, length, 1, MISSING_EMOJI);
            shift += 1 - length;
        }
    }
    currentEmojiStartIndex.reset();
    SetText(base::EncodeUtf8(text));
}

void PaxInputField::TryInvokeStatusChangeEvents() {
    const std::optional<KeyboardStatus> status = GetKeyboardStatus();
    if (!status || status == _prevStatus) {
        return;
    }
    if (status == KeyboardStatus::Visible) {
        if (const float covered = GetKeyboardHeightPercent(); covered > KEYBPARD_AREA_LOW_LIMIT) {
            _prevStatus = status;
            onKeyboardAppear.Raise(covered);
        }
        return;
    }
    _prevStatus = status;
    if (status == KeyboardStatus::Done) {
        onTouchKeyboardDone.Raise();
    } else if (status == KeyboardStatus::Canceled) {
        onTouchKeyboardCancel.Raise();
    } else {
        OnKeyboardLostFocus.Raise();
    }
    _keyboardPartsSizes.clear();
    OnKeyboardDisappeared.Raise();
}

// A keyboard may slide in as several parts. A reading counts once it repeats, and then they all add up.
float PaxInputField::GetKeyboardHeightPercent() {
    const float fraction = engine::Screen::SafeArea().y / static_cast<float>(engine::Screen::Height());
    if (fraction <= 0) {
        return 0;
    }
    if (std::ranges::find(_keyboardPartsSizes, fraction) == _keyboardPartsSizes.end()) {
        _keyboardPartsSizes.push_back(fraction);
        return 0;
    }
    return std::accumulate(_keyboardPartsSizes.begin(), _keyboardPartsSizes.end(), 0.0F);
}

}  // namespace tidecrown
