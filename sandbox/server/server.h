#pragma once

#include <filesystem>
#include <thread>

#include "server/controls.h"
#include "server/file_hosts.h"
#include "server/scrambler.h"
#include "server/state_lock.h"
#include "world/world_store.h"

namespace httplib {
class SSLServer;
}

namespace sandbox {

struct Options {
    std::filesystem::path state;
    int port = 0;
    std::filesystem::path clockFile;  // holds the time as one binary double; empty for the system's clock
    bool developer = false;           // serves the developer endpoints and switches the client's tools on
};

/// The sandbox's one HTTPS port, and the thread that lets its world go on between requests.
class Server {
public:
    /// Listens when this returns. Throws when it cannot.
    explicit Server(const Options& options);
    ~Server();

    /// For the client.
    [[nodiscard]] std::filesystem::path SettingsFile() const { return _state / "settings.json"; }

private:
    int Listen(int port);
    void WriteClientSettings(int port) const;
    void Handle(const httplib::Request& request, httplib::Response& response);
    void HandleControl(const httplib::Request& request, httplib::Response& response);
    /// The store backend's receipt checks and catalogue, in plain HTTP.
    void HandleStoreBackend(const httplib::Request& request, httplib::Response& response);
    void Record(const httplib::Request& request, const Json& body);
    Json RunApi(const httplib::Request& request, const Json& body, const Fault& fault);
    void StartChat();
    void AdmitPlayers();
    void KeepTime(const std::stop_token& stop);
    /// Writes the world when it has changed. Called with the lock held, and before the answer goes out: what a
    /// server has answered must outlast a power cut.
    void Keep();

    std::filesystem::path _state;
    StateLock _lock{_state};  // before anything reads the world
    Json _settings;
    Scrambler _scrambler;
    FileHosts _files;
    Faults _faults;

    std::mutex _mutex;  // guards the five below
    WorldStore _store{_state};
    Realm _realm;
    ChatHost _chat;
    Controls _controls{_realm, _faults, _chat};

    std::unique_ptr<httplib::SSLServer> _https;
    std::thread _listener;
    std::jthread _timekeeper;
};

}  // namespace sandbox
