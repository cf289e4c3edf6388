#pragma once

#include <thread>

#include "platform/process.h"
#include "platform/xmpp.h"
#include "world/world.h"

namespace sandbox {

/// Runs the XMPP server from a private folder, keeps its accounts, and pushes events through it.
class ChatHost {
public:
    /// The state folder holds the certificate and its key; `builtFiles` the server's configuration and module.
    ChatHost(const std::filesystem::path& state, const std::filesystem::path& builtFiles);

    /// Throws when the server does not come up.
    void Start();
    void Stop();
    [[nodiscard]] int Port() const { return _port; }

    /// Brings the player's account and right to an alliance room up to date.
    void Admit(const Player& player);
    /// False when the player's event link is not there to take it.
    bool Deliver(const Player& player, const Json& event);
    /// Waits until the server has passed on everything that was delivered.
    void Flush();

private:
    bool Launch();
    void Spawn();
    void WriteAccount(const std::string& name, const std::string& password) const;

    std::filesystem::path _state;
    std::filesystem::path _folder;
    std::filesystem::path _built;
    int _port = 0;
    std::map<std::string, std::string> _admitted;  // user id, alliance id
    std::jthread _parent;                          // of the server
    std::optional<platform::Process> _server;
    std::optional<platform::XmppClient> _link;
};

}  // namespace sandbox
