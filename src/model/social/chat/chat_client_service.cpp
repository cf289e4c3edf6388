/*
 * Turns the events of one XMPP client into the chat service's own events. `ConnectToServer` builds
 * the client, `Poll` takes what has gathered and passes it through `Handle`, and whatever ends the
 * link goes through `Fail`. `_client` is the mark of an open connection: while it is null,
 * polling, sending and the room calls do nothing.
 */
#include "model/social/chat/chat_client_service.h"

#include "base/log.h"
#include "base/text.h"
#include "model/game/game_settings.h"
#include "platform/xmpp.h"

namespace tidecrown {

OrvelXMPPServer::OrvelXMPPServer() = default;
// Defined here because the header only declares `XmppClient`, and the `unique_ptr` needs the whole
// type to delete it.
OrvelXMPPServer::~OrvelXMPPServer() = default;

void OrvelXMPPServer::ConnectToServer(const std::string& name, const std::string& username, const std::string& password,
                                      const std::string& /*nickName*/, const std::string& uri, XMPPResourceType type) {
    const GameSettings& settings = GameSettings::Current();
    _roomNickname = username;
    // Kept in lower case because `IsFromServer` lowers the sender before it compares the two.
    _domain = base::ToLower(name);
    _account = base::ToLower(username + "@" + name);
    _client = std::make_unique<platform::XmppClient>(
        platform::XmppLogin{.uri = uri,
                            .domain = name,
                            .user = username,
                            .password = password,
                            .resource = base::EnumName(type),
                            .announcePresence = type == XMPPResourceType::QuellonChat,
                            .requireTls = settings.chat_requires_tls,
                            .trustedCertificate = settings.trusted_certificate});
}

void OrvelXMPPServer::CloseConnection() {
    _client.reset();
}

void OrvelXMPPServer::Poll() {
    if (!_client) {
        return;
    }
    for (const platform::XmppEvent& event : _client->TakeEvents()) {
        // A listener may close the connection in the middle of a batch; the events left in it are
        // then skipped.
        if (_client) {
            Handle(event);
        }
    }
}

void OrvelXMPPServer::Handle(const platform::XmppEvent& event) {
    using enum platform::XmppEvent::Kind;
    switch (event.kind) {
        case Authenticated:
            return OnLoginEvent.Raise();
        case Bound:
            return OnBindSuccess.Raise();
        case Message:
            return Receive(event);
        case PresenceError:
            if (!IsFromServer(event.from)) {
                return OnPresenceError.Raise(event.from);
            }
            return Fail("Presence error. \nCheck the connection to the Internet, or check the xmpp server.");
        case AuthError:
            return Fail("Auth error");
        case StreamError:
            return Fail("Stream error " + event.text);
        case Closed:
            return Fail(event.text);
    }
}

void OrvelXMPPServer::Receive(const platform::XmppEvent& message) {
    if (message.text.empty()) {
        return;
    }
    // A sender without a resource is a room that speaks for itself.
    if (base::ParseEnum<MessageType>(message.type) && base::Contains(message.from, "/")) {
        // Only the types named in `MessageType` get here; a body of another type is dropped, with
        // a warning if it is an error.
        OnRecieveMessage.Raise(message.from, message.text);
    } else if (message.type == "error") {
        base::Log::Warning("Error recieving message\n {}{}", base::LogExcerpt(message.text),
                           base::LogExcerpt(message.error));
    }
}

/// The server speaks from its domain or from the account's own address; it stamps every other sender's.
bool OrvelXMPPServer::IsFromServer(const std::string& from) const {
    // Cuts the resource off, so "Host/abc" is compared as "host". A missing sender gives an empty
    // string, which counts as the server.
    const std::string bare = base::ToLower(from.substr(0, from.find('/')));
    return bare.empty() || bare == _domain || bare == _account;
}

void OrvelXMPPServer::Fail(const std::string& error) {
    // Closed before the event, so a listener finds no open connection and may start a new one.
    CloseConnection();
    OnServerMessage.Raise(error);
}

void OrvelXMPPServer::EnterChannel(const std::string& jid, bool disableHistory) {
    if (_client) {
        _client->EnterRoom(jid, _roomNickname, !disableHistory);
    }
}

void OrvelXMPPServer::ExitChannel(const std::string& jid) {
    if (_client) {
        // A room knows its occupant by nickname, so leaving must use the one given on entry.
        _client->ExitRoom(jid, _roomNickname);
    }
}

void OrvelXMPPServer::SendMessage(const std::string& target, MessageType messageType, const std::string& message) {
    if (_client) {
        _client->SendMessage(target, base::EnumName(messageType), message);
    }
}

}  // namespace tidecrown
