#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"

namespace platform {
class Process;
class XmppClient;
}  // namespace platform

namespace test {

/// What goes wrong on the paths that end with `path`.
struct Fault {
    std::string path;
    int times = 1;  // negative is every time
    int code = 0;   // refuses with this code and `data`
    base::json::Value data = "Forced";
    int status = 0;                   // answers with this HTTP status
    std::optional<std::string> body;  // sent as it is, in place of the answer
    int repeat = 1;                   // the body that many times over, so that a long answer needs no long request
    double delay = 0;                 // real seconds
    bool hold = false;                // waits until `ClearFaults`
    bool drop = false;                // closes the connection half way through the answer
    bool truncate = false;            // sends the first half of the answer as if it were all
    double drip = 0;                  // real seconds between one byte of the answer and the next
};
JSON_FIELDS(Fault, path, times, code, data, status, body, repeat, delay, hold, drop, truncate, drip);

struct LoggedRequest {
    std::string method;
    std::string path;
    std::string user_id;
    base::json::Value body;  // unscrambled
};
JSON_FIELDS(LoggedRequest, method, path, user_id, body);

/// A real sandbox with a new world, on a free port and on the test's clock. JSON arguments are
/// text. An empty user id means the player who logged in last. A refused control throws.
class Sandbox {
public:
    /// The developer mode serves the developer endpoints and switches the client's tools on.
    explicit Sandbox(bool developerMode = false);
    ~Sandbox();

    /// Keeps the world and the port.
    void Stop();
    void Start();
    /// Ends it as a power cut would, with nothing saved on the way out.
    void Kill();
    [[nodiscard]] bool IsRunning() const { return _process != nullptr; }

    [[nodiscard]] std::filesystem::path StateDir() const { return _state; }
    [[nodiscard]] std::filesystem::path SettingsFile() const { return _state / "settings.json"; }
    [[nodiscard]] std::string Url(std::string_view path) const;

    /// Gives the sandbox the reading of `base::Clock::UtcNow`. Cheap enough for every frame.
    void SyncClock() const;
    /// Moves the sandbox's clock alone.
    void AdvanceClock(double seconds);

    void Force(const Fault& fault);
    void ClearFaults();
    /// How many requests a fault is keeping waiting.
    int HeldRequests();

    /// In order of arrival; those whose path ends with `path`.
    std::vector<LoggedRequest> Requests(std::string_view path = {});
    void ClearRequests();

    /// Sends an update over the event link, or with the next answer when there is none.
    void Push(std::string_view subject, std::string_view body, std::string_view userId = {});
    /// Puts a whole event, well-formed or not, into the next answer.
    void PushWithAnswer(std::string_view event, std::string_view userId = {});

    /// Waits until every event that is due, and every chat line sent so far, has reached this process.
    void AwaitEvents();
    void SetChatRunning(bool running);
    /// A real XMPP connection on a player's account, already bound.
    std::unique_ptr<platform::XmppClient> ChatAs(std::string_view userId, std::string_view resource = "QuellonChat");

    /// Returns the new player's id.
    std::string AddPlayer(std::string_view name);
    /// Whether players who come later have the tutorial behind them, as they have unless a test says otherwise.
    void SetNewPlayersKnowTheTutorial(bool know);
    /// Runs a request as that player, and returns the envelope.
    base::json::Value Act(std::string_view userId, std::string_view path, std::string_view body = "{}");
    /// The player as the world file holds it, after a JSON merge patch.
    base::json::Value EditPlayer(std::string_view patch, std::string_view userId = {});
    base::json::Value StoredPlayer(std::string_view userId = {}) { return EditPlayer("{}", userId); }

    /// Serves `content` in place of a built file: "design/import_units.json", "content/manifest.json".
    void Publish(std::string_view path, std::string_view content) const;
    [[nodiscard]] static std::filesystem::path BuiltFile(std::string_view path);

    base::json::Value Control(std::string_view command, std::string_view body = "{}");

private:
    std::filesystem::path _state;
    bool _developerMode = false;
    std::string _port = "0";
    int _clockFile = -1;
    std::unique_ptr<platform::Process> _process;
};

}  // namespace test
