#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/game/base_manager.h"
#include "model/social/chat/chat_client_service.h"
#include "model/social/chat/chat_room.h"

namespace tidecrown {

struct ChatServerData;
struct UserProfileData;

/// One XMPP link, kept connected and in the rooms of the player's kingdom and alliance.
class ChatServiceBaseManager : public BaseManager {
public:
    enum class State { Disconnected, Connecting, LoginSuccesfull, Binding, JoiningRooms, Connected };

    static constexpr const char* KINGDOM_ROOM = "kingdom";
    static constexpr const char* ALLIANCE_ROOM = "alliance";
    static constexpr const char* ROOM_ADDRESS = "{custom_name}_{room_name}-{number}@conference.{server_name}";
    // What a chat tab selects while it has no room.
    static constexpr const char* LOCKED_ALLIANCE_ROOM = "locked_alliance_room";
    static constexpr const char* LOCKED_CUSTOM_ROOM = "locked_custom_room";
    static constexpr const char* LOCKED_GLOBAL_ROOM = "locked_global_room";
    static constexpr int TIMER_COOLDOWN = 5000;  // milliseconds for each step of the back-off
    static constexpr int MAXIMUM_RECONNECT_INDEX = 6;
    /// A link that stays up this long starts its back-off again from the first step; one that drops sooner
    /// waits out the step it is on. Seconds.
    static constexpr float STEADY_CONNECTION = MAXIMUM_RECONNECT_INDEX * TIMER_COOLDOWN / 1000.0F;
    static constexpr const char* ERROR_REPLACED_BY_NEW_CONNECTION = "Stream error Replaced by new connection";

    virtual void Init(const ChatServerData& serverInfo, const std::string& customName, const UserProfileData& user);
    virtual void Update(float deltaTime);
    void Reset() override;
    void Close() override;

    [[nodiscard]] State CurrentState() const { return _currentState; }
    /// When the link last joined its rooms, in whole seconds since 1970; 0 before that.
    [[nodiscard]] std::int64_t Connected() const { return _connected; }
    /// The game server's name, in lower case.
    [[nodiscard]] const std::string& CustomName() const { return _customName; }
    /// The XMPP domain.
    [[nodiscard]] const std::string& ServerName() const { return _serverName; }

    /// Before the link is bound these only say where it is to go.
    void JoinKingdomRoom(int kingdomId);
    void JoinAllianceRoom(const std::string& allianceId);
    void LeaveAllianceRoom() { JoinAllianceRoom({}); }
    void JoinChatRoom(const std::string& roomId, const std::string& roomName, const std::string& roomNumber);
    void LeaveChatRoom(const std::string& roomId);
    void LeaveChatRoom(base::Ref<ChatRoom> room);

    [[nodiscard]] std::string KingdomRoomId() const { return KINGDOM_ROOM + std::to_string(_kingdomId); }
    [[nodiscard]] std::string AllianceRoomId() const { return ALLIANCE_ROOM + _allianceId; }
    [[nodiscard]] std::string GetRoomJid(const std::string& roomName, const std::string& roomNumber) const;
    /// These three are null for a room that is not joined.
    [[nodiscard]] base::Ref<ChatRoom> GetRoomByID(const std::string& roomId) const { return rooms.GetRoomById(roomId); }
    [[nodiscard]] base::Ref<ChatRoom> GlobalChat() const { return GetRoomByID(KingdomRoomId()); }
    [[nodiscard]] base::Ref<ChatRoom> AllianceChat() const { return GetRoomByID(AllianceRoomId()); }
    [[nodiscard]] const RoomMechanic::RoomMap& ChatRooms() const { return rooms.Rooms; }

    /// The id of the room that the chat screens show.
    [[nodiscard]] const std::string& SelectedRoom() const { return _selectedRoom; }
    void SetSelectedRoom(const std::string& roomId);

    base::Event<> OnLoginCompleted;
    base::Event<const std::string&> OnJoinedChatRoom;
    /// Not raised for the rooms that a lost connection takes.
    base::Event<const std::string&> OnLeftChatRoom;
    base::Event<> OnSelectedRoomChanged;

protected:
    [[nodiscard]] virtual XMPPResourceType ResourceType() const = 0;
    [[nodiscard]] virtual bool DisableHistory() const = 0;
    virtual void OnRecieveMessage(const std::string& from, const std::string& body);
    virtual void OnError(const std::string& error) { _error = error; }
    virtual void OnLogin();
    virtual void InitializeChatRoom(ChatRoom& /*room*/) {}

    [[nodiscard]] std::string JidOf(const ChatRoom& room) const { return GetRoomJid(room.RoomName, room.RoomNumber); }
    /// The server stamps each message with its sender's address; the body may claim anything.
    [[nodiscard]] bool IsFromAccount(std::string_view from, const std::string& account) const;
    [[nodiscard]] bool IsFromOccupant(std::string_view from, const ChatRoom& room, const std::string& account) const;
    static void WarnUnreadable(std::string_view error, const std::string& from, const std::string& body);

    base::Ref<IChatClientService> chatService;
    RoomMechanic rooms;

private:
    [[nodiscard]] bool CanJoinRooms() const;
    void Connect();
    void OnBind();
    void CompleteLogin();
    void HandleError(const std::string& error);
    void OnPresenceError(const std::string& from);
    void Advance();
    void JoinRooms();
    void ResetConnection();

    State _currentState = State::Disconnected;
    std::optional<std::string> _error;
    int _reconnectIndex = 1;
    float _reconnectCooldown = 0;  // seconds
    float _connectedFor = 0;       // seconds
    bool _toldOfStrangers = false;
    std::int64_t _connected = 0;

    std::string _uri;
    std::string _customName;
    std::string _serverName;
    std::string _username;
    std::string _password;
    std::string _nickname;

    int _kingdomId = 0;  // 0 or less is none
    std::string _allianceId;
    std::string _selectedRoom = LOCKED_GLOBAL_ROOM;
};

}  // namespace tidecrown
