/*
 * Runs the player's chat: room lines, private conversations and mail notices. Arriving text is
 * checked in `OnRecieveMessage` and `Accept` and then queued; `Update` takes the queue, turns each
 * line into a message and publishes it to its room or conversation. A sender's name comes from
 * what the game already knows or is asked from the server, and is then filled into lines already
 * shown. An empty `fromRoom` marks a private line throughout. Private conversations are kept in
 * the preferences under one key.
 */
#include "model/social/chat/chat_manager.h"

#include "base/text.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/statistics_data.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

constexpr int NO_LOCATION = -1;
// Bytes. A hero's id is a word of the design data, and a date is whole seconds in decimal.
constexpr size_t MAX_HERO_ID = 64;
constexpr size_t MAX_DATE = 20;

std::string ActiveHeroId() {
    return Game().heroes->HasHero() ? Game().heroes->activePreset->hero->type : "";
}

ChatResponse OwnLine(const std::string& text, const std::string& roomId, int location) {
    return {.date = std::to_string(ChatMessageData::GetTimePassedCurrent()),
            .message = text,
            .fromName = Game().user->GetFullName(),
            .fromRoom = roomId,
            .fromUserId = Game().user->serverUserId(),
            .heroId = ActiveHeroId(),
            .location = location};
}

/// As the player's own lines name their sender.
std::string ChatName(const std::string& name, const std::string& allianceTag) {
    return allianceTag.empty() ? name : "[" + allianceTag + "]" + name;
}

// Tiles are numbered from 0, so a map of 100 rows and 50 columns has tiles 0 to 4999.
// `NO_LOCATION` is never on the map.
bool IsOnMap(int tile) {
    const base::Ref<KingdomMapController> map = Game().kingdom->MapController;
    const MapCell size = (map ? map->mapInfo : MapInfo{}).mapSize;
    return tile >= 0 && tile < size.row * size.column;
}

}  // namespace

ChatManager::ChatManager() {
    LoadChatFromLocal();
    // The preferences close before the managers are reset, so a restart is heard as it is announced.
    IGameFlow& flow = Flow();
    flow.applicationQuitEvent.Add(this, &ChatManager::SaveChatLocally);
    flow.applicationRestartEvent.Add(this, &ChatManager::SaveChatLocally);
    flow.applicationPauseEvent.Add(this, &ChatManager::SaveChatLocally);
}

void ChatManager::Init(const ChatServerData& serverInfo, const std::string& customName, const UserProfileData& user) {
    ChatServiceBaseManager::Init(serverInfo, customName, user);
    Game().kingdom->VillagesController->OnUserNameChanged.Add(this, &ChatManager::OnUserNameChanged);
    Game().heroes->SubscribeToActivePresetChanged(this, &ChatManager::OnActiveHeroChanged);
}

// Undoes the subscriptions of `Init` and also the three to the game flow that the constructor
// made. `Init` does not add those three again, so after this a pause or a quit no longer saves the
// chat.
void ChatManager::Reset() {
    ChatServiceBaseManager::Reset();
    Game().kingdom->VillagesController->OnUserNameChanged.RemoveAll(this);
    Game().heroes->UnsubscribeToActivePresetChanged(this, &ChatManager::OnActiveHeroChanged);
    IGameFlow& flow = Flow();
    flow.applicationQuitEvent.RemoveAll(this);
    flow.applicationRestartEvent.RemoveAll(this);
    flow.applicationPauseEvent.RemoveAll(this);
}

void ChatManager::Update(float deltaTime) {
    ChatServiceBaseManager::Update(deltaTime);
    TickAges(deltaTime);
    // Several notices between two updates raise one event. The count is cleared first, so a notice
    // added by a listener is kept for the next update.
    if (std::exchange(_mailNotificationsCount, 0) > 0) {
        OnMailNotificationReceived.Raise();
    }
    // All at once: a room's history on entry, or a flood, never holds back the lines behind it.
    for (const ChatResponse& line : TakeArrivals()) {
        Publish(line);
    }
}

// Empties the queue into a list of its own, so a line accepted while the others are being
// published waits for the next update. A room shows no more than `MESSAGES_LIMIT` lines, so older
// ones in the same batch are dropped before any work is spent on them.
std::vector<ChatResponse> ChatManager::TakeArrivals() {
    std::vector<ChatResponse> arrivals;
    base::OrderedMap<std::string, size_t> laterInRoom;
    for (auto line = _messagesRecieved.rbegin(); line != _messagesRecieved.rend(); ++line) {
        // Walking from the newest line back, the counter holds how many later lines the room has.
        // With a limit of 3 and five lines from one room, the last three see 0, 1 and 2 and stay,
        // while the first two see 3 and 4 and go. Private lines are not counted and all stay.
        if (line->fromRoom.empty() || laterInRoom[line->fromRoom]++ < ChatRoom::MESSAGES_LIMIT) {
            arrivals.push_back(std::move(*line));
        }
    }
    _messagesRecieved.clear();
    std::ranges::reverse(arrivals);
    return arrivals;
}

void ChatManager::TickAges(float deltaTime) {
    if (!UpdateSecondsPassedEvent.HasListeners()) {
        return;
    }
    // The time is tested before it is added to. With a limit of 1 and steps of 0.6, two calls
    // bring it to 1.2 and the third raises the event and starts again from 0. While nobody
    // listens, the timer stands still.
    if (_nextDeliveryTimeUpdateTime > UPDATE_DELEVERY_TIME) {
        _nextDeliveryTimeUpdateTime = 0;
        UpdateSecondsPassedEvent.Raise();
    } else {
        _nextDeliveryTimeUpdateTime += deltaTime;
    }
}

void ChatManager::OnRecieveMessage(const std::string& from, const std::string& body) {
    ChatServiceBaseManager::OnRecieveMessage(from, body);
    try {
        const auto event = base::json::Decode<OnlineEventArgs>(body);
        if (event.ResponseType() != OnlineEventType::MESSAGE) {
            return;
        }
        // A subject that cannot be parsed is taken as a chat message, so only an explicit mail
        // notice takes the other path.
        if (Utils::TryParse(event.data.subject, PrivateChatMessageType::CHAT_MESSAGE) ==
            PrivateChatMessageType::MAIL_NOTIFICATION) {
            return AcceptMailNotice(from);
        }
        Accept(from, event.data.GetMessageBody<ChatResponse>({"message", "fromUserId"}));
    } catch (const base::json::Error& error) {
        // Text from other clients may be anything; a failure to decode costs that one message and
        // leaves the rest of the chat running.
        WarnUnreadable(error.what(), from, body);
    }
}

// Tells whether the sender's address has the form of a player's account. With a custom name of
// "k1" the prefix is "k1_user-", 8 characters long: in "k1_user-7@host/x" the @ stands at 9 and
// the form fits, while in "k1_user-@host" it stands at 8, which means an empty user id, and is
// refused. `IsFromAccount` then judges the full address.
bool ChatManager::IsPrivateFromPlayer(const std::string& from) const {
    const std::string bare = from.substr(0, from.find('/'));
    const std::string prefix = AccountOf("");
    const size_t at = bare.find('@');
    return at != std::string::npos && bare.starts_with(prefix) && at > prefix.size() &&
           IsFromAccount(from, bare.substr(0, at));
}

/// A notice only says that the inbox is worth a look, and the mail store asks for its list once at a time.
void ChatManager::AcceptMailNotice(const std::string& from) {
    if (!IsPrivateFromPlayer(from)) {
        return base::Log::Warning("Dropped a mail notice from {}, which is no player's private message",
                                  base::LogExcerpt(from));
    }
    AddMailNotification();
}

// Queues a line once its claimed author matches the address it came from. A line for a room that
// the player is not in is dropped without a warning.
void ChatManager::Accept(const std::string& from, ChatResponse line) {
    const base::Ref<ChatRoom> room = GetRoomByID(line.fromRoom);
    if (!room && !line.fromRoom.empty()) {
        return;
    }
    const std::string account = AccountOf(line.fromUserId);
    // The author's id is written by the sender, so it is believed only if the address agrees:
    // through the room's occupant for a room line, directly for a private one. An empty id is
    // refused first, since no account can stand behind it.
    if (line.fromUserId.empty() || !(room ? IsFromOccupant(from, *room, account) : IsFromAccount(from, account))) {
        return base::Log::Warning("Dropped a chat line from {}, who is not its author", base::LogExcerpt(from));
    }
    // Nobody can type more, and every line received is kept in the player's files.
    const int length = base::Utf16Length(line.message.value_or(""));
    if (length > LONGEST_LINE || line.heroId.size() > MAX_HERO_ID || line.date.size() > MAX_DATE) {
        return base::Log::Warning("Dropped a chat line of {} characters from {}, longer than any that can be sent",
                                  length, base::LogExcerpt(from));
    }
    if (!IsOnMap(line.location)) {
        // A place off the map costs the line its location, not its text.
        line.location = NO_LOCATION;
    }
    _messagesRecieved.push_back(std::move(line));
}

// Between `Accept` and this call the room may have been left. Such a line still names its room, so
// it fits neither branch and is dropped rather than shown as private.
void ChatManager::Publish(const ChatResponse& line) {
    const ChatMessageRef message = ToMessage(line);
    if (rooms.IsRoomInList(line.fromRoom)) {
        rooms.OnMessageRecieve(line.fromRoom, message);
        OnChatMessageReceived.Raise(line.fromRoom, message);
    } else if (line.fromRoom.empty()) {
        const base::Ref<PrivateChatConversation> conversation =
            ConversationWith(line.fromUserId, message->From, line.heroId);
        AddPrivateLine(conversation, message);
        ++conversation->UnreadMessages;
        // Stored after the unread count has grown, so a restart brings back the right count, and
        // before the event, so listeners see the finished state.
        KeepChatLocally();
        OnPrivateMessageEvent.Raise(line.fromUserId, message);
    }
}

ChatMessageRef ChatManager::ToMessage(const ChatResponse& line) {
    const std::string text = line.message.value_or("");
    // The name inside a line is whatever its sender wrote, so it is used only for lines without an
    // author, such as the welcome. All others are named by their user id.
    const std::string name = line.fromUserId.empty() ? line.fromName : NameOf(line.fromUserId);
    const auto message = base::Make<ChatMessageData>(line.date, name, line.fromUserId, text, line.heroId,
                                                     _chatMessageTranslator.Translate(text), line.location, false);
    // A line from before the connection is history: 900 against 1000 is, 1000 against 1000 is not.
    message->IsHistory = message->SecondsPassed < Connected();
    return message;
}

// Gives the best name known now, or an empty one while the server is being asked. `LearnName`
// later fills the answer into the lines that were published without it.
std::string ChatManager::NameOf(const std::string& userId) {
    if (std::optional<std::string> known = KnownName(userId)) {
        return *std::move(known);
    }
    // The empty entry marks the user as asked for, so ten lines from one stranger send one
    // request. `KnownName` reads an empty entry as unknown.
    if (_learnedNames.TryAdd(userId, "")) {
        Requests().GetStatistics({userId}, Guarded([this, userId](const StatisticsData& statistics) {
                                     const UserPropertiesData& user = statistics.user_properties;
                                     LearnName(userId, ChatName(user.user_name, user.alliance_tag));
                                 }));
    }
    return {};
}

// The first source that knows the user wins: the player's own profile, the alliance's members, the
// kingdom's map, and last the names learned from the server. The learned ones come last because
// they are not refreshed once they are in.
std::optional<std::string> ChatManager::KnownName(const std::string& userId) const {
    if (Game().user->IsPlayer(userId)) {
        return Game().user->GetFullName();
    }
    if (const auto& alliance = Game().alliance->UserAlliance()) {
        if (const base::Ref<MemberData> member = alliance->GetMemberById(userId)) {
            return ChatName(member->name, alliance->tags.empty() ? "" : alliance->Tag());
        }
    }
    const base::Ref<KingdomUsersData> map = Game().kingdom->UsersData;
    if (const base::Ref<UserData> user = map ? map->users.ValueOr(userId) : nullptr; user && !user->UserName.empty()) {
        return user->FullName();
    }
    if (const std::string* learned = _learnedNames.Find(userId); learned && !learned->empty()) {
        return *learned;
    }
    return std::nullopt;
}

void ChatManager::LearnName(const std::string& userId, const std::string& name) {
    _learnedNames[userId] = name;
    // Looked up again because a better source may have come to know the user while the request was
    // under way; the learned name is the fallback.
    const std::string shown = KnownName(userId).value_or(name);
    for (const base::Ref<ChatRoom>& room : ChatRooms().Values()) {
        for (const ChatMessageRef& message : room->MessagesFrom(userId)) {
            message->From = shown;
            OnChatMessageUpdated.Raise(room->ChatID, message);
        }
    }
    if (const base::Ref<PrivateChatConversation> conversation = PrivateChatMessages.ValueOr(userId)) {
        conversation->Rename(shown);
    }
}

base::Ref<PrivateChatConversation> ChatManager::ConversationWith(const std::string& userId, const std::string& userName,
                                                                 const std::string& heroId) {
    // An existing conversation is left as it is, so the name and hero passed in matter only for
    // the first line.
    PrivateChatMessages.TryAdd(userId, base::Make<PrivateChatConversation>(userName, heroId));
    return PrivateChatMessages.at(userId);
}

void ChatManager::AddPrivateLine(const base::Ref<PrivateChatConversation>& conversation,
                                 const ChatMessageRef& message) {
    conversation->Add(message);
    // The counter rises with each line, so the conversation that got the latest one carries the
    // larger number. It must be set before the trim, which works on all conversations together:
    // the limit is on their lines in total, not on each.
    conversation->lastActivity = ++_privateLinesAdded;
    KeepLatestLines(PrivateChatMessages, PRIVATE_LINES_LIMIT);
}

void ChatManager::OnError(const std::string& error) {
    ChatServiceBaseManager::OnError(error);
    base::Log::Info("[ChatManager] Error: {}", base::LogExcerpt(error));
}

void ChatManager::InitializeChatRoom(ChatRoom& room) {
    const std::string welcome = LM::_(room.RoomName == ALLIANCE_ROOM ? "CHAT_ALLIANCE_CHANNEL" : "CHAT_GLOBAL_CHANNEL");
    // Without a user id, `ToMessage` looks up no name and sends no request.
    const ChatMessageRef message = ToMessage({.message = welcome});
    // The welcome is no news, so it is marked as history whatever its missing date would give.
    message->IsHistory = true;
    room.AddMessage(message);
}

void ChatManager::SendChatMessage(const base::Ref<ChatRoom>& room, const std::string& text) {
    SendChatLocationMessage(room, text, NO_LOCATION);
}

// The line is not added to the room here: an XMPP room sends each message back to its author too,
// and the line then comes in through `OnRecieveMessage` like any other. `SendPrivateChatMessage`
// gets no such echo and adds its line itself.
void ChatManager::SendChatLocationMessage(const base::Ref<ChatRoom>& room, const std::string& text, int location) {
    chatService->SendMessage(JidOf(*room), MessageType::groupchat,
                             base::json::Encode(ChatMessageEventArgs(OwnLine(text, room->ChatID, location))));
    OnChatMessageSent.Raise(room);
}

void ChatManager::SendPrivateChatMessage(const std::string& userId, const std::string& text,
                                         const std::string& userName, const std::string& heroId) {
    const ChatResponse line = OwnLine(text, "", NO_LOCATION);
    const ChatMessageRef message = ToMessage(line);
    // Filed under the receiver, with the receiver's name and hero, although the line's author is
    // the player. The unread count stays as it is, since the player wrote the line.
    AddPrivateLine(ConversationWith(userId, userName, heroId), message);
    KeepChatLocally();
    chatService->SendMessage(PrivateChatTarget(userId, base::EnumName(XMPPResourceType::QuellonChat)),
                             MessageType::normal, base::json::Encode(ChatMessageEventArgs(line)));
    OnPrivateMessageEvent.Raise(userId, message);
}

// Goes to the receiver's notification link, while private lines go to the chat link; the resource
// at the end of the address makes the difference.
void ChatManager::SendMailNotificationTrigger(const std::string& userId, const std::string& subject) {
    chatService->SendMessage(PrivateChatTarget(userId, base::EnumName(XMPPResourceType::QuellonNotifications)),
                             MessageType::normal, base::json::Encode(MailNotificationTrigger(subject)));
}

void ChatManager::SendClanMailNotificationTrigger(const std::string& subject) {
    // A notice in the room would reach whoever is in it, and one from anybody there would be believed.
    if (const auto& alliance = Game().alliance->UserAlliance()) {
        for (const base::Ref<MemberData>& member : alliance->members) {
            if (!Game().user->IsPlayer(member->user_id)) {
                SendMailNotificationTrigger(member->user_id, subject);
            }
        }
    }
}

// Builds the account name of a user: "k1" and "42" give "k1_user-42". Sending addresses the result
// and the checks on arriving lines compare with it, so a change of the format affects both.
std::string ChatManager::AccountOf(const std::string& userId) const {
    return fmt::format("{}_user-{}", CustomName(), userId);
}

// Continuing that example, the full address is "k1_user-42@host/QuellonChat".
std::string ChatManager::PrivateChatTarget(const std::string& userId, const std::string& resource) const {
    return fmt::format("{}@{}/{}", AccountOf(userId), ServerName(), resource);
}

void ChatManager::MarkPrivateMessageRead(const std::string& userId) {
    if (const base::Ref<PrivateChatConversation> conversation = PrivateChatMessages.ValueOr(userId)) {
        conversation->UnreadMessages = 0;
        KeepChatLocally();
        OnCoversationRead.Raise(userId);
    }
}

void ChatManager::DeletePrivateChatMessage(const std::string& userId) {
    if (PrivateChatMessages.erase(userId)) {
        KeepChatLocally();
    }
}

int ChatManager::UndreaMessages() const {
    int unread = 0;
    for (const auto& [userId, conversation] : PrivateChatMessages) {
        unread += conversation->UnreadMessages;
    }
    return unread;
}

// The user must be in the kingdom's data, as the result is used at once. Lines already in the
// rooms are renamed one by one, with an event for each so that an open screen can redraw it.
void ChatManager::OnUserNameChanged(const std::string& userId) {
    const std::string name = Game().kingdom->GetUserData(userId)->FullName();
    for (const base::Ref<ChatRoom>& room : ChatRooms().Values()) {
        for (const ChatMessageRef& message : room->MessagesFrom(userId)) {
            message->From = name;
            OnChatMessageUpdated.Raise(room->ChatID, message);
        }
    }
}

void ChatManager::OnActiveHeroChanged() {
    const std::string heroId = ActiveHeroId();
    rooms.OnActiveHeroChanged(heroId);
    for (const auto& [userId, conversation] : PrivateChatMessages) {
        conversation->OnActiveHeroChanged(heroId);
    }
}

void ChatManager::LoadChatFromLocal() {
    PrivateChatMessages = PlayerPrefsManager::GetObject<Conversations>(SAVE_MESSAGES).value_or(Conversations{});
    // A stored entry may decode to null, and code such as `UndreaMessages` uses conversations
    // without a check, so these go first.
    PrivateChatMessages.EraseIf([](const std::string&, const auto& conversation) { return !conversation; });
    // Applied on loading too, in case more lines were stored than the limit now allows.
    KeepLatestLines(PrivateChatMessages, PRIVATE_LINES_LIMIT);
}

/// A desktop game may be killed long before the next pause: the store writes the conversations a moment later.
void ChatManager::KeepChatLocally() {
    PlayerPrefsManager::SetObject(SAVE_MESSAGES, PrivateChatMessages);
}

void ChatManager::SaveChatLocally() {
    if (!PrivateChatMessages.empty()) {
        PlayerPrefsManager::SetObjectAndSave(SAVE_MESSAGES, PrivateChatMessages);
    } else if (PlayerPrefsManager::HasKey(SAVE_MESSAGES)) {
        // With no conversations left the key is removed, so deleted ones do not come back at the
        // next start.
        PlayerPrefsManager::DeleteKey(SAVE_MESSAGES);
    }
}

}  // namespace tidecrown
