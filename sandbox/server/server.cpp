/*
 * Runs the HTTPS listener and sends each request to the control commands, the store backend, or
 * the files and the game's API. Game and store requests are logged and may wait on a fault before
 * the world's lock is taken; under the lock the rules run and the store keeps the result, and a
 * fault may spoil the answer last. A timekeeper thread takes the same lock to settle the world
 * between requests. Startup binds the port before it writes the client's settings, and shutdown
 * frees waiting requests before it joins the threads.
 */
#include "server/server.h"

#include <algorithm>
#include <future>
#include <thread>

#include <httplib.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/certificate.h"
#include "platform/folders.h"
#include "rules/economy/store.h"
#include "rules/rules.h"
#include "server/game_api.h"

namespace sandbox {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* DEFAULT_HOST = "127.0.0.1:8443";  // in the default settings, whatever the sandbox serves
constexpr const char* WORLD_FILE = "world.json";
constexpr const char* CERTIFICATE_FILE = "server.crt";
constexpr const char* KEY_FILE = "server.key";

std::filesystem::path BuiltFiles() {
    return platform::Folders::Installation() / "sandbox";
}

std::function<double()> ClockFrom(const std::filesystem::path& file) {
    if (file.empty()) {
        return base::Clock::UtcNow;
    }
    // The file is read at each call, so rewriting it moves the clock of a running server. The
    // bytes are taken as a double in the machine's own format.
    return [file] {
        double now = 0;
        base::ReadFile(file).copy(reinterpret_cast<char*>(&now), sizeof now);
        return now;
    };
}

/// A kept connection holds its thread, so the library's small pool would stall the burst of requests at login.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override {
        // Drops finished connections first, or the list would grow for as long as the server runs.
        // Only ready futures go, as destroying any other would block here until its connection
        // ends.
        std::erase_if(_running,
                      [](auto& one) { return one.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        _running.push_back(std::async(std::launch::async, std::move(serve)));
    }
    // A future from std::async waits for its task when destroyed, so this joins the connection
    // threads.
    void shutdown() override { _running.clear(); }

private:
    std::vector<std::future<void>> _running;
};

std::string BodyOf(const Fault& fault) {
    if (!fault.body.is_string()) {
        return {};
    }
    const auto& once = fault.body.get_ref<const std::string&>();
    const size_t size = once.size() * std::max(fault.repeat, 1);
    // Doubled rather than added once at a time: millions of small appends took seconds on a busy machine, and the
    // client's time-out ran out before the first byte went.
    std::string body = once;
    body.reserve(size);
    while (body.size() < size) {
        // Three characters repeated 5 times grow from 3 to 6 to 12, and the last step adds just 3
        // to reach 15. An empty text has size 0 and never enters the loop.
        body.append(body, 0, std::min(body.size(), size - body.size()));
    }
    return body;
}

void SpoilAnswer(httplib::Response& response, const Fault& fault) {
    const std::string half = response.body.substr(0, response.body.size() / 2);
    // One kind of damage applies per answer: truncate goes before drop, and drop before drip.
    if (fault.truncate) {
        response.body = half;
    } else if (fault.drop) {
        response.body.clear();
        response.headers.clear();
        // Announces one byte more than it sends and then fails: of a 9-byte body 4 bytes go out
        // under a length of 5, so the client can tell that the answer was cut off.
        response.set_content_provider(half.size() + 1, "text/plain", [half](size_t, size_t, httplib::DataSink& sink) {
            sink.write(half.data(), half.size());
            return false;
        });
    } else if (fault.drip > 0) {
        // Until the client gives up: no answer of the game is so short that its last byte comes soon.
        const std::string whole = std::exchange(response.body, {});
        response.headers.clear();
        response.set_content_provider(
            whole.size(), "application/octet-stream",
            [whole, pause = std::chrono::duration<double>(fault.drip)](size_t offset, size_t, httplib::DataSink& sink) {
                // Called again for each byte: at 0.5 seconds, a body of 200 bytes takes 100
                // seconds.
                std::this_thread::sleep_for(pause);
                return sink.write(whole.data() + offset, 1);
            });
    }
}

}  // namespace

Server::Server(const Options& options)
    : _state(std::filesystem::absolute(options.state)),
      _settings(Json::parse(base::ReadFile(BuiltFiles() / "settings.json"))),
      _scrambler(_settings.at("scrambler")),
      _files(BuiltFiles(), _state / "published", Optional<Json>(_settings, "storage")),
      _realm(_store.Load().value_or(World()), BuiltFiles(), ClockFrom(options.clockFile)),
      _chat(_state, BuiltFiles()) {
    // The certificate and the first world are made only when their files are missing, so a restart
    // keeps both.
    if (!exists(_state / CERTIFICATE_FILE)) {
        platform::WriteSelfSignedCertificate(_state / CERTIFICATE_FILE, _state / KEY_FILE,
                                             {"IP:127.0.0.1", "DNS:localhost"});
    }
    if (!exists(_state / WORLD_FILE)) {
        PopulateWorld(_realm);
        _store.Compact(_realm.world);
    }
    _realm.developerMode = options.developer;
    StartChat();
    // Port 0 lets the system choose, so the settings can be written only once Listen knows the
    // real port. Developer mode must be set by now too, as the settings repeat it.
    WriteClientSettings(Listen(options.port));

    _listener = std::thread([this] { _https->listen_after_bind(); });
    while (!_https->is_running()) {
        std::this_thread::yield();  // a stop before this would be lost
    }
    _timekeeper = std::jthread([this](const std::stop_token& stop) { KeepTime(stop); });
}

Server::~Server() {
    // Wakes held requests first; joining the listener waits for the connection threads, and a held
    // one could take ten minutes.
    _faults.Clear();
    _https->stop();
    _listener.join();
    // Assigning an empty jthread asks the old one to stop and joins it, so no tick comes after the
    // last compaction.
    _timekeeper = {};
    base::CatchAndLog([this] {
        const std::scoped_lock lock(_mutex);
        _store.Compact(_realm.world);
    });
}

void Server::StartChat() {
    // The chat starts first, since its port goes into the address that the realm gives out.
    _chat.Start();
    _realm.chatUri = fmt::format("{}:{}", LOOPBACK, _chat.Port());
    _realm.deliver = [this](const Player& player, const Json& event) { return _chat.Deliver(player, event); };
}

void Server::AdmitPlayers() {
    // Runs after each API call and each control command that succeeds, as these can bring in new
    // players. Admit therefore gets the same players again and again.
    for (const auto& [id, player] : _realm.world.players) {
        _chat.Admit(player);
    }
}

int Server::Listen(int port) {
    // The library's backlog of 5 would stall the burst of requests at login.
    constexpr int BACKLOG = 512;

    _https = std::make_unique<httplib::SSLServer>((_state / CERTIFICATE_FILE).c_str(), (_state / KEY_FILE).c_str());
    _https->new_task_queue = [] { return new ThreadPerConnection; };
    _https->set_tcp_nodelay(true).set_keep_alive_max_count(1000).set_keep_alive_timeout(1);

    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    _https->Get(".*", handle).Post(".*", handle);

    // Shared because the server keeps the callback after this method returns. The callback runs
    // during the bind and is the way to the raw socket, which is needed below.
    auto listener = std::make_shared<int>(-1);
    _https->set_socket_options([listener](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listener = socket;
    });
    // Both ways of binding are brought to one form, the port or -1. Calling listen again on the
    // bound socket then replaces the library's backlog.
    const int bound = port == 0 ? _https->bind_to_any_port(LOOPBACK) : _https->bind_to_port(LOOPBACK, port) ? port : -1;
    if (bound <= 0 || listen(*listener, BACKLOG) != 0) {
        throw std::runtime_error(fmt::format("Cannot listen on {}:{}", LOOPBACK, port));
    }
    return bound;
}

void Server::WriteClientSettings(int port) const {
    Json settings = _settings;
    settings["trusted_certificate"] = CERTIFICATE_FILE;
    settings["developer_tools"] = _realm.developerMode;
    // Replaced in the dumped text rather than field by field, so the address is found at any depth
    // and inside longer strings: with port 9000, each 8443 after the loopback address becomes
    // 9000.
    base::WriteFile(SettingsFile(),
                    base::ReplaceAll(settings.dump(2), DEFAULT_HOST, fmt::format("{}:{}", LOOPBACK, port)));
}

void Server::Handle(const httplib::Request& request, httplib::Response& response) {
    // Control commands go round the log and the faults, so a test can still clear a fault that
    // holds up other requests.
    if (request.path.starts_with("/sandbox/")) {
        return HandleControl(request, response);
    }
    if (request.path.starts_with("/partners/") || request.path.starts_with("/store/v2/")) {
        return HandleStoreBackend(request, response);
    }
    // A body that cannot be unscrambled or parsed becomes a discarded value instead of an
    // exception; it is logged as null, and RunApi refuses it.
    const Json body = request.body.empty()
                          ? Json::object()
                          : Json::parse(_scrambler.Unscramble(request.body).value_or(""), nullptr, false);
    Record(request, body);

    // Waits without the world's lock, so a delayed request does not hold up the others. The
    // request is already in the log by then.
    const Fault fault = _faults.Meet(request.path);
    // A forced status or body stands in for the whole answer: the rules do not run, and the
    // request changes nothing in the world.
    if (fault.status != 0 || fault.body.is_string()) {
        response.status = fault.status != 0 ? fault.status : 200;
        response.set_content(BodyOf(fault), "text/plain");
    } else if (!_files.Serve(request, response)) {
        // Invalid UTF-8 in a string is replaced, where a strict dump would throw.
        const std::string envelope = RunApi(request, body, fault).dump(-1, ' ', false, Json::error_handler_t::replace);
        response.set_content(_scrambler.Scramble(envelope), "application/json");
    }
    // The world is already kept by now, so a client that loses an API answer here has still had
    // its request carried out.
    SpoilAnswer(response, fault);
}

void Server::HandleControl(const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(_mutex);
    _realm.Settle();
    try {
        const Json body = request.body.empty() ? Json::object() : Json::parse(request.body);
        response.set_content(_controls.Run(base::Split(request.path, "/").back(), body).dump(), "application/json");
        AdmitPlayers();
    } catch (const std::exception& error) {
        response.status = 400;
        response.set_content(error.what(), "text/plain");
    }
    // Outside the try, so that what a command changed before it threw is written too.
    Keep();
}

void Server::HandleStoreBackend(const httplib::Request& request, httplib::Response& response) {
    std::map<std::string, std::string> form;
    for (const auto& [key, value] : request.params) {
        // When a key is repeated, the last value stays.
        form[key] = value;
    }
    Record(request, form);
    const Fault fault = _faults.Meet(request.path);
    if (fault.status != 0 || fault.body.is_string()) {
        response.status = fault.status != 0 ? fault.status : 200;
        response.set_content(BodyOf(fault), "text/plain");
        return SpoilAnswer(response, fault);
    }
    // Taken after the fault's wait and held until the result is kept.
    const std::scoped_lock lock(_mutex);
    if (request.path == "/partners/google/") {
        const StoreAnswer answer = CheckReceipt(_realm, form, _settings.at("store").at("public_key"));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
        if (!answer.transactionId.empty()) {
            response.set_header("Kestrova-Transaction-ID", answer.transactionId);
        }
    } else if (request.path == "/store/v2/packs.php") {
        response.set_content(Catalogue(_realm).dump(), "application/json");
    } else {
        response.status = 404;
    }
    Keep();
    SpoilAnswer(response, fault);
}

void Server::Record(const httplib::Request& request, const Json& body) {
    // Path and user id come as raw bytes, and a strict JSON dump of an entry with invalid UTF-8
    // would throw. A discarded body is stored as null because it would not dump as valid JSON.
    _controls.Record({{"method", request.method},
                      {"path", base::SanitizeUtf8(request.path)},
                      {"user_id", base::SanitizeUtf8(request.get_header_value("user_id"))},
                      {"body", body.is_discarded() ? Json() : body}});
}

Json Server::RunApi(const httplib::Request& request, const Json& body, const Fault& fault) {
    const std::scoped_lock lock(_mutex);
    _realm.Settle();
    // A forced code comes first, even for an unreadable body, and neither of the first two cases
    // reaches the rules.
    Json envelope =
        fault.code != 0 ? Envelope(_realm, fault.code, fault.data)
        : !body.is_object()
            ? Envelope(_realm, Refusal::GENERAL, "The body is not a scrambled JSON object")
            : Answer(_realm, {request.path, [&](const char* name) { return request.get_header_value(name); }, body});
    AdmitPlayers();
    Keep();
    return envelope;
}

void Server::KeepTime(const std::stop_token& stop) {
    constexpr auto TICK = std::chrono::milliseconds(50);

    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(TICK);
        // Caught on each tick, because an exception that left the thread would end the process;
        // the next tick tries again.
        base::CatchAndLog([this] {
            const std::scoped_lock lock(_mutex);
            if (_realm.Settle()) {
                Keep();
            }
            // Keep runs with each request, but a store that has grown long is compacted here,
            // between requests.
            if (_store.IsLong()) {
                _store.Compact(_realm.world);
            }
        });
    }
}

void Server::Keep() {
    _store.Keep(_realm.world);
}

}  // namespace sandbox
