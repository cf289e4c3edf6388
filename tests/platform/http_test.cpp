/*
 * Runs the Http client against a TLS server in the same process, with a second, plain server as
 * the target of a redirect that would leave TLS. The fixture makes a certificate, has the client
 * trust it and starts both servers; tests then use Fetch, or Http::Send with a later WaitFor where
 * requests must overlap. The echo route returns the client's port and whether the TLS session was
 * resumed, which lets a test tell which connection served it. Other routes block, drip or never
 * end, and those that wait on the shared future are let go in TearDown.
 */
#include "platform/http.h"

#include <fstream>
#include <future>
#include <latch>
#include <set>
#include <sstream>

#include <httplib.h>

#include "platform/certificate.h"
#include "support/test_support.h"

namespace platform {
namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

// Each test gets its own fixture object, and so new servers, ports and certificate. The handlers
// capture this and run on server threads, so both threads must be joined before the members are
// destroyed.
class HttpClient : public testing::Test {
protected:
    void SetUp() override {
        // Writing to a socket that the other end has closed raises SIGPIPE, which by default ends
        // the process, and here client and servers share one.
        std::signal(SIGPIPE, SIG_IGN);
        const auto certificate = test::TempDir() / "server.crt";
        const auto key = test::TempDir() / "server.key";
        // The certificate names the IP address alone, which is why a request to localhost on the
        // same port is refused.
        WriteSelfSignedCertificate(certificate, key, {"IP:127.0.0.1"});
        Http::SetTrustedCertificate(certificate);

        _server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        // A worker thread stays with its connection while that is kept alive, so the pool must
        // exceed the sixty requests that block together in /crowd. The server deletes the pool.
        _server->new_task_queue = [] { return new httplib::ThreadPool(64); };
        _server->set_socket_options([this](int socket) { _listener = socket; });
        AddRoutes();
        _port = _server->bind_to_any_port("127.0.0.1");
        // A second listen on the same socket raises its backlog, so a burst of connections is not
        // held up in a short queue. It has to follow the bind, which creates the socket and fills
        // _listener.
        listen(_listener, 128);
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // No test body starts until the server has answered once. This request also leaves behind
        // the kept connection and the session that later requests reuse.
        ASSERT_TRUE(Fetch({.url = Url("/echo")})->IsSuccess());
    }

    void TearDown() override {
        // Handlers of /silent and /half may still be waiting on this promise; unless it is
        // fulfilled first, stopping the server and joining its thread would wait for them forever.
        _release.set_value();
        Http::Shutdown();
        Http::SetTrustedCertificate({});
        _server->stop();
        _thread.join();
        _plain.stop();
        _plainThread.join();
    }

    std::string Url(std::string_view path) const { return fmt::format("https://127.0.0.1:{}{}", _port, path); }

    // Blocks until the exchange has ended, however it ended; callers check the state themselves.
    static base::Ref<HttpExchange> Fetch(HttpRequest request) {
        auto exchange = Http::Send(std::move(request));
        Http::WaitFor(*exchange);
        return exchange;
    }

private:
    void AddRoutes() {
        const auto echo = [](const Request& request, Response& response) {
            response.set_header("X-Port", std::to_string(request.remote_port));
            response.set_header("X-Resumed", SSL_session_reused(request.ssl) == 1 ? "yes" : "no");
            // A POST with Authorization "-" and body "b" comes back as "POST-b"; a missing header
            // adds nothing.
            response.set_content(request.method + request.get_header_value("Authorization") + request.body,
                                 "text/plain");
        };
        // The pattern is a regular expression, so one handler serves both paths. It is matched
        // after percent-decoding, hence the plain space.
        _server->Get("/echo|/bucket/a b.json", echo).Post("/echo", echo);
        // Nobody is answered until sixty requests have arrived. A latch cannot be reset, so the
        // route serves one crowd per fixture.
        _server->Get("/crowd", [this](const Request&, Response&) { _crowd.arrive_and_wait(); });
        _server->Get("/silent", [this](const Request&, Response&) { _released.wait(); });
        _server->Get("/escape",
                     [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
        // The plain port is read when a request comes, so it may be assigned further down.
        _server->Get("/downgrade", [this](const Request&, Response& response) {
            response.set_redirect(fmt::format("http://127.0.0.1:{}/plain", _plainPort));
        });
        _plain.Get("/plain", [](const Request&, Response& response) { response.set_content("clear", "text/plain"); });
        _plainPort = _plain.bind_to_any_port("127.0.0.1");
        _plainThread = std::thread([this] { _plain.listen_after_bind(); });
        _server->Get("/endless", [](const Request&, Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                return sink.write(std::string(4096, 'x').data(), 4096);
            });
        });
        // Sends one of 1000 declared bytes about every 50 ms, roughly 20 a second. Once the future
        // is released the wait no longer times out, the provider returns false and the response is
        // abandoned.
        _server->Get("/drip", [this](const Request&, Response& response) {
            response.set_content_provider(1000, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                return _released.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout &&
                       sink.write("x", 1);
            });
        });
        // Declares eight bytes, sends four and then blocks, which holds the client's progress at
        // 4/8 = 0.5.
        _server->Get("/half", [this](const Request&, Response& response) {
            response.set_content_provider(8, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                _released.wait();
                return false;
            });
        });
    }

    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    httplib::Server _plain;
    std::thread _plainThread;
    int _plainPort = 0;
    int _listener = -1;

protected:
    int _port = 0;

private:
    std::latch _crowd{60};
    std::promise<void> _release;
    // Shared, so that many handlers can wait at once. It must be declared after _release, because
    // members are initialised in declaration order.
    std::shared_future<void> _released = _release.get_future().share();
};

TEST_F(HttpClient, PostsOverOneKeptConnectionAndReportsAnyStatus) {
    // The explicit length keeps the zero byte and what follows it.
    const std::string body("a\0b", 3);
    const auto first =
        Fetch({.method = HttpMethod::Post, .url = Url("/echo"), .headers = {{"Authorization", "-"}}, .body = body});
    EXPECT_EQ(first->Body(), "POST-" + body);
    // An equal client port means the same connection. The two spellings also check that header
    // names ignore case.
    EXPECT_EQ(Fetch({.url = Url("/echo")})->Header("x-port"), first->Header("X-Port"));

    // A 404 is still a finished exchange: the state says that an answer came, IsSuccess whether
    // its status was good.
    const auto missing = Fetch({.url = Url("/nowhere")});
    EXPECT_EQ(missing->State(), HttpState::Finished);
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_FALSE(missing->IsSuccess());
}

TEST_F(HttpClient, ABurstOnConnectionsOfItsOwnLeavesTheKeptOneAndResumesItsSession) {
    const std::string kept = Fetch({.url = Url("/echo")})->Header("X-Port");
    std::vector<base::Ref<HttpExchange>> burst(3);
    std::ranges::generate(burst, [&] { return Http::Send({.url = Url("/echo"), .newConnection = true}); });
    // Sent while the burst is under way but without newConnection, so it must still travel over
    // the kept connection.
    const auto next = Http::Send({.url = Url("/echo")});
    for (const auto& exchange : burst) {
        Http::WaitFor(*exchange);
        EXPECT_NE(exchange->Header("X-Port"), kept);
    }
    Http::WaitFor(*next);
    EXPECT_EQ(next->Header("X-Port"), kept);

    // A connection that starts while another is between its resumed handshake and the tickets that follow it may
    // have to shake hands in full; one that starts once the session has settled never does.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Fetch({.url = Url("/echo"), .newConnection = true})->Header("X-Resumed"), "yes")
            << "a new connection repeats the whole handshake";
    }
}

TEST_F(HttpClient, SixtyRequestsAreInFlightAtOnce) {
    std::vector<base::Ref<HttpExchange>> exchanges(60);
    // Everything is sent before the first wait. If the client held even one request back, the
    // latch would stay shut and the others would get no answer.
    std::ranges::generate(exchanges, [&] { return Http::Send({.url = Url("/crowd")}); });
    for (const auto& exchange : exchanges) {
        Http::WaitFor(*exchange);
        EXPECT_TRUE(exchange->IsSuccess()) << exchange->ErrorText();
    }
}

/// This process's connections to `port` that are open at its end, whether or not the server has closed its own.
int OpenConnectionsTo(int port) {
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    std::getline(table, line);
    int open = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // Addresses are written as hexadecimal address:port, so a remote ending in :1F90 is port
        // 8080. Matching the remote column leaves out the server's own ends, whose remote port is
        // the client's.
        const bool toPort = std::stoi(remote.substr(remote.find(':') + 1), nullptr, 16) == port;
        open += toPort && (state == "01" || state == "08");  // established, or closed by the other end
    }
    return open;
}

TEST_F(HttpClient, ClosesItsConnectionsOnceIdleAndTheNextResumesItsSession) {
    // The long limit keeps the four connections open until they are counted; the one from SetUp
    // may make a fifth.
    Http::KeepIdleConnections(600);
    std::vector<base::Ref<HttpExchange>> burst(4);
    std::ranges::generate(burst, [&] { return Http::Send({.url = Url("/echo"), .newConnection = true}); });
    std::set<std::string> ports;
    for (const auto& exchange : burst) {
        Http::WaitFor(*exchange);
        ports.insert(exchange->Header("X-Port"));
    }
    EXPECT_GE(OpenConnectionsTo(_port), 4);

    // The shorter limit must also reach connections that are already idle.
    Http::KeepIdleConnections(0.1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (OpenConnectionsTo(_port) > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(OpenConnectionsTo(_port), 0) << "idle connections are kept";
    const auto next = Fetch({.url = Url("/echo")});
    EXPECT_FALSE(ports.contains(next->Header("X-Port")));
    EXPECT_EQ(next->Header("X-Resumed"), "yes") << "the session went with the connections";
}

TEST_F(HttpClient, EveryFailureEndsInANamedStateWithAReason) {
    // An empty reason matches any text. The /half case must fail on the declared length of 8
    // against a limit of 6, as only four bytes arrive. The first /drip case, at about 20 bytes a
    // second, falls below its floor of 100.
    const std::tuple<HttpRequest, HttpState, const char*> cases[] = {
        {{.url = "file:///etc/passwd"}, HttpState::Error, "Not an http"},
        {{.url = Url("/escape"), .followRedirects = true}, HttpState::Error, "file"},
        {{.url = Url("/downgrade"), .followRedirects = true}, HttpState::Error, "http"},  // TLS is never left
        {{.url = Url("/echo"), .headers = {{"A", "b\r\nC: d"}}}, HttpState::Error, "control character"},
        {{.url = "https://127.0.0.1:1/"}, HttpState::Error, "connect"},
        {{.url = Url("/endless"), .maxResponseSize = 100'000}, HttpState::Error, "longer than"},
        {{.url = Url("/half"), .maxResponseSize = 6}, HttpState::Error, "longer than"},
        {{.url = Url("/silent"), .timeout = 0.2}, HttpState::TimedOut, ""},
        {{.url = Url("/silent"), .timeout = 0, .stallTimeout = 0.2}, HttpState::TimedOut, ""},
        {{.url = Url("/drip"), .timeout = 0, .stallTimeout = 0.3, .minimumRate = 100}, HttpState::TimedOut, "Slower"},
        // Above the floor, but far slower than its declared length deserves.
        {{.url = Url("/drip"), .timeout = 0, .stallTimeout = 0.3, .minimumRate = 5, .fairRate = 2000},
         HttpState::TimedOut,
         "1000 bytes"},
    };
    for (const auto& [request, state, reason] : cases) {
        const auto exchange = Fetch(request);
        // A busy machine may run out of time before it has connected.
        const HttpState ended =
            exchange->State() == HttpState::ConnectionTimedOut ? HttpState::TimedOut : exchange->State();
        EXPECT_EQ(ended, state) << request.url;
        EXPECT_THAT(exchange->ErrorText(), HasSubstr(reason));
        // Even where bytes had arrived, as from /endless, a failed exchange shows no body, so a
        // part cannot be taken for the whole.
        EXPECT_EQ(exchange->Body(), "");
    }
}

TEST_F(HttpClient, RefusesAnUntrustedCertificateAndAWrongName) {
    std::string byName = Url("/echo");
    EXPECT_EQ(Fetch({.url = byName.replace(8, 9, "localhost")})->State(), HttpState::Error);

    // The name matches the server's but the key differs, so trust alone is tested. The connection
    // left open by SetUp must not be reused under the new certificate.
    WriteSelfSignedCertificate(test::TempDir() / "other.crt", test::TempDir() / "other.key", {"IP:127.0.0.1"});
    Http::SetTrustedCertificate(test::TempDir() / "other.crt");
    EXPECT_THAT(Fetch({.url = Url("/echo")})->ErrorText(), HasSubstr("certificate"));
}

TEST_F(HttpClient, ShowsProgressAndCanBeAborted) {
    const auto exchange = Http::Send({.url = Url("/half")});
    // IsDone ends the loop if the exchange fails before its first byte.
    while (exchange->ReceivedBytes() == 0 && !exchange->IsDone()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(exchange->Progress(), 0.5F);
    exchange->Abort();
    Http::WaitFor(*exchange);
    EXPECT_EQ(exchange->State(), HttpState::Aborted);
}

TEST_F(HttpClient, SignsAStorageReadWithoutSendingTheSecret) {
    // The space in the object's name has to be encoded on the way out to reach the /bucket route.
    // That route echoes the Authorization header, which makes the signature readable in the body.
    const auto exchange = ReadStoredObject(Url("/"), "bucket", "a b.json", {"north-1", "KEY", "hidden"});
    Http::WaitFor(*exchange);
    EXPECT_THAT(exchange->Body(), testing::ContainsRegex("Credential=KEY/[0-9]+/north-1/s3/.*Signature=[0-9a-f]{64}"));
    EXPECT_THAT(exchange->Body(), testing::Not(HasSubstr("hidden")));
}

}  // namespace
}  // namespace platform
