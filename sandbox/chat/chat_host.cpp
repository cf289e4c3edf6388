/*
 * Runs a Prosody server as a child process and talks to it in two ways: through files in its
 * folder, and through an XMPP link logged in as the game server's own account. Start picks a port
 * and calls Launch, which writes the configuration and that account, spawns the process and tries
 * the link until it answers. Admit writes a player's account and room files, and Deliver sends an
 * event over the link to a player who is online. Stop drops link and process but keeps the port
 * and the record of admitted players for a later Start.
 */
#include "chat/chat_host.h"

#include <condition_variable>
#include <future>

#include <netinet/in.h>
#include <unistd.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "rules/account.h"

namespace sandbox {
namespace {

constexpr const char* CHAT_DOMAIN = "localhost";

// The port in the address is left at zero, so the system picks a free one on the loopback
// interface and getsockname reads it back. The probe is closed before the return so that the
// server can bind the port.
int FreePort() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool found = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    return found ? ntohs(address.sin_port) : throw std::runtime_error("There is no free port for the chat server");
}

/// The account that pushes the game server's events.
std::string ServerAccount() {
    return base::ToLower(SERVER_NAME) + "_server";
}

}  // namespace

ChatHost::ChatHost(const std::filesystem::path& state, const std::filesystem::path& builtFiles)
    : _state(state), _folder(state / "chat"), _built(builtFiles / "chat") {}

void ChatHost::Start() {
    constexpr int ATTEMPTS = 3;  // another process may take the port between our probe and the server

    // Read before the loop sets the port. The first Start probes for a new port at each attempt,
    // while a later one stays with the port that clients may already know.
    const bool keepsPort = _port != 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        _port = keepsPort ? _port : FreePort();
        if (Launch()) {
            return;
        }
        Stop();
    }
    throw std::runtime_error("The chat server did not start; see " + (_folder / "log").string());
}

// Tries up to 500 times with waits of 0.02 s, so about 10 s of waiting plus the time that the
// link's attempts take. It ends early once Wait returns true.
bool ChatHost::Launch() {
    constexpr int TRIES = 500;
    constexpr double PAUSE = 0.02;

    std::string config = base::ReadFile(_built / "prosody.cfg.lua.in");
    for (const auto& [name, value] : std::map<std::string, std::string>{{"@ROOT@", geteuid() == 0 ? "true" : "false"},
                                                                        {"@STATE@", _state},
                                                                        {"@MODULES@", _built},
                                                                        {"@PORT@", std::to_string(_port)},
                                                                        {"@SERVER_ACCOUNT@", ServerAccount()}}) {
        config = base::ReplaceAll(config, name, value);
    }
    base::WriteFile(_folder / "prosody.cfg.lua", config);
    // Deliver takes a file in this folder as the sign that a player is online, so those of an
    // earlier run must go before the server starts.
    std::filesystem::remove_all(_folder / "online");
    std::filesystem::remove(_folder / "log");
    std::filesystem::create_directory(_folder / "online");

    const platform::XmppLogin login = {.uri = fmt::format("127.0.0.1:{}", _port),
                                       .domain = CHAT_DOMAIN,
                                       .user = ServerAccount(),
                                       .password = base::SecureRandomHex(12),
                                       .resource = "events",
                                       .requireTls = true,
                                       .trustedCertificate = _state / "server.crt"};
    // The password is new at each launch, so the account file has to be written before the link
    // logs in with it.
    WriteAccount(login.user, login.password);

    Spawn();
    for (int tries = 0; tries < TRIES && !_server->Wait(PAUSE); ++tries) {
        // Each try builds a new client in place of the one that failed.
        if (_link.emplace(login).Synchronize()) {
            return true;
        }
    }
    return false;
}

/// A child process ends with the thread that started it, and a request's thread is short-lived.
void ChatHost::Spawn() {
    // The task carries an exception from the new thread to the caller, where get() throws it
    // again.
    std::packaged_task<void()> start([this] {
        _server.emplace(platform::Process::Options{
            .arguments = {"prosody", "--config", _folder / "prosody.cfg.lua", "-F"}, .logFile = _folder / "log"});
    });
    std::future<void> started = start.get_future();
    // Assigning a jthread first stops and joins the one it held. The new thread sleeps until its
    // own stop is requested; the condition stays false, so a stray wakeup does not end it.
    _parent = std::jthread([start = std::move(start)](const std::stop_token& stop) mutable {
        start();
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait(lock, stop, [] { return false; });
    });
    // Waits until the process object exists, since Launch uses it right after.
    started.get();
}

void ChatHost::Stop() {
    _link.reset();
    _server.reset();
}

void ChatHost::WriteAccount(const std::string& name, const std::string& password) const {
    // The server looks for an account under its encoded name: "a_b-1" is stored as
    // "a%5fb%2d1.dat".
    const std::string escaped = base::ReplaceAll(base::ReplaceAll(name, "_", "%5f"), "-", "%2d");
    base::WriteFile(_folder / "data" / CHAT_DOMAIN / "accounts" / (escaped + ".dat"),
                    fmt::format("return {{ password = \"{}\" }}\n", password));
}

void ChatHost::Admit(const Player& player) {
    const auto [known, isNew] = _admitted.try_emplace(player.id);
    if (isNew) {
        WriteAccount(ChatUser(player), player.account.chat_password);
    }
    // The exchange stands first so that the new alliance is recorded in either case. A new
    // player's recorded alliance is empty, so without isNew one who has no alliance would get no
    // room file.
    if (std::exchange(known->second, player.alliance_id) != player.alliance_id || isNew) {
        base::WriteFile(_folder / "rooms" / ChatUser(player),
                        base::ToLower(SERVER_NAME) + "_alliance-" + player.alliance_id);
    }
}

bool ChatHost::Deliver(const Player& player, const Json& event) {
    if (!_link || !exists(_folder / "online" / ChatUser(player))) {
        return false;
    }
    Admit(player);  // the event may send the client into its alliance's room
    // Takes what the link has received and drops it, as nothing here reads it.
    std::ignore = _link->TakeEvents();
    _link->SendMessage(fmt::format("{}@{}/QuellonNotifications", ChatUser(player), CHAT_DOMAIN), "normal",
                       event.dump());
    return true;
}

void ChatHost::Flush() {
    if (_link) {
        _link->Synchronize();
    }
}

}  // namespace sandbox
