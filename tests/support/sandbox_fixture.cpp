/*
 * Runs the sandbox server as a child process and drives it from a test. Most helpers build a small
 * JSON text and hand it to `Control`, which syncs the clock, posts to the server over HTTPS,
 * blocks until the answer is there and decodes it. `Start` has to succeed first, because it learns
 * the port and the certificate that those requests need. The clock goes another way: `SyncClock`
 * writes it into a file in the state folder whose path the server gets at launch. That folder
 * outlives the process, so a stopped or killed sandbox can be started again on it.
 */
#include "support/sandbox_fixture.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "base/clock.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"
#include "platform/xmpp.h"
#include "support/test_support.h"

namespace test {

using base::json::Encode;
using base::json::Value;

namespace {

// Bounds the wait for the ready line as well as the wait for the process to end.
constexpr double PATIENCE = 120;

}  // namespace

Sandbox::Sandbox(bool developerMode)
    : _state(TempDir() / ("sandbox-" + base::SecureRandomHex(2))), _developerMode(developerMode) {
    std::filesystem::create_directories(_state);
    // Opened once and kept for the fixture's whole life, across restarts. `O_CLOEXEC` keeps the
    // descriptor out of the child, which is given the path instead.
    _clockFile = open((_state / "clock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    Start();
    // Goes through `Control`, so it can only come after `Start`.
    SetNewPlayersKnowTheTutorial(true);
}

void Sandbox::SetNewPlayersKnowTheTutorial(bool know) {
    Control("world", fmt::format(R"({{"patch": {{"new_players_know_the_tutorial": {}}}}})", know));
}

Sandbox::~Sandbox() {
    platform::Http::Shutdown();  // the server waits for kept connections to close
    // Does nothing if the test has already stopped or killed the process.
    Stop();
    close(_clockFile);
}

void Sandbox::Start() {
    // Written before the launch, so the server finds a full reading in the file from its first
    // look.
    SyncClock();
    std::vector<std::string> arguments = {(platform::Folders::Installation() / "bin/tidecrown-sandbox").string(),
                                          "--state",
                                          _state.string(),
                                          "--port",
                                          _port,
                                          "--clock-file",
                                          (_state / "clock").string()};
    if (_developerMode) {
        arguments.emplace_back("--developer");
    }
    _process = std::make_unique<platform::Process>(
        platform::Process::Options{.arguments = std::move(arguments), .captureOutput = true});
    // The whole line must match, the settings path included. Only after it are the settings read.
    if (_process->ReadLine(PATIENCE) != "ready " + SettingsFile().string()) {
        throw std::runtime_error("The sandbox did not start");
    }
    const auto settings = base::json::Decode<Value>(base::ReadFile(SettingsFile()));
    _port = base::Split(settings.At("servers").At("production").AsString(), ":").back();
    platform::Http::SetTrustedCertificate(_state / settings.At("trusted_certificate").AsString());
}

void Sandbox::Stop() {
    // The move empties `_process` at once, so `IsRunning` turns false before the wait begins and a
    // second call finds nothing to do.
    if (const auto process = std::move(_process)) {
        process->Signal(SIGTERM);
        EXPECT_EQ(process->Wait(PATIENCE), 0) << "The sandbox did not end well";
    }
}

void Sandbox::Kill() {
    if (const auto process = std::move(_process)) {
        process->Signal(SIGKILL);
        // A death by signal is reported as 128 plus the signal's number, here 137. Any other value
        // means that the process ended in some other way.
        EXPECT_EQ(process->Wait(PATIENCE), 128 + SIGKILL);
    }
}

std::string Sandbox::Url(std::string_view path) const {
    return fmt::format("https://127.0.0.1:{}{}", _port, path);
}

void Sandbox::SyncClock() const {
    const double now = base::Clock::UtcNow();
    // Writing at offset 0 replaces the same eight bytes each time, without truncating the file or
    // moving a file position. A failed ASSERT leaves only this function; the caller carries on.
    ASSERT_EQ(pwrite(_clockFile, &now, sizeof now, 0), static_cast<ssize_t>(sizeof now));
}

Value Sandbox::Control(std::string_view command, std::string_view body) {
    // Synced first, so that the server handles the command at the test's present time.
    SyncClock();
    const auto exchange = platform::Http::Send({.method = platform::HttpMethod::Post,
                                                .url = Url("/sandbox/") + std::string(command),
                                                .headers = {{"Content-Type", "application/json"}},
                                                .body = std::string(body)});
    platform::Http::WaitFor(*exchange);
    if (!exchange->IsSuccess()) {
        throw std::runtime_error(
            fmt::format("Sandbox control {}: {}{}", command, exchange->Body(), exchange->ErrorText()));
    }
    return base::json::Decode<Value>(exchange->Body());
}

void Sandbox::AdvanceClock(double seconds) {
    Control("clock", fmt::format(R"({{"advance":{}}})", seconds));
}

void Sandbox::Force(const Fault& fault) {
    Control("fault", Encode(fault));
}

void Sandbox::ClearFaults() {
    Control("clear_faults");
}

int Sandbox::HeldRequests() {
    return static_cast<int>(Control("held").AsInt64());
}

std::vector<LoggedRequest> Sandbox::Requests(std::string_view path) {
    auto requests = base::json::FromValue<std::vector<LoggedRequest>>(Control("log"));
    // The server returns its whole log and the filter runs here. The default empty path is a
    // suffix of any path, so it keeps all entries.
    std::erase_if(requests, [path](const LoggedRequest& request) { return !request.path.ends_with(path); });
    return requests;
}

void Sandbox::ClearRequests() {
    Control("log", R"({"clear":true})");
}

void Sandbox::Push(std::string_view subject, std::string_view body, std::string_view userId) {
    // `Encode` adds the quotes and escapes to the ids and the subject. `body` goes in as it is, so
    // it must already be JSON text: an object, a number or a quoted string.
    Control("push", fmt::format(R"({{"user_id":{},"subject":{},"body":{}}})", Encode(userId), Encode(subject), body));
}

void Sandbox::PushWithAnswer(std::string_view event, std::string_view userId) {
    Control("push", fmt::format(R"({{"user_id":{},"event":{},"with_answer":true}})", Encode(userId), event));
}

void Sandbox::AwaitEvents() {
    Control("flush");
    platform::XmppClient::SynchronizeAll();  // what each has sent
    platform::XmppClient::SynchronizeAll();  // what that brought the others
}

void Sandbox::SetChatRunning(bool running) {
    Control("chat", fmt::format(R"({{"running":{}}})", running));
}

std::unique_ptr<platform::XmppClient> Sandbox::ChatAs(std::string_view userId, std::string_view resource) {
    const Value player = StoredPlayer(userId);
    auto client = std::make_unique<platform::XmppClient>(
        platform::XmppLogin{.uri = Control("flush").AsString(),
                            .domain = "localhost",
                            .user = "sandbox_user-" + player.At("id").AsString(),
                            .password = player.At("account").At("chat_password").AsString(),
                            .resource = std::string(resource),
                            .announcePresence = true,
                            .trustedCertificate = _state / "server.crt"});
    // A failed login marks the test as failed but still returns the client, so callers never get
    // null.
    EXPECT_TRUE(client->Synchronize()) << "Cannot log in to the chat";
    return client;
}

std::string Sandbox::AddPlayer(std::string_view name) {
    return Control("add_player", fmt::format(R"({{"name":{}}})", Encode(name))).AsString();
}

Value Sandbox::Act(std::string_view userId, std::string_view path, std::string_view body) {
    return Control("act", fmt::format(R"({{"user_id":{},"path":{},"body":{}}})", Encode(userId), Encode(path), body));
}

Value Sandbox::EditPlayer(std::string_view patch, std::string_view userId) {
    return Control("player", fmt::format(R"({{"user_id":{},"patch":{}}})", Encode(userId), patch));
}

void Sandbox::Publish(std::string_view path, std::string_view content) const {
    // Goes straight to the state folder without a request, so it needs no running server.
    base::WriteFile(_state / "published" / path, content);
}

std::filesystem::path Sandbox::BuiltFile(std::string_view path) {
    return platform::Folders::Installation() / "sandbox" / path;
}

}  // namespace test
