#pragma once

#include <utility>

#include "engine/math.h"
#include "model/social/chat/chat_message_data.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class ButtonComponent;

/// One line of a chat: the sender's face, name and words in a bubble, how long ago it was written and,
/// for a shared place of the sea map, a link there. The player's own lines sit on the right.
class ChatMessageComponent final : public BaseComponent {
public:
    static constexpr const char* ICON = "Icon";
    static constexpr const char* MESSAGE_CONTAINER = "MessageContainer";
    static constexpr const char* PLAYER_NAME = "PlayerName";
    static constexpr const char* MESSAGE_TEXT = "MessageText";
    static constexpr const char* TIME_MESSAGE = "TimeMessage";
    static constexpr const char* SHARE_ICON_CONTAINER = "ShareIconContainer";
    static constexpr const char* SHARE_BUTTON = "ShareIcon";
    static constexpr const char* INFO_TEXT = "InfoText";
    static constexpr const char* POSITION_ESCAPE_SEQUENCE = "POSITION_ESCAPE_SEQUENCE";
    static constexpr int MINIMUM_UPDATE_PERIOD = 10;  // seconds

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;

    /// A null line changes nothing.
    ChatMessageComponent* SetData(const ChatMessageRef& message);
    [[nodiscard]] const ChatMessageRef& ChatMessageData() const { return _chatMessageData; }

    /// Shows what the chat has since learnt of the sender.
    void OnMessageParametersChanged();
    void UpdateAvatarIcon();
    void UpdateSenderText();
    void UpdateMessageText();
    void UpdateDeliveryTimeText();

    /// A line that shares a place inside the map.
    [[nodiscard]] static bool HasMapLink(const ChatMessageRef& message);

private:
    void EachFrame() override;
    /// The places that the layout gives, once the row stands in its list.
    void RememberTemplate();
    void ResetToTemplate();
    void OnGoToShareLocation(const base::Ref<ButtonComponent>& button);
    void OnAvatarClick();

    ChatMessageRef _chatMessageData;
    ComponentRef _shareContainer;
    ComponentRef _timeComponent;
    ComponentRef _nameComponent;
    ComponentRef _messageContainer;
    ComponentRef _messageComponent;
    ComponentRef _icon;
    engine::Vec2 _iconPosition{0};
    std::pair<engine::Vec2, engine::Vec2> _iconAnchors;
    engine::Vec2 _iconPivot{0};
    std::pair<engine::Vec2, engine::Vec2> _bubbleOffsets;
    engine::Vec2 _timePosition{0};
    engine::Vec2 _sharePosition{0};
    bool _templateRemembered = false;
    float _baseHeight = 0;
    double _nextDeliveryTimeUpdateTime = 0;  // game seconds; 0 is never
};

}  // namespace tidecrown
