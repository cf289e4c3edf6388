/*
 * Keeps the player's link to the chat server up and its rooms joined. The service's login and bind
 * handlers move `_currentState`; Update polls once a frame and then lets Advance act on that
 * state. The path runs from Connecting through LoginSuccesfull, Binding and JoiningRooms to
 * Connected. Errors lead to Disconnected, except when another device takes over, and from there
 * Advance tries again with growing waits. A change of kingdom or alliance swaps rooms while the
 * link is ready, and is otherwise remembered for JoinRooms.
 */
#include "model/social/chat/chat_service_base_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/player_records.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

/// An address without its resource. Servers keep these in lower case.
bool HasBareJid(std::string_view jid, std::string_view bare) {
    // Only `bare` is lowered; `jid` is compared as it comes. "room@host/Ann" counts as
    // "room@host", and an address without a slash is taken whole.
    return jid.substr(0, jid.find('/')) == base::ToLower(bare);
}

}  // namespace

void ChatServiceBaseManager::Init(const ChatServerData& serverInfo, const std::string& customName,
                                  const UserProfileData& user) {
    _reconnectCooldown = 0;
    _uri = serverInfo.uri;
    _customName = base::ToLower(customName);
    _serverName = serverInfo.domain;
    _username = Game().user->chatUser;
    _password = Game().user->chatPassword;
    _nickname = Game().user->GetFullName();
    _currentState = State::Connecting;
    _kingdomId = user.kingdom_id;
    _allianceId = user.user_info.clan_id;

    chatService = base::Make<OrvelXMPPServer>();
    // OnRecieveMessage and OnError are virtual, so these bindings reach a derived manager's
    // overrides. All handlers are attached before Connect, so that nothing reported while
    // connecting is missed.
    chatService->OnRecieveMessage.Add(this, &ChatServiceBaseManager::OnRecieveMessage);
    chatService->OnServerMessage.Add(this, &ChatServiceBaseManager::OnError);
    chatService->OnLoginEvent.Add(this, &ChatServiceBaseManager::OnLogin);
    chatService->OnBindSuccess.Add(this, &ChatServiceBaseManager::OnBind);
    chatService->OnPresenceError.Add(this, &ChatServiceBaseManager::OnPresenceError);
    Connect();

    Game().alliance->onJoinAlliance.Add(
        this, [this](auto, const base::Ref<AllianceData>& alliance) { JoinAllianceRoom(alliance->id); });
    Game().alliance->onLeaveAlliance.Add(this, &ChatServiceBaseManager::LeaveAllianceRoom);
    Game().user->onKingdomIdChangedEvent.Add(this, &ChatServiceBaseManager::JoinKingdomRoom);
}

void ChatServiceBaseManager::Reset() {
    // Taking the service out makes a second Reset do nothing, and Update returns early until the
    // next Init.
    if (const base::Ref<IChatClientService> service = std::exchange(chatService, nullptr)) {
        service->Destroy();
        Game().alliance->onJoinAlliance.RemoveAll(this);
        Game().alliance->onLeaveAlliance.RemoveAll(this);
        Game().user->onKingdomIdChangedEvent.RemoveAll(this);
    }
}

void ChatServiceBaseManager::Close() {
    // Advance reconnects from this state, so if Update goes on being called, the link opens again
    // once the cooldown is over.
    _currentState = State::Disconnected;
    if (chatService) {
        chatService->CloseConnection();
    }
}

void ChatServiceBaseManager::Connect() {
    chatService->ConnectToServer(_serverName, _username, _password, _nickname, _uri, ResourceType());
}

void ChatServiceBaseManager::Update(float deltaTime) {
    if (!chatService) {
        return;
    }
    // Polling first lets Advance act in the same frame on what has just arrived. A frame that
    // handles an error skips Advance and both timers.
    chatService->Poll();
    if (const std::optional<std::string> error = std::exchange(_error, std::nullopt)) {
        return HandleError(*error);
    }
    Advance();
    _reconnectCooldown -= deltaTime;
    _connectedFor = _currentState == State::Connected ? _connectedFor + deltaTime : 0;
}

void ChatServiceBaseManager::HandleError(const std::string& error) {
    // The replacement error leaves the state alone, so it does not set off a reconnect as other
    // errors do.
    if (error != ERROR_REPLACED_BY_NEW_CONNECTION) {
        _currentState = State::Disconnected;
        return;
    }
    // Reconnecting would throw the other device out in turn.
    Prompts::ShowMessage("", LM::_("You were disconnected because your account is used on another device."),
                         LM::_("OK"), [] { Flow().QuitGame(); });
}

/// A room speaks for itself only, about the player's presence there; any other sender is a stranger, told of once.
void ChatServiceBaseManager::OnPresenceError(const std::string& from) {
    for (const base::Ref<ChatRoom>& room : ChatRooms().Values()) {
        if (HasBareJid(from, JidOf(*room))) {
            base::Log::Warning("[ChatManager] The room {} turned the player away", base::LogExcerpt(room->ChatID));
            // The kingdom and alliance ids stay, so the player's rooms are tried again after the
            // next login.
            return LeaveChatRoom(room);
        }
    }
    if (!std::exchange(_toldOfStrangers, true)) {
        base::Log::Warning(
            "[ChatManager] Ignored an error presence from {}, who is neither the chat server nor a "
            "room of the player's; others are ignored unsaid",
            base::LogExcerpt(from));
    }
}

void ChatServiceBaseManager::Advance() {
    switch (_currentState) {
        case State::Disconnected:
            if (_reconnectCooldown <= 0) {
                _reconnectIndex = std::min(MAXIMUM_RECONNECT_INDEX, _reconnectIndex + 1);
                ResetConnection();
            }
            return;
        case State::LoginSuccesfull:
            return CompleteLogin();
        case State::JoiningRooms:
            return JoinRooms();
        case State::Connected:
            // Counted before this frame's time, as the cooldown is.
            if (_connectedFor >= STEADY_CONNECTION) {
                // After a steady link, the next drop is retried at once. Advance raises the index
                // before using it, so that retry sets its cooldown from index 2, if the maximum
                // allows.
                _reconnectIndex = 1;
                _reconnectCooldown = 0;
            }
            return;
        case State::Connecting:
        case State::Binding:
            return;
    }
}

void ChatServiceBaseManager::ResetConnection() {
    // Milliseconds become seconds. The state stays Disconnected until OnLogin, so this is also the
    // time the attempt has to log in: when it runs out, Advance closes the connection and starts
    // another attempt.
    _reconnectCooldown = static_cast<float>(_reconnectIndex * TIMER_COOLDOWN) / 1000;
    // The list has to be emptied, because JoinChatRoom skips listed rooms and would not enter them
    // again on the new connection.
    for (const auto& [roomId, room] : std::exchange(rooms.Rooms, {})) {
        chatService->ExitChannel(JidOf(*room));
    }
    chatService->CloseConnection();
    Connect();
}

void ChatServiceBaseManager::OnLogin() {
    base::Log::Info("[ChatManager] Logged in on {}", _serverName);
    _currentState = State::LoginSuccesfull;
    _kingdomId = Game().user->KingdomId();
}

void ChatServiceBaseManager::CompleteLogin() {
    // Called from Advance, or from OnBind when the binding arrives first. Leaving LoginSuccesfull
    // afterwards keeps the event to once for each login.
    OnLoginCompleted.Raise();
    _currentState = State::Binding;
}

void ChatServiceBaseManager::OnBind() {
    // The login and the binding can arrive within one frame.
    if (_currentState == State::LoginSuccesfull) {
        CompleteLogin();
    }
    _currentState = State::JoiningRooms;
}

void ChatServiceBaseManager::JoinRooms() {
    if (_kingdomId > 0) {
        JoinKingdomRoom(_kingdomId);
    }
    JoinAllianceRoom(_allianceId);
    _currentState = State::Connected;
    _connected = ChatMessageData::GetTimePassedCurrent();
}

bool ChatServiceBaseManager::CanJoinRooms() const {
    return _currentState == State::JoiningRooms || _currentState == State::Connected;
}

void ChatServiceBaseManager::JoinKingdomRoom(int kingdomId) {
    // The old room must be left before `_kingdomId` changes, since KingdomRoomId is asked for the
    // old room here and for the new one below. On the call from JoinRooms the ids are equal, so
    // nothing is left.
    if (CanJoinRooms() && kingdomId != _kingdomId) {
        LeaveChatRoom(KingdomRoomId());
    }
    _kingdomId = kingdomId;
    if (CanJoinRooms()) {
        JoinChatRoom(KingdomRoomId(), KINGDOM_ROOM, std::to_string(kingdomId));
        SetSelectedRoom(KingdomRoomId());
    }
}

void ChatServiceBaseManager::JoinAllianceRoom(const std::string& allianceId) {
    if (CanJoinRooms() && allianceId != _allianceId) {
        LeaveChatRoom(AllianceRoomId());
    }
    _allianceId = allianceId;
    // An empty id means no alliance: the old room has been left and none is joined.
    if (CanJoinRooms() && !allianceId.empty()) {
        JoinChatRoom(AllianceRoomId(), ALLIANCE_ROOM, allianceId);
    }
}

void ChatServiceBaseManager::JoinChatRoom(const std::string& roomId, const std::string& roomName,
                                          const std::string& roomNumber) {
    if (rooms.IsRoomInList(roomId)) {
        return;
    }
    chatService->EnterChannel(GetRoomJid(roomName, roomNumber), DisableHistory());
    // The room is listed and initialized before the event, so listeners can look it up by its id.
    InitializeChatRoom(*rooms.JoinRoom(roomId, roomName, roomNumber));
    OnJoinedChatRoom.Raise(roomId);
}

void ChatServiceBaseManager::LeaveChatRoom(const std::string& roomId) {
    if (const base::Ref<ChatRoom> room = GetRoomByID(roomId)) {
        LeaveChatRoom(room);
    }
}

// The reference is taken by value to keep the room alive: its id and address are still needed
// after it has left the list.
void ChatServiceBaseManager::LeaveChatRoom(base::Ref<ChatRoom> room) {
    rooms.LeaveRoom(room->ChatID);
    OnLeftChatRoom.Raise(room->ChatID);
    chatService->ExitChannel(JidOf(*room));
}

std::string ChatServiceBaseManager::GetRoomJid(const std::string& roomName, const std::string& roomNumber) const {
    return fmt::format(ROOM_ADDRESS, fmt::arg("custom_name", _customName), fmt::arg("room_name", roomName),
                       fmt::arg("number", roomNumber), fmt::arg("server_name", _serverName));
}

void ChatServiceBaseManager::SetSelectedRoom(const std::string& roomId) {
    if (roomId != _selectedRoom) {
        _selectedRoom = roomId;
        OnSelectedRoomChanged.Raise();
    }
}

void ChatServiceBaseManager::OnRecieveMessage(const std::string& from, const std::string& body) {
    base::Log::Info("[ChatManager] [{}] {}", base::LogExcerpt(from), base::LogExcerpt(body));
}

bool ChatServiceBaseManager::IsFromAccount(std::string_view from, const std::string& account) const {
    return HasBareJid(from, account + "@" + _serverName);
}

bool ChatServiceBaseManager::IsFromOccupant(std::string_view from, const ChatRoom& room,
                                            const std::string& account) const {
    // The room's address is matched as in HasBareJid, but the part after the slash must equal the
    // account exactly, case included: "room@host/ann7" is the occupant "ann7".
    return HasBareJid(from, JidOf(room)) && from.substr(from.find('/') + 1) == account;
}

void ChatServiceBaseManager::WarnUnreadable(std::string_view error, const std::string& from, const std::string& body) {
    base::Log::Warning("Failed to deserialize message. Error =  {} from {}  messageBody = {}", base::LogExcerpt(error),
                       base::LogExcerpt(from), base::LogExcerpt(body));
}

}  // namespace tidecrown
