#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test {

/// A chat server on loopback that speaks just enough XMPP, without TLS, to log a client in with a
/// password and bind it. It keeps what it was sent, and sends whatever a test asks.
class FakeXmppServer {
public:
    struct Options {
        /// Off, the server offers its mechanisms and no StartTLS, as a server or a man in the middle may.
        bool acceptLogin = true;
    };

    explicit FakeXmppServer(Options options);
    FakeXmppServer() : FakeXmppServer(Options{}) {}
    ~FakeXmppServer();

    [[nodiscard]] std::string Uri() const;
    /// All that the current or the last client has sent.
    [[nodiscard]] std::string Received();
    /// Waits until a client has bound a resource and is still there. False when none has, for a long while.
    bool AwaitBound();
    /// Waits until the client has closed its connection.
    void AwaitClosed();
    /// Raw XML for the bound client.
    void Send(const std::string& xml);

private:
    void Run();
    void Serve(int client);
    void Answer(int client, std::string_view input);

    const Options _options;
    int _listener = -1;
    int _port = 0;
    int _client = -1;
    int _streams = 0;
    bool _authenticated = false;
    bool _bound = false;
    bool _closed = false;
    size_t _handled = 0;
    std::string _received;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::thread _thread;
};

}  // namespace test
