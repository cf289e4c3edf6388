#pragma once

#include <memory>
#include <string>

#include "base/enum_names.h"
#include "base/event.h"

namespace platform {
class XmppClient;
struct XmppEvent;
}  // namespace platform

namespace tidecrown {

/// The names are the XMPP resources of the two links, and other clients address them.
NAMED_ENUM(XMPPResourceType, QuellonNotifications, QuellonChat);

/// The names are XMPP's.
NAMED_ENUM(MessageType, normal, groupchat);

/// A connection to a chat server. Its events are raised on the main thread, inside `Poll`.
class IChatClientService : public base::Object {
public:
    /// `name` is the XMPP domain.
    virtual void ConnectToServer(const std::string& name, const std::string& username, const std::string& password,
                                 const std::string& nickName, const std::string& uri, XMPPResourceType type) = 0;
    /// Safe when none is open. No event follows.
    virtual void CloseConnection() = 0;
    virtual void Destroy() = 0;
    /// Raises what has happened since the last call, in order.
    virtual void Poll() = 0;

    // These do nothing while the connection is closed.
    virtual void EnterChannel(const std::string& jid, bool disableHistory) = 0;
    virtual void ExitChannel(const std::string& jid) = 0;
    virtual void SendMessage(const std::string& target, MessageType messageType, const std::string& message) = 0;

    /// Why the connection has ended.
    base::Event<const std::string&> OnServerMessage;
    /// The sender's full address, and the body.
    base::Event<const std::string&, const std::string&> OnRecieveMessage;
    base::Event<> OnLoginEvent;
    base::Event<> OnBindSuccess;
    /// An error presence from anybody but the chat server, by the sender's address. Anyone can send one, so
    /// it ends no connection.
    base::Event<const std::string&> OnPresenceError;
};

/// The chat service over XMPP.
class OrvelXMPPServer final : public IChatClientService {
public:
    OrvelXMPPServer();
    ~OrvelXMPPServer() override;

    void ConnectToServer(const std::string& name, const std::string& username, const std::string& password,
                         const std::string& nickName, const std::string& uri, XMPPResourceType type) override;
    void CloseConnection() override;
    void Destroy() override { CloseConnection(); }
    void Poll() override;
    void EnterChannel(const std::string& jid, bool disableHistory) override;
    void ExitChannel(const std::string& jid) override;
    void SendMessage(const std::string& target, MessageType messageType, const std::string& message) override;

private:
    void Handle(const platform::XmppEvent& event);
    void Receive(const platform::XmppEvent& message);
    void Fail(const std::string& error);
    [[nodiscard]] bool IsFromServer(const std::string& from) const;

    std::unique_ptr<platform::XmppClient> _client;
    std::string _domain;
    std::string _account;       // the bare address, in lower case
    std::string _roomNickname;  // the account's name, which the server lets nobody else take
};

}  // namespace tidecrown
