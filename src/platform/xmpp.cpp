/*
 * Runs each chat connection on a thread of its own, which alone drives the XMPP library. Callers
 * put stanzas in a queue and wake the thread through an event descriptor; the thread sends them,
 * turns what arrives into events and keeps those until TakeEvents collects them. Until login the
 * thread polls the library in short steps, afterwards it sleeps on the socket and the descriptor
 * together. Pings serve both to notice a silent server and to let Synchronize wait until earlier
 * traffic has been handled. The first failure ends a link for good, with one closing event.
 */
#include "platform/xmpp.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <thread>

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <strophe.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "base/numbers.h"
#include "base/text.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Kind = XmppEvent::Kind;

constexpr auto LOGIN_PATIENCE = std::chrono::seconds(20);
// The library gathers a stanza whole before anyone sees it, at a cost that grows faster than its length. Chat
// lines and events are far shorter, so a longer stanza is cut off by closing the stream, half read.
constexpr size_t STANZA_LIMIT = size_t{64} << 10;
// What the library and TLS may have read of the stream beyond the stanza that it is parsing.
constexpr size_t READ_AHEAD = size_t{20} << 10;
// Limits how long destroying a client waits for the server to close the stream.
constexpr auto CLOSE_PATIENCE = std::chrono::milliseconds(200);

/// Text for an attribute or an element. XML cannot carry most control characters at all.
std::string Escaped(std::string_view text) {
    std::u32string escaped;
    for (const char32_t character : base::DecodeUtf8(text)) {
        // For example, < becomes &#60;. A carriage return needs this too, because XML parsers turn
        // a bare one into a newline. Double quotes may stay, since the attributes built here stand
        // in single quotes.
        if (character == '<' || character == '>' || character == '&' || character == '\'' || character == '\r') {
            escaped += base::DecodeUtf8(fmt::format("&#{};", static_cast<int>(character)));
        } else if ((character >= ' ' || character == '\n' || character == '\t') && (character | 1) != 0xFFFF) {
            // Setting the lowest bit tests U+FFFE and U+FFFF at once; XML forbids both.
            escaped += character;
        }
    }
    return base::EncodeUtf8(escaped);
}

// The library gives null for an absent attribute, and a std::string must not be built from null.
std::string OrEmpty(const char* text) {
    return text ? text : "";
}

std::pair<std::string, unsigned short> HostAndPort(const std::string& uri) {
    const std::string authority = base::Split(base::Split(uri, "://").back(), "/").front();
    const std::vector<std::string> pieces = base::Split(authority, ":");
    return {pieces[0], pieces.size() == 2 ? base::ParseInt(pieces[1]).value_or(0) : 0};
}

}  // namespace

class XmppClient::Link {
public:
    explicit Link(XmppLogin login) : _login(std::move(login)) {
        static std::once_flag once;
        std::call_once(once, xmpp_initialize);
        // Started in the constructor's body, when the members that the thread uses are already
        // initialised.
        _thread = std::thread(&Link::Run, this);
        const std::scoped_lock lock(allMutex);
        all.push_back(this);
    }

    ~Link() {
        {
            // Leaves the list first: SynchronizeAll holds this mutex while it uses the links, so
            // the lock also waits for it to finish.
            const std::scoped_lock lock(allMutex);
            std::erase(all, this);
        }
        // The flag goes before the wake-up, so that the woken thread sees it. The descriptor is
        // closed only after the join, because the thread polls it until then.
        _closing = true;
        eventfd_write(_wakeUp, 1);
        _thread.join();
        close(_wakeUp);
    }

    std::vector<XmppEvent> TakeEvents() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_events, {});
    }

    void Send(std::string stanza) {
        const std::scoped_lock lock(_mutex);
        // Once the link has ended nobody empties the queue, so the stanza is dropped.
        if (!_ended) {
            _outgoing.push_back(std::move(stanza));
            eventfd_write(_wakeUp, 1);
        }
    }

    // The ping queues behind what this caller sent before, and a server handles a stream in order.
    // When its answer arrives, earlier stanzas from the server have already become events. Answers
    // are only counted: the third ping waits until _pongs reaches 3.
    bool Synchronize(std::chrono::milliseconds patience) {
        const int ping = Ping();
        std::unique_lock lock(_mutex);
        // The end of the link also stops the wait, so it is checked again to return false.
        return _changed.wait_for(lock, patience, [&] { return _ended || _pongs >= ping; }) && !_ended;
    }

    static inline std::mutex allMutex;
    static inline std::vector<Link*> all;

private:
    int Ping() {
        const int number = ++_pings;
        Send("<iq type='get' id='ping'><ping xmlns='urn:xmpp:ping'/></iq>");
        return number;
    }

    void Run() {
        // Writing to a connection that the other side has closed raises SIGPIPE, which would kill
        // the process by default. With the signal blocked in this thread the write merely fails.
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        // Must be set before Connect, as the socket and log callbacks find their link through it.
        current = this;

        _context = TakeContext();
        _connection = xmpp_conn_new(_context);
        Connect();
        while (!_ended && !_closing) {
            _bound ? Exchange() : AwaitLogin();
        }
        Close();
        // The connection goes before its context, which may be freed as soon as it is returned.
        xmpp_conn_release(_connection);
        ReturnContext(_context);
    }

    // The library's XML parser allocates and frees through whichever context made a parser last, in any thread.
    // A context freed while another link parses would be used after its end, so contexts wait for reuse until no
    // link runs.
    static xmpp_ctx_t* TakeContext() {
        static const xmpp_log_t log = {&Link::OnLog, nullptr};
        const std::scoped_lock lock(contextMutex);
        ++runningLinks;
        if (freeContexts.empty()) {
            return xmpp_ctx_new(nullptr, &log);
        }
        xmpp_ctx_t* context = freeContexts.back();
        freeContexts.pop_back();
        return context;
    }

    static void ReturnContext(xmpp_ctx_t* context) {
        const std::scoped_lock lock(contextMutex);
        freeContexts.push_back(context);
        // With two links running, the first to finish only parks its context as the count drops to
        // 1; the second brings it to 0 and both contexts are freed.
        if (--runningLinks == 0) {
            for (xmpp_ctx_t* idle : std::exchange(freeContexts, {})) {
                xmpp_ctx_free(idle);
            }
        }
    }

    void Connect() {
        // The flags, address and callbacks have to be in place before the connection starts.
        xmpp_conn_set_flags(_connection,
                            XMPP_CONN_FLAG_DISABLE_SM | (_login.requireTls ? XMPP_CONN_FLAG_MANDATORY_TLS : 0));
        xmpp_conn_set_jid(_connection, (_login.user + "@" + _login.domain + "/" + _login.resource).c_str());
        xmpp_conn_set_pass(_connection, _login.password.c_str());
        xmpp_conn_set_sockopt_callback(_connection, &Link::OnSocket);
        if (!_login.trustedCertificate.empty()) {
            xmpp_conn_set_cafile(_connection, _login.trustedCertificate.c_str());
        }
        const auto [host, port] = HostAndPort(_login.uri);
        if (xmpp_connect_client(_connection, host.c_str(), port, &Link::OnConnection, this) != XMPP_EOK) {
            End({Kind::Closed, "Cannot connect to " + host});
        }
    }

    void AwaitLogin() {
        // This wait does not watch _wakeUp, so it is kept to 5 ms for the loop in Run to notice
        // _closing soon.
        xmpp_run_once(_context, 5);
        // _bound may have changed during the call above. Before login _lastPing still holds the
        // time when the link was made, so this measures the whole login.
        if (!_bound && SteadyClock::now() - _lastPing > LOGIN_PATIENCE) {
            End({Kind::Closed, "The server does not answer"});
        }
    }

    void Exchange() {
        // The library reads a few kilobytes a turn, and a TLS record can hold more than the socket shows.
        constexpr int TURNS = 8;
        constexpr int IDLE_MS = 250;

        Flush();
        for (int turn = 0; turn < TURNS && !_ended; ++turn) {
            // Does not wait here; the waiting is left to poll, which a queued stanza can
            // interrupt.
            xmpp_run_once(_context, 0);
            RefuseLongStanza();
        }
        // A stanza queued since Flush has left the descriptor's counter above zero, so poll
        // returns at once and the next round sends it.
        std::array<pollfd, 2> sources = {pollfd{_socket, POLLIN}, pollfd{_wakeUp, POLLIN}};
        if (!_ended && poll(sources.data(), sources.size(), IDLE_MS) > 0 && sources[1].revents != 0) {
            eventfd_t ignored = 0;
            // Resets the counter; otherwise every later poll would return immediately and the
            // thread would spin.
            eventfd_read(_wakeUp, &ignored);
        }
        KeepAlive();
    }

    /// What the library has taken from the socket so far.
    [[nodiscard]] size_t ReadBytes() const {
        // Received bytes less those still queued in the socket: 70000 received with 1000 waiting
        // gives 69000. A failed query gives 0, which never exceeds the limit.
        tcp_info info{};
        socklen_t size = sizeof info;
        int queued = 0;
        if (getsockopt(_socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 || ioctl(_socket, SIOCINQ, &queued) != 0) {
            return 0;
        }
        return static_cast<size_t>(info.tcpi_bytes_received) - static_cast<size_t>(queued);
    }

    void RefuseLongStanza() {
        // If the last stanza ended at byte 10000, the link closes once more than 10000 + 65536 +
        // 20480 = 96016 bytes are read.
        if (const size_t read = ReadBytes(); read > _readAtLastStanza + STANZA_LIMIT + READ_AHEAD) {
            End({Kind::Closed, fmt::format("A stanza from the server is longer than {} bytes", STANZA_LIMIT)});
        }
    }

    void KeepAlive() {
        if (SteadyClock::now() - _lastPing < std::chrono::seconds(_login.keepAliveSeconds)) {
            return;
        }
        // One interval is left for each answer. With 60 seconds, a ping sent at 60 must be
        // answered by 120, or the link ends.
        if (_pongs < _keepAlivePing) {
            return End({Kind::Closed, "The server does not answer"});
        }
        _lastPing = SteadyClock::now();
        _keepAlivePing = Ping();
    }

    void Flush() {
        // The library is not called from the callers' threads; their stanzas reach it here, in the
        // order they were queued.
        const std::scoped_lock lock(_mutex);
        for (const std::string& stanza : std::exchange(_outgoing, {})) {
            xmpp_send_raw(_connection, stanza.data(), stanza.size());
        }
    }

    void Close() {
        if (_bound && !_ended) {
            // Reached only when the client is being destroyed on a working link: what is still
            // queued goes out before the stream is closed.
            Flush();
            xmpp_disconnect(_connection);
            for (const auto start = SteadyClock::now(); !_ended && SteadyClock::now() - start < CLOSE_PATIENCE;) {
                xmpp_run_once(_context, 5);
            }
        }
    }

    void Emit(XmppEvent event) {
        const std::scoped_lock lock(_mutex);
        _events.push_back(std::move(event));
    }

    void End(XmppEvent event) {
        const std::scoped_lock lock(_mutex);
        // Only the first reason is kept. Closing after an error may report a second one, which is
        // ignored.
        if (!_ended.exchange(true)) {
            _events.push_back(std::move(event));
            _changed.notify_all();
        }
    }

    /// Takes over a text that the library allocated.
    std::string Own(char* text) const {
        // Copied before the library's own free is called; a message without a body becomes an
        // empty text.
        std::string copy = OrEmpty(text);
        xmpp_free(_context, text);
        return copy;
    }

    std::string ErrorOf(xmpp_stanza_t* stanza) const {
        xmpp_stanza_t* error = xmpp_stanza_get_child_by_name(stanza, "error");
        char* text = nullptr;
        size_t length = 0;
        return error && xmpp_stanza_to_text(error, &text, &length) == XMPP_EOK ? Own(text) : "";
    }

    void Receive(xmpp_stanza_t* stanza) {
        // Noted for every stanza, even one ignored below, because the length limit counts from
        // here.
        _readAtLastStanza = ReadBytes();
        const std::string name = OrEmpty(xmpp_stanza_get_name(stanza));
        const std::string type = OrEmpty(xmpp_stanza_get_type(stanza));
        const std::string from = OrEmpty(xmpp_stanza_get_from(stanza));
        if (name == "message") {
            // XMPP treats a message without a type as normal.
            Emit({Kind::Message, Own(xmpp_message_get_body(stanza)), from, type.empty() ? "normal" : type,
                  ErrorOf(stanza)});
        } else if (name == "presence" && type == "error") {
            Emit({Kind::PresenceError, "", from, type, ErrorOf(stanza)});
        } else if (name == "iq" && (type == "get" || type == "set")) {
            Answer(stanza, from);
        } else if (name == "iq" && OrEmpty(xmpp_stanza_get_id(stanza)) == "ping" && !base::Contains(from, "/")) {
            // Requests were taken above, so this is a result or an error, and either shows that
            // the server is there. A sender with a slash is some client's full address, not the
            // server. The lock keeps Synchronize from missing the change between its check and its
            // wait.
            const std::scoped_lock lock(_mutex);
            ++_pongs;
            _changed.notify_all();
        }
    }

    /// Every request gets an answer, or its sender waits for one: a ping is answered, and whatever else is asked
    /// is a service that this client does not offer.
    void Answer(xmpp_stanza_t* request, const std::string& from) {
        const std::string to = from.empty() ? "" : fmt::format(" to='{}'", Escaped(from));
        // The parser has already decoded these values, so they must be escaped again before they
        // go into raw XML.
        const std::string id = Escaped(OrEmpty(xmpp_stanza_get_id(request)));
        const bool isPing = OrEmpty(xmpp_stanza_get_type(request)) == "get" &&
                            xmpp_stanza_get_child_by_name_and_ns(request, "ping", "urn:xmpp:ping") != nullptr;
        const std::string answer = isPing ? fmt::format("<iq type='result' id='{}'{}/>", id, to)
                                          : fmt::format(
                                                "<iq type='error' id='{}'{}><error type='cancel'><service-unavailable "
                                                "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>",
                                                id, to);
        xmpp_send_raw(_connection, answer.data(), answer.size());
    }

    static void OnConnection(xmpp_conn_t* connection, xmpp_conn_event_t event, int, xmpp_stream_error_t* error,
                             void* link) {
        auto& self = *static_cast<Link*>(link);
        if (event == XMPP_CONN_CONNECT) {
            const auto receive = [](xmpp_conn_t*, xmpp_stanza_t* stanza, void* receiver) {
                static_cast<Link*>(receiver)->Receive(stanza);
                // Keeps the handler; zero would remove it after the first stanza.
                return 1;
            };
            xmpp_handler_add(connection, receive, nullptr, nullptr, nullptr, link);
            if (self._login.announcePresence) {
                xmpp_send_raw_string(connection, "<presence/>");
            }
            // Moves the loop in Run from AwaitLogin to Exchange. The byte count taken next keeps
            // login traffic out of the first stanza's length.
            self._bound = true;
            self._readAtLastStanza = self.ReadBytes();
            self.Emit({Kind::Authenticated});
            self.Emit({Kind::Bound});
        } else if (error) {
            self.End({Kind::StreamError, OrEmpty(error->text)});
        } else {
            // The library tells a refused password from other failures only in its log.
            self.End(
                {base::Contains(self._lastError, "authenticate") ? Kind::AuthError : Kind::Closed, self._lastError});
        }
    }

    static int OnSocket(xmpp_conn_t*, void* socket) {
        const int yes = 1;
        current->_socket = *static_cast<int*>(socket);
        // Sends short stanzas at once instead of holding them back to fill a packet.
        setsockopt(current->_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        return 0;
    }

    static void OnLog(void*, xmpp_log_level_t level, const char*, const char* message) {
        // Threads that run no link have no current one. The latest error is kept for OnConnection
        // to report.
        if (level == XMPP_LEVEL_ERROR && current) {
            current->_lastError = message;
        }
    }

    static inline thread_local Link* current = nullptr;  // for the callbacks that take no link
    static inline std::mutex contextMutex;
    static inline std::vector<xmpp_ctx_t*> freeContexts;
    static inline int runningLinks = 0;

    const XmppLogin _login;
    // Wake-ups add up in one counter, and reading it when it is zero returns instead of blocking.
    const int _wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    // The thread's own.
    xmpp_ctx_t* _context = nullptr;
    xmpp_conn_t* _connection = nullptr;
    int _socket = -1;
    bool _bound = false;
    size_t _readAtLastStanza = 0;
    std::string _lastError = "The connection was closed";
    SteadyClock::time_point _lastPing = SteadyClock::now();
    // Zero means that no keep-alive ping was sent yet, so the first check passes.
    int _keepAlivePing = 0;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _outgoing;
    std::vector<XmppEvent> _events;
    std::atomic<int> _pings = 0;
    std::atomic<int> _pongs = 0;
    std::atomic<bool> _ended = false;
    std::atomic<bool> _closing = false;
    std::thread _thread;
};

// Does not wait for the login; success or failure arrives later through TakeEvents.
XmppClient::XmppClient(XmppLogin login) : _link(std::make_unique<Link>(std::move(login))) {}

// Defined here because the unique_ptr needs the complete Link to destroy it.
XmppClient::~XmppClient() = default;

std::vector<XmppEvent> XmppClient::TakeEvents() {
    return _link->TakeEvents();
}

void XmppClient::SendMessage(std::string_view to, std::string_view type, std::string_view body) {
    _link->Send(
        fmt::format("<message to='{}' type='{}'><body>{}</body></message>", Escaped(to), Escaped(type), Escaped(body)));
}

// The nickname follows the room after a slash, as in room/nick. Without history, zero limits ask
// the room to send no earlier messages.
void XmppClient::EnterRoom(const std::string& room, const std::string& nickname, bool withHistory) {
    _link->Send(fmt::format("<presence to='{}'><x xmlns='http://jabber.org/protocol/muc'>{}</x></presence>",
                            Escaped(room + "/" + nickname),
                            withHistory ? "" : "<history maxchars='0' maxstanzas='0'/>"));
}

void XmppClient::ExitRoom(const std::string& room, const std::string& nickname) {
    _link->Send(fmt::format("<presence to='{}' type='unavailable'/>", Escaped(room + "/" + nickname)));
}

bool XmppClient::Synchronize(std::chrono::milliseconds patience) {
    return _link->Synchronize(patience);
}

void XmppClient::SynchronizeAll(std::chrono::milliseconds patience) {
    // Held throughout, so no link can be destroyed during the wait. The patience applies to each
    // link in turn: three silent links at 100 ms can take 300 ms.
    const std::scoped_lock lock(Link::allMutex);
    for (Link* link : Link::all) {
        link->Synchronize(patience);
    }
}

}  // namespace platform
