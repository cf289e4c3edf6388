/*
 * Maps the chat tabs to room ids and back, and picks the lines that a preview shows. The ids
 * depend on the rooms the chat manager holds at the moment of the call, so an id taken before a
 * room opens or closes may no longer match its tab.
 */
#include "model/social/chat/chat_helper.h"

#include "base/globals.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

/// What a tab without a room shows.
struct LockedLines {
    base::OrderedMap<std::string, ChatMessageRef> byRoom = {
        {ChatManager::LOCKED_ALLIANCE_ROOM,
         base::Make<ChatMessageData>(LM::_("An alliance chat: join an alliance to enjoy it!"))},
        {ChatManager::LOCKED_CUSTOM_ROOM,
         base::Make<ChatMessageData>(LM::_("Custom chat: Display your favorite chat room there"))},
    };
};

std::string IdOr(const base::Ref<ChatRoom>& room, const char* lockedId) {
    return room ? room->ChatID : lockedId;
}

}  // namespace

std::vector<std::string> ChatHelper::GetChatRooIdList() {
    return {GetChatRoomIdByChatTab(ChatTab::Global), GetChatRoomIdByChatTab(ChatTab::Alliance)};
}

ChatTab ChatHelper::GetChatTabByRoomId(const std::string& roomId) {
    if (roomId == ChatManager::LOCKED_ALLIANCE_ROOM || roomId == GetChatRoomIdByChatTab(ChatTab::Alliance)) {
        return ChatTab::Alliance;
    }
    // An id that belongs to no known tab, such as that of a room already left, falls back to the
    // global tab.
    return roomId == ChatManager::LOCKED_CUSTOM_ROOM ? ChatTab::Custom : ChatTab::Global;
}

std::string ChatHelper::GetChatRoomIdByChatTab(ChatTab tab) {
    switch (tab) {
        case ChatTab::Global:
            return IdOr(Game().chat->GlobalChat(), ChatManager::LOCKED_GLOBAL_ROOM);
        case ChatTab::Alliance:
            return IdOr(Game().chat->AllianceChat(), ChatManager::LOCKED_ALLIANCE_ROOM);
        default:
            return ChatManager::LOCKED_CUSTOM_ROOM;
    }
}

ChatMessageRef ChatHelper::GetPreviewMessageText(const std::string& roomId, int index) {
    if (const base::Ref<ChatRoom> room = Game().chat->GetRoomByID(roomId)) {
        // Counts back from the newest line: with three messages, index 0 is the last, 2 is the
        // first and 3 gives null.
        return index >= 0 && index < std::ssize(room->Messages) ? room->Messages.rbegin()[index] : nullptr;
    }
    // A locked room has at most one line, so any index but 0 gives null.
    return index == 0 ? base::Global<LockedLines>().byRoom.ValueOr(roomId) : nullptr;
}

bool ChatHelper::IsOwnerMessage(const ChatMessageRef& message) {
    return Game().user->IsPlayer(message->FromUserId);
}

}  // namespace tidecrown
