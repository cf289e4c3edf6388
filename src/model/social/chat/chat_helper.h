#pragma once

#include <string>
#include <vector>

#include "model/social/chat/chat_message_data.h"

namespace tidecrown {

NAMED_ENUM(ChatTab, Global, Alliance, Custom);

/// What the chat screens share. A tab without a room has one of the locked room ids.
class ChatHelper {
public:
    static constexpr int MAX_CHARACTERS_IN_MESSSAGE = 400;
    static constexpr int MIN_CHARACTERS_TO_SHOW_CHARACTER_COUNTER = 300;
    static constexpr int TEXT_INPUT_MAX_LINES = 6;

    /// The kingdom's, then the alliance's.
    [[nodiscard]] static std::vector<std::string> GetChatRooIdList();
    [[nodiscard]] static ChatTab GetChatTabByRoomId(const std::string& roomId);
    [[nodiscard]] static std::string GetChatRoomIdByChatTab(ChatTab tab);
    /// The line that many places before the newest; null when there is none.
    [[nodiscard]] static ChatMessageRef GetPreviewMessageText(const std::string& roomId, int index);
    [[nodiscard]] static bool IsOwnerMessage(const ChatMessageRef& message);
};

}  // namespace tidecrown
