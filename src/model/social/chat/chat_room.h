#pragma once

#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/social/chat/chat_message_data.h"

namespace tidecrown {

/// The latest lines of a kingdom's or an alliance's room.
class ChatRoom final : public base::Object {
public:
    static constexpr size_t MESSAGES_LIMIT = 25;

    ChatRoom(std::string id, std::string name, std::string number)
        : ChatID(std::move(id)), RoomName(std::move(name)), RoomNumber(std::move(number)) {}

    /// The sender's earlier lines take on this one's name and hero.
    void AddMessage(const ChatMessageRef& message);
    [[nodiscard]] ChatMessages MessagesFrom(const std::string& userId) const;

    const std::string ChatID;
    const std::string RoomName;
    const std::string RoomNumber;
    ChatMessages Messages;

    /// The room's id, and the line that shows its sender's new name or hero.
    base::Event<const std::string&, const ChatMessageRef&> OnUserUpdates;

private:
    void UpdatePrevious(const ChatMessageRef& message);

    base::OrderedMap<std::string, ChatMessageRef> _lastMessageFromUserID;
};

/// The rooms that a link is in.
class RoomMechanic {
public:
    using RoomMap = base::OrderedMap<std::string, base::Ref<ChatRoom>>;

    /// Makes the room unless it is listed.
    base::Ref<ChatRoom> JoinRoom(const std::string& id, const std::string& name, const std::string& number);
    void LeaveRoom(const std::string& id) { Rooms.erase(id); }
    [[nodiscard]] bool IsRoomInList(const std::string& id) const { return Rooms.contains(id); }
    [[nodiscard]] base::Ref<ChatRoom> GetRoomById(const std::string& id) const { return Rooms.ValueOr(id); }
    void OnMessageRecieve(const std::string& roomId, const ChatMessageRef& message);

    /// These change the player's own lines.
    void OnNameChange(const std::string& name);
    void OnActiveHeroChanged(const std::string& heroId);

    RoomMap Rooms;

private:
    void SetOnOwnMessages(std::string ChatMessageData::* field, const std::string& value);
};

/// The latest lines between the player and one other.
class PrivateChatConversation final : public base::Object {
public:
    PrivateChatConversation() = default;
    PrivateChatConversation(std::string userName, std::string heroId)
        : UserName(std::move(userName)), _heroId(std::move(heroId)) {}

    void Add(const ChatMessageRef& message);
    /// The age of the other player's newest line; 0 without one.
    [[nodiscard]] std::int64_t GetSecondsPassed() const;
    /// The other player's.
    [[nodiscard]] const std::string& HeroId();
    /// Changes the player's own lines.
    void OnActiveHeroChanged(const std::string& heroId);
    /// Gives the other player's lines the name that the game knows.
    void Rename(const std::string& userName);

    void OnJsonRead() { std::erase(History, nullptr); }

    ChatMessages History;
    int UnreadMessages = 0;
    std::string UserName;
    /// When a line last came or went, in this run's own count; 0 for what was loaded. Not stored.
    std::uint64_t lastActivity = 0;

    /// The line that shows the other player's new name or hero.
    base::Event<const ChatMessageRef&> OnUserUpdates;

private:
    JSON_PRIVATE_FIELDS(PrivateChatConversation);

    ChatMessageRef _lastFromOther;
    std::string _heroId;
};
JSON_FIELDS(PrivateChatConversation, History, _lastFromOther, UnreadMessages, UserName, _heroId);

using Conversations = base::OrderedMap<std::string, base::Ref<PrivateChatConversation>>;

/// Keeps at most `limit` lines in all the conversations together: those of the conversations most lately
/// active, where loaded ones count from their order, and of the one that fits in part its latest lines. A
/// conversation left without lines goes.
void KeepLatestLines(Conversations& conversations, size_t limit);

}  // namespace tidecrown
