/*
 * Holds the latest lines of rooms and private conversations, and keeps the name and hero alike on
 * all of a sender's lines. A new line is appended first, then compared with the sender's previous
 * one; a difference is written to that sender's kept lines before listeners are told. Lines are
 * shared objects, so such a change shows wherever a line is held. KeepLatestLines trims the
 * private conversations together, on top of the limit that each has.
 */
#include "model/social/chat/chat_room.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"

namespace tidecrown {
namespace {

void Append(ChatMessages& messages, const ChatMessageRef& message) {
    messages.push_back(message);
    // One line goes for each that comes, so a list within the limit stays within it: the 26th line
    // pushes out the first.
    if (messages.size() > ChatRoom::MESSAGES_LIMIT) {
        messages.erase(messages.begin());
    }
}

void SetOnMessagesFrom(const ChatMessages& messages, const std::string& userId, std::string ChatMessageData::* field,
                       const std::string& value) {
    for (const ChatMessageRef& message : messages) {
        if (message->FromUserId == userId) {
            (*message).*field = value;
        }
    }
}

/// Gives all of a sender's lines the name and the hero of `latest`. False when `previous` had both.
bool Relabel(const ChatMessages& messages, const ChatMessageRef& previous, const ChatMessageData& latest) {
    if (!previous || (previous->From == latest.From && previous->HeroId == latest.HeroId)) {
        return false;
    }
    SetOnMessagesFrom(messages, latest.FromUserId, &ChatMessageData::From, latest.From);
    SetOnMessagesFrom(messages, latest.FromUserId, &ChatMessageData::HeroId, latest.HeroId);
    return true;
}

bool IsFromOther(const ChatMessageRef& message) {
    return !Game().user->IsPlayer(message->FromUserId);
}

}  // namespace

void ChatRoom::AddMessage(const ChatMessageRef& message) {
    Append(Messages, message);
    UpdatePrevious(message);
}

void ChatRoom::UpdatePrevious(const ChatMessageRef& message) {
    // The exchange hands over the sender's previous line while storing the new one. A sender's
    // first line has no previous, so it raises nothing.
    if (Relabel(Messages, std::exchange(_lastMessageFromUserID[message->FromUserId], message), *message)) {
        OnUserUpdates.Raise(ChatID, message);
    }
}

ChatMessages ChatRoom::MessagesFrom(const std::string& userId) const {
    ChatMessages found = Messages;
    std::erase_if(found, [&](const ChatMessageRef& message) { return message->FromUserId != userId; });
    return found;
}

base::Ref<ChatRoom> RoomMechanic::JoinRoom(const std::string& id, const std::string& name, const std::string& number) {
    // A room already listed is returned with its lines, and the name and number passed here are
    // ignored.
    Rooms.TryAdd(id, base::Make<ChatRoom>(id, name, number));
    return Rooms.at(id);
}

void RoomMechanic::OnMessageRecieve(const std::string& roomId, const ChatMessageRef& message) {
    if (const base::Ref<ChatRoom> room = GetRoomById(roomId)) {
        room->AddMessage(message);
    }
}

void RoomMechanic::OnNameChange(const std::string& name) {
    SetOnOwnMessages(&ChatMessageData::From, name);
}

void RoomMechanic::OnActiveHeroChanged(const std::string& heroId) {
    SetOnOwnMessages(&ChatMessageData::HeroId, heroId);
}

void RoomMechanic::SetOnOwnMessages(std::string ChatMessageData::* field, const std::string& value) {
    for (const auto& [id, room] : Rooms) {
        // Unlike a relabelling by a new line, this raises no event.
        SetOnMessagesFrom(room->Messages, Game().user->serverUserId(), field, value);
    }
}

void PrivateChatConversation::Add(const ChatMessageRef& message) {
    Append(History, message);
    // The player's own lines stop at the first test, so they never replace `_lastFromOther` or
    // change the conversation's name and hero.
    if (IsFromOther(message) && Relabel(History, std::exchange(_lastFromOther, message), *message)) {
        UserName = message->From;
        _heroId = message->HeroId;
        OnUserUpdates.Raise(message);
    }
}

std::int64_t PrivateChatConversation::GetSecondsPassed() const {
    return _lastFromOther ? _lastFromOther->GetSecondsPassed() : 0;
}

const std::string& PrivateChatConversation::HeroId() {
    // A stored hero wins; only without one is it taken from the oldest kept line of the other
    // player, and then remembered.
    if (const auto oldest = std::ranges::find_if(History, IsFromOther); _heroId.empty() && oldest != History.end()) {
        _heroId = (*oldest)->HeroId;
    }
    return _heroId;
}

void PrivateChatConversation::Rename(const std::string& userName) {
    UserName = userName;
    // Until the other player has written, only `UserName` changes and no event goes out.
    if (_lastFromOther) {
        SetOnMessagesFrom(History, _lastFromOther->FromUserId, &ChatMessageData::From, userName);
        OnUserUpdates.Raise(_lastFromOther);
    }
}

void KeepLatestLines(Conversations& conversations, size_t limit) {
    size_t total = 0;
    std::vector<PrivateChatConversation*> latestFirst;
    for (const auto& [userId, conversation] : conversations) {
        total += conversation->History.size();
        latestFirst.push_back(conversation.Get());
    }
    // Within the limit nothing is touched, so even a conversation without lines stays.
    if (total <= limit) {
        return;
    }
    // Stable, so that of those equally active the later ones come first.
    std::ranges::reverse(latestFirst);
    std::ranges::stable_sort(latestFirst, std::ranges::greater{}, &PrivateChatConversation::lastActivity);
    // With a limit of 10, and 8, 4 and 3 lines from most to least active, the first keeps 8, the
    // second its last 2 and the third none, so the third is removed below.
    size_t room = limit;
    for (PrivateChatConversation* conversation : latestFirst) {
        ChatMessages& lines = conversation->History;
        const size_t kept = std::min(room, lines.size());
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kept));
        room -= kept;
    }
    conversations.EraseIf([](const std::string&, const auto& conversation) { return conversation->History.empty(); });
}

void PrivateChatConversation::OnActiveHeroChanged(const std::string& heroId) {
    SetOnMessagesFrom(History, Game().user->serverUserId(), &ChatMessageData::HeroId, heroId);
}

}  // namespace tidecrown
