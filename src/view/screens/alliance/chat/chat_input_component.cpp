/*
 * Runs the chat input bar: it limits and counts the text, grows the bar with it and hands finished
 * messages to listeners. `Build` records the layout's original sizes, from which later resizing is
 * computed. A change in the field trims the text, refreshes the counter and starts a coroutine
 * that resizes a frame later and raises `OnResize`. The send button and the touch keyboard's done
 * key share one path to `OnSendMessageRequest`.
 */
#include "view/screens/alliance/chat/chat_input_component.h"

#include <algorithm>

#include "base/text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "model/game/coroutine_manager.h"
#include "model/social/chat/chat_helper.h"
#include "view/ui/components/controls/input_text_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// Strips breaks at both ends and keeps those between lines: "\nhi\nyou\r\n" becomes "hi\nyou".
std::string TrimLineBreaks(std::string_view text) {
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    while (!text.empty() && isBreak(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBreak(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

void ChatInputComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    const ComponentRef textContainer = GetChild(CHAT_CONTAINER)->GetChild(CHAT_TEXT_CONTAINER);
    textContainer->GetChild<ButtonComponent>(SEND_MESSAGE_BUTTON)
        ->SubscribeOnPressEvent(this, &ChatInputComponent::OnSendButton);
    _characterLengthText = textContainer->GetChild(CHARACTER_LENGTH);
    _inputBackground = textContainer->GetChild(BG_INPUT);
    _chatText = _inputBackground->GetChild(CHAT_TEXT);
    _inputTextComponent = _chatText.As<InputTextComponent>();
    _inputTextComponent->SubscribeOnChangeValue(this, &ChatInputComponent::OnInputChanged)
        ->SubscribeOnEndEdit(this, &ChatInputComponent::OnInputEndEdit)
        ->SubscribeOnTouchKeyboardDone(this, &ChatInputComponent::OnTouchKeyboardDone);
    _inputTextComponent->SetLineType(engine::LineType::MultiLineNewline);

    _initialBGY = _inputBackground->Symbol().position.y;
    _initialBGHeight = _inputBackground->Symbol().size.y;
    _initialInputHeight = _chatText->Symbol().size.y;
    // The height of the background beyond the field itself, kept constant while the field grows.
    _inputBounds = _initialBGHeight - _initialInputHeight;
    _chatBarBG = GetChild(CHAT_BG);
    _initialBarBGHeight = _chatBarBG->Symbol().size.y;
    _initialBarBGY = _chatBarBG->Symbol().position.y;
    UpdateCountText();
}

// Text set from code passes the same limit and counter as typed text, but this method does not
// itself start a resize.
void ChatInputComponent::SetInputText(std::string_view text) {
    _inputTextComponent->SetText(text);
    RestrictTextLength();
    UpdateCountText();
}

std::string ChatInputComponent::GetInputText() const {
    return _inputTextComponent->GetText();
}

float ChatInputComponent::BarHeight() const {
    return _chatBarBG->GetRect().Height();
}

void ChatInputComponent::OnSendButton() {
    ProcessSendMessageRequest();
}

void ChatInputComponent::OnTouchKeyboardDone() {
    ProcessSendMessageRequest();
}

// The field keeps its text when a message is raised, so clearing it after sending is left to the
// listener. Text of spaces is wiped, while text of line breaks alone just stays unsent.
void ChatInputComponent::ProcessSendMessageRequest() {
    const std::string text = TrimLineBreaks(GetInputText());
    if (text.empty()) {
        return;
    }
    if (Formatter::HasWhitespaceOnly(text)) {
        SetInputText("");
        return;
    }
    OnSendMessageRequest.Raise(text);
}

// Length is counted in UTF-16 units, as in `RestrictTextLength`, so a character outside the basic
// plane, such as most emoji, counts as two. Below the threshold the counter is blank.
void ChatInputComponent::UpdateCountText() {
    const int length = base::Utf16Length(GetInputText());
    _characterLengthText->SetText(length < ChatHelper::MIN_CHARACTERS_TO_SHOW_CHARACTER_COUNTER
                                      ? std::string()
                                      : fmt::format("{}/{}", length, ChatHelper::MAX_CHARACTERS_IN_MESSSAGE));
}

void ChatInputComponent::RestrictTextLength() {
    const std::string text = GetInputText();
    if (base::Utf16Length(text) > ChatHelper::MAX_CHARACTERS_IN_MESSSAGE) {
        _inputTextComponent->SetText(base::TruncateUtf16(text, ChatHelper::MAX_CHARACTERS_IN_MESSSAGE));
    }
}

void ChatInputComponent::OnInputChanged() {
    RestrictTextLength();
    UpdateCountText();
    CoroutineManager::Instance().StartCoroutine(ResizeElementsCoroutine());
}

void ChatInputComponent::OnInputEndEdit() {
    OnInputChanged();
}

base::Task ChatInputComponent::ResizeElementsCoroutine() {
    // The text's preferred height is read a frame after the change, and the text object may be
    // destroyed in between, hence the check before it is used.
    co_await base::NextFrame();
    if (!_chatText.IsAlive()) {
        co_return;
    }
    engine::Text* text = _chatText->FindComponent<engine::Text>();
    const float preferred = text ? text->PreferredHeight() : _initialInputHeight;
    // Never below the layout's height nor, at the other end, above the maximum: with a field of
    // 60, a preferred 150 gives 150 and growth 90, while 900 gives 400 and growth 340.
    const float height = std::min(std::max(_initialInputHeight, preferred), MAX_INPUT_HEIGHT);
    const float containerHeight = height + _inputBounds;
    const float growth = containerHeight - _initialBGHeight;

    engine::RectTransform& field = _chatText->GetRect();
    field.SetSize(engine::VERTICAL, height);
    engine::RectTransform& background = _inputBackground->GetRect();
    background.SetSize(engine::VERTICAL, containerHeight);
    // Layout y counts downwards and anchored y upwards, hence the minus. With y 20 and growth 90
    // the position goes from -20 to 70, which is 90 higher. Starting from the recorded values
    // keeps repeated resizes from adding up.
    background.SetAnchoredPosition({background.AnchoredPosition().x, -(_initialBGY - growth)});
    engine::RectTransform& bar = _chatBarBG->GetRect();
    bar.SetAnchoredPosition({bar.AnchoredPosition().x, -(_initialBarBGY - growth)});
    bar.SetSize(engine::VERTICAL, _initialBarBGHeight + growth);
    // Raised after the sizes are set, so that a listener calling `BarHeight` gets the new height.
    OnResize.Raise();
}

}  // namespace tidecrown
