#pragma once

#include <deque>
#include <optional>
#include <string>

#include "base/log.h"
#include "model/social/chat/chat_messages.h"
#include "model/social/chat/chat_service_base_manager.h"

namespace tidecrown {

/// The chat link: the rooms' lines, the private conversations, and the notices of new mail.
class ChatManager final : public ChatServiceBaseManager {
public:
    using Conversations = tidecrown::Conversations;

    static constexpr const char* SAVE_MESSAGES = "saveMessages";
    /// Over all conversations: what they keep, and so what the player's files hold.
    static constexpr size_t PRIVATE_LINES_LIMIT = 1'000;
    static constexpr float UPDATE_DELEVERY_TIME = 10;  // seconds
    /// In UTF-16 units: what the chat bar lets a player type, and a place's description that a shared location adds.
    static constexpr int LONGEST_LINE = 400 + 200;

    ChatManager();

    void Init(const ChatServerData& serverInfo, const std::string& customName, const UserProfileData& user) override;
    void Update(float deltaTime) override;
    void Reset() override;

    /// The line is shown when the room echoes it.
    void SendChatMessage(const base::Ref<ChatRoom>& room, const std::string& text);
    void SendChatLocationMessage(const base::Ref<ChatRoom>& room, const std::string& text, int location);
    /// The name and the hero are the other player's, for a conversation that is new.
    void SendPrivateChatMessage(const std::string& userId, const std::string& text, const std::string& userName,
                                const std::string& heroId);
    void SendMailNotificationTrigger(const std::string& userId, const std::string& subject);
    /// To each member of the player's alliance, in private.
    void SendClanMailNotificationTrigger(const std::string& subject);
    [[nodiscard]] std::string PrivateChatTarget(const std::string& userId, const std::string& resource) const;

    void MarkPrivateMessageRead(const std::string& userId);
    void DeletePrivateChatMessage(const std::string& userId);
    /// In all conversations together.
    [[nodiscard]] int UndreaMessages() const;
    void AddMailNotification() { ++_mailNotificationsCount; }
    /// Counts a notice of new mail when a player sent it in private; a room's is dropped.
    void AcceptMailNotice(const std::string& from);

    /// By the other player's id.
    Conversations PrivateChatMessages;

    base::Event<const base::Ref<ChatRoom>&> OnChatMessageSent;
    /// These two name the room by its id.
    base::Event<const std::string&, const ChatMessageRef&> OnChatMessageReceived;
    base::Event<const std::string&, const ChatMessageRef&> OnChatMessageUpdated;
    /// With the other player's id, whoever wrote the line.
    base::Event<const std::string&, const ChatMessageRef&> OnPrivateMessageEvent;
    base::Event<const std::string&> OnCoversationRead;
    /// Once a frame at most.
    base::Event<> OnMailNotificationReceived;
    /// Time to show the lines' ages anew.
    base::Event<> UpdateSecondsPassedEvent;

private:
    [[nodiscard]] XMPPResourceType ResourceType() const override { return XMPPResourceType::QuellonChat; }
    [[nodiscard]] bool DisableHistory() const override { return false; }
    void OnRecieveMessage(const std::string& from, const std::string& body) override;
    void OnError(const std::string& error) override;
    void InitializeChatRoom(ChatRoom& room) override;

    [[nodiscard]] std::string AccountOf(const std::string& userId) const;
    /// Whether the sender is a player who wrote to this player alone.
    [[nodiscard]] bool IsPrivateFromPlayer(const std::string& from) const;
    void Accept(const std::string& from, ChatResponse line);
    /// The name that the game knows for a user id, whatever a line claims: the player's own, an ally's, the sea
    /// map's, or what the server told when asked. Empty until then.
    [[nodiscard]] std::string NameOf(const std::string& userId);
    [[nodiscard]] std::optional<std::string> KnownName(const std::string& userId) const;
    void LearnName(const std::string& userId, const std::string& name);
    void TickAges(float deltaTime);
    /// What has arrived, less a room's lines that its later ones in the same batch would push out.
    [[nodiscard]] std::vector<ChatResponse> TakeArrivals();
    void Publish(const ChatResponse& line);
    void AddPrivateLine(const base::Ref<PrivateChatConversation>& conversation, const ChatMessageRef& message);
    [[nodiscard]] ChatMessageRef ToMessage(const ChatResponse& line);
    base::Ref<PrivateChatConversation> ConversationWith(const std::string& userId, const std::string& userName,
                                                        const std::string& heroId);

    void OnUserNameChanged(const std::string& userId);
    void OnActiveHeroChanged();
    void LoadChatFromLocal();
    void KeepChatLocally();
    void SaveChatLocally();

    std::deque<ChatResponse> _messagesRecieved;
    base::OrderedMap<std::string, std::string> _learnedNames;  // by user id; empty while the server is asked
    int _mailNotificationsCount = 0;
    std::uint64_t _privateLinesAdded = 0;
    float _nextDeliveryTimeUpdateTime = 0;  // seconds since `UpdateSecondsPassedEvent`
    ChatMessageTranslator _chatMessageTranslator;
};

}  // namespace tidecrown
