/*
 * Serves one chat client at a time on a background thread, while the test thread inspects and
 * steers it. Run accepts a client and resets the state, Serve appends each chunk of bytes to the
 * log, and Answer replies to the elements completed so far. The mutex covers the log, the flags
 * and the client's socket, and the condition variable wakes the waiting test after each chunk and
 * when a client leaves. The listener is open before the constructor returns, so a client may
 * connect right away.
 */
#include "support/fake_xmpp_server.h"

#include <array>
#include <chrono>
#include <regex>
#include <stdexcept>

#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

// Bounds the waits, so a client that never arrives makes a test fail and not hang.
constexpr auto PATIENCE = std::chrono::seconds(30);

constexpr std::string_view STREAM_HEADER =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='fake' from='localhost' version='1.0'>";
constexpr std::string_view MECHANISMS =
    "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism>"
    "</mechanisms></stream:features>";
constexpr std::string_view BINDING =
    "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>";

// One send may take just part of the data, so this loops over what is left. MSG_NOSIGNAL turns a
// vanished client into an error result, where a SIGPIPE would end the test process; the rest is
// then dropped silently.
void Write(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data.remove_prefix(static_cast<size_t>(sent));
    }
}

// Replies must repeat the request's id for the client to match them. Gives an empty string when
// there is no id.
std::string IdOf(std::string_view element) {
    static const std::regex ID(R"(id=["']([^"']*)["'])");
    std::match_results<std::string_view::const_iterator> found;
    return std::regex_search(element.begin(), element.end(), found, ID) ? found[1].str() : "";
}

/// The end of the element that starts at `start`, or npos while it is incomplete.
size_t EndOf(std::string_view input, size_t start, std::string_view name) {
    const size_t open = input.find('>', start);
    if (open == std::string_view::npos) {
        return open;
    }
    // A self-closing tag is complete by itself. The stream's opening tag counts as complete too,
    // since its closing tag comes at the end of the session.
    if (input[open - 1] == '/' || name == "stream:stream") {
        return open + 1;
    }
    // The 3 stands for the characters of "</" and ">". In <iq id='1'><a/></iq> the closing tag
    // starts at 15, so the end is 15 + 2 + 3 = 20, one past the last character.
    const size_t close = input.find(fmt::format("</{}>", name), open);
    return close == std::string_view::npos ? close : close + name.size() + 3;
}

}  // namespace

FakeXmppServer::FakeXmppServer(Options options) : _options(options) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one and getsockname reads it back. Tests
    // running side by side thus do not clash.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_listener, 4) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("The fake chat server cannot listen");
    }
    _port = ntohs(address.sin_port);
    // Started last, as Run uses the listener at once.
    _thread = std::thread(&FakeXmppServer::Run, this);
}

FakeXmppServer::~FakeXmppServer() {
    // Shutting the sockets down wakes the thread from accept4 or recv, so that join can return.
    // The listener is closed after the join, when the thread no longer uses its descriptor.
    shutdown(_listener, SHUT_RDWR);
    {
        const std::scoped_lock lock(_mutex);
        if (_client >= 0) {
            shutdown(_client, SHUT_RDWR);
        }
    }
    _thread.join();
    close(_listener);
}

std::string FakeXmppServer::Uri() const {
    return fmt::format("127.0.0.1:{}", _port);
}

std::string FakeXmppServer::Received() {
    const std::scoped_lock lock(_mutex);
    return _received;
}

bool FakeXmppServer::AwaitBound() {
    std::unique_lock lock(_mutex);
    // A client that has gone may leave its marks until the next one is accepted.
    _changed.wait_for(lock, PATIENCE, [this] { return _bound && !_closed; });
    return _bound && !_closed;
}

// Also returns when the wait runs out, without saying so. Before the first client has come and
// gone, there is nothing to end the wait early.
void FakeXmppServer::AwaitClosed() {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, PATIENCE, [this] { return _closed; });
}

// Does nothing without a client. Holding the lock keeps Run from closing the socket midway and
// keeps this text from mixing with a reply from Answer.
void FakeXmppServer::Send(const std::string& xml) {
    const std::scoped_lock lock(_mutex);
    if (_client >= 0) {
        Write(_client, xml);
    }
}

void FakeXmppServer::Run() {
    for (int client = -1; (client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        {
            const std::scoped_lock lock(_mutex);
            _client = client;
            // The log of the last client lives until here, so a test can still read it after the
            // connection has closed.
            _received.clear();
            _handled = 0;
            _streams = 0;
            _authenticated = _bound = _closed = false;
        }
        Serve(client);
        const std::scoped_lock lock(_mutex);
        _client = -1;
        _closed = true;
        close(client);
        _changed.notify_all();
    }
}

void FakeXmppServer::Serve(int client) {
    std::array<char, 65536> buffer{};
    // Waits for bytes without the lock, so the test can call Received or Send meanwhile. Ends when
    // the client closes or the connection fails.
    for (ssize_t count = 0; (count = recv(client, buffer.data(), buffer.size(), 0)) > 0;) {
        const std::scoped_lock lock(_mutex);
        _received.append(buffer.data(), static_cast<size_t>(count));
        Answer(client, _received);
        _changed.notify_all();
    }
}

// Reads the whole log again but starts at _handled, which moves past complete elements only. An
// element split over two chunks is left alone until the rest arrives.
void FakeXmppServer::Answer(int client, std::string_view input) {
    for (;;) {
        const size_t start = input.find('<', _handled);
        if (start == std::string_view::npos) {
            return;
        }
        std::string_view rest = input.substr(start);
        // Compares the whole tag name, by checking that a space, slash or bracket follows it. It
        // is used once the element is complete, so that next character exists.
        const auto is = [&](std::string_view name) {
            return rest.starts_with("<" + std::string(name)) &&
                   std::string_view(" />").find(rest[name.size() + 1]) != std::string_view::npos;
        };
        // Skips the XML declaration. A lone "<" at the end of the input also comes here, and waits
        // because no ">" follows.
        if (rest.size() < 2 || rest.starts_with("<?")) {
            const size_t end = input.find('>', start);
            if (end == std::string_view::npos) {
                return;
            }
            _handled = end + 1;
            continue;
        }
        if (rest.starts_with("</stream:stream>")) {
            Write(client, "</stream:stream>");
            _handled = start + 16;
            continue;
        }
        std::string_view name = rest.substr(1, rest.find_first_of(" />") - 1);
        const size_t end = EndOf(input, start, name);
        if (end == std::string_view::npos) {
            return;
        }
        const std::string_view element = input.substr(start, end - start);
        _handled = end;
        if (is("stream:stream")) {
            Write(client, STREAM_HEADER);
            // A client opens a new stream after logging in, so the first stream is offered the
            // login and the next one the binding.
            Write(client, _authenticated ? BINDING : MECHANISMS);
        } else if (is("auth")) {
            // The credentials are not looked at; the option alone decides.
            _authenticated = _options.acceptLogin;
            Write(client, _authenticated
                              ? "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>"
                              : "<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><not-authorized/></failure>");
        } else if (is("iq") && element.find("xmpp-bind") != std::string_view::npos) {
            Write(client, fmt::format("<iq type='result' id='{}'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'>"
                                      "<jid>fake@localhost/fake</jid></bind></iq>",
                                      IdOf(element)));
            _bound = true;
        } else if (is("iq")) {
            Write(client, fmt::format("<iq type='result' id='{}'/>", IdOf(element)));
        }
    }
}

}  // namespace test
