#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "base/task.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class ButtonComponent;
class InputTextComponent;

/// The bar where a chat line is written: a field of several lines, its send button and a counter. It
/// grows upwards with its text and says so, so that the screen can make room.
class ChatInputComponent final : public BaseComponent {
public:
    static constexpr const char* CHAT_CONTAINER = "ChatContainer";
    static constexpr const char* CHAT_TEXT_CONTAINER = "ChatTextContainer";
    static constexpr const char* SEND_MESSAGE_BUTTON = "SendMessageButton";
    static constexpr const char* CHARACTER_LENGTH = "LeghtMessage";
    static constexpr const char* BG_INPUT = "BgInput";
    static constexpr const char* CHAT_TEXT = "ChatText";
    static constexpr const char* CHAT_BG = "ChatBarBg";
    static constexpr float MAX_INPUT_HEIGHT = 400;

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;

    void SetInputText(std::string_view text);
    [[nodiscard]] std::string GetInputText() const;
    /// The whole bar, which grows with its text.
    [[nodiscard]] float BarHeight() const;

    base::Event<> OnResize;
    base::Event<const std::string&> OnSendMessageRequest;

private:
    void OnSendButton();
    void OnTouchKeyboardDone();
    void OnInputChanged();
    void OnInputEndEdit();
    void ProcessSendMessageRequest();
    void UpdateCountText();
    void RestrictTextLength();
    base::Task ResizeElementsCoroutine();

    base::Ref<InputTextComponent> _inputTextComponent;
    ComponentRef _characterLengthText;
    ComponentRef _inputBackground;
    ComponentRef _chatText;
    ComponentRef _chatBarBG;
    float _initialBarBGY = 0;
    float _initialBarBGHeight = 0;
    float _initialBGY = 0;
    float _initialBGHeight = 0;
    float _initialInputHeight = 0;
    float _inputBounds = 0;
};

}  // namespace tidecrown
