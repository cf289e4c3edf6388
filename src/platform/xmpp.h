#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct XmppLogin {
    std::string uri;  // "host" or "host:port", with or without a scheme
    std::string domain;
    std::string user;
    std::string password;
    std::string resource;
    bool announcePresence = false;
    /// StartTLS is used whenever the server offers it, and its certificate is always checked. Off, a server
    /// that offers no TLS gets the password in the clear.
    bool requireTls = true;
    std::filesystem::path trustedCertificate;  // empty trusts the system's
    int keepAliveSeconds = 40;
};

struct XmppEvent {
    enum class Kind {
        Authenticated,
        Bound,
        Message,
        PresenceError,
        // Each of these is the connection's last event.
        AuthError,
        StreamError,
        Closed,  // refused, lost, or ended by the server
    };

    Kind kind = Kind::Closed;
    std::string text;  // a message's body, a stream error's text, or why the connection is closed
    std::string from;
    std::string type;   // of a message: "normal", "chat", "groupchat", "headline" or "error"
    std::string error;  // the error element of a message or a presence
};

/// One connection to an XMPP server, on a thread of its own. It never calls back: events are taken
/// from it, in order. Stanzas sent before it is bound wait for that; after its end they are dropped.
class XmppClient {
public:
    explicit XmppClient(XmppLogin login);
    /// Sends what is waiting, closes the stream and joins the thread.
    ~XmppClient();

    [[nodiscard]] std::vector<XmppEvent> TakeEvents();

    void SendMessage(std::string_view to, std::string_view type, std::string_view body);
    void EnterRoom(const std::string& room, const std::string& nickname, bool withHistory);
    void ExitRoom(const std::string& room, const std::string& nickname);

    /// Blocks until the server has handled all that was sent and all that it sent before has
    /// arrived. False when the connection has ended, or when no answer came within the patience (a server can
    /// leave an element open, and then nothing after it arrives). Not for the game's main thread.
    bool Synchronize(std::chrono::milliseconds patience = std::chrono::seconds(20));
    /// The same for every client of the process; for tests on a simulated clock.
    static void SynchronizeAll(std::chrono::milliseconds patience = std::chrono::seconds(20));

private:
    class Link;
    std::unique_ptr<Link> _link;
};

}  // namespace platform
