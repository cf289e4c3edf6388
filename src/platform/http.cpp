#include "platform/http.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/core.h>

#include "base/encoding.h"
#include "base/text.h"
#include "base/wake.h"

namespace platform {

/// Shared between the caller and the client's thread. The results are written before `state`
/// reaches an end, and only read after.
struct HttpExchange::Transfer {
    HttpRequest request;
    std::string trustedCertificate;

    std::atomic<HttpState> state = HttpState::Queued;
    std::atomic<bool> abortWanted = false;
    std::atomic<size_t> received = 0;
    std::atomic<size_t> expected = 0;

    int status = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;
};

namespace {

using Transfer = HttpExchange::Transfer;
using SteadyClock = std::chrono::steady_clock;

constexpr size_t MAX_ACTIVE = 60;
// A server closes a connection that it has kept open with nothing to do after some seconds of its own choosing.
constexpr double KEEP_IDLE_SECONDS = 10;
const std::string NOTHING;

bool HasEnded(HttpState state) {
    return state >= HttpState::Finished;
}

long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000);
}

std::string Refusal(const HttpRequest& request) {
    if (!IsHttpUrl(request.url)) {
        return "Not an http or https address";
    }
    for (const auto& [name, value] : request.headers) {
        if (base::HasControlCharacter(name) || base::HasControlCharacter(value)) {
            return "A header holds a control character";
        }
    }
    return {};
}

/// One transfer while curl works on it.
class Connection {
public:
    explicit Connection(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {
        const HttpRequest& request = _transfer->request;
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // What began over TLS stays on it.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, base::ToLower(request.url).starts_with("https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, long{request.followRedirects});
        Set(CURLOPT_MAXREDIRS, 8L);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Offered in this order, so that a server that prefers a larger curve takes the quicker one: a start opens
        // a connection for each of its many parallel requests, and each key exchange over P-384 costs milliseconds.
        Set(CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
        Set(CURLOPT_FORBID_REUSE, long{!request.keepAlive});
        Set(CURLOPT_FRESH_CONNECT, long{request.newConnection});
        Set(CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
        Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.stallTimeout));
        Set(CURLOPT_ERRORBUFFER, _error.data());
        Set(CURLOPT_WRITEFUNCTION, &Connection::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        if (request.url.starts_with("http://127.") || request.url.starts_with("https://127.") ||
            base::Contains(request.url, "://localhost:")) {
            Set(CURLOPT_PROXY, "");  // a proxy from the environment cannot reach our loopback
        }
        if (!_transfer->trustedCertificate.empty()) {
            Set(CURLOPT_CAINFO, _transfer->trustedCertificate.c_str());
            Set(CURLOPT_CAPATH, nullptr);
        }
        SetMethod(request);
        SetHeaders(request.headers);
        SetSigning(request.signWith);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    [[nodiscard]] CURL* Handle() const { return _handle; }
    [[nodiscard]] Transfer& GetTransfer() const { return *_transfer; }

    /// What ends this connection early, if anything.
    [[nodiscard]] std::optional<CURLcode> Interruption() {
        const HttpRequest& request = _transfer->request;
        const std::chrono::duration<double> stretch(request.stallTimeout);
        const SteadyClock::time_point now = SteadyClock::now();
        if (_transfer->abortWanted) {
            return CURLE_ABORTED_BY_CALLBACK;
        }
        if (request.stallTimeout > 0 && now - _lastByte > stretch) {
            return CURLE_OPERATION_TIMEDOUT;
        }
        if (request.minimumRate > 0 && request.stallTimeout > 0 && now - _stretchStart >= stretch) {
            const size_t received = _transfer->received;
            if (static_cast<double>(received - _receivedAtStretchStart) < request.minimumRate * request.stallTimeout) {
                _transfer->error = fmt::format("Slower than {} bytes a second for {} seconds", request.minimumRate,
                                               request.stallTimeout);
                return CURLE_OPERATION_TIMEDOUT;
            }
            _stretchStart = now;
            _receivedAtStretchStart = received;
        }
        if (const size_t declared = _transfer->expected; request.fairRate > 0 && declared > 0) {
            const double deadline = request.stallTimeout + static_cast<double>(declared) / request.fairRate;
            if (now - _started > std::chrono::duration<double>(deadline)) {
                _transfer->error = fmt::format(
                    "Not whole within {:.0f} seconds, the time that {} bytes take at {} "
                    "bytes a second",
                    deadline, declared, request.fairRate);
                return CURLE_OPERATION_TIMEDOUT;
            }
        }
        return std::nullopt;
    }

    /// A server closes idle connections, and over TLS curl may not notice until it sends. It then tries a few
    /// more idle ones, but after a burst there are dozens. True when a new connection is to be tried instead.
    bool PrepareFreshAttempt(CURLcode result) {
        const bool broke = result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR || result == CURLE_GOT_NOTHING;
        const bool wasStale = Info<long>(CURLINFO_NUM_CONNECTS) == 0 && Info<long>(CURLINFO_HEADER_SIZE) == 0;
        if (!broke || !wasStale || std::exchange(_triedFresh, true)) {
            return false;
        }
        Set(CURLOPT_FRESH_CONNECT, 1L);
        return true;
    }

    HttpState Conclude(CURLcode result) {
        if (result == CURLE_OK) {
            _transfer->status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
            for (curl_header* line = nullptr; (line = curl_easy_nextheader(_handle, CURLH_HEADER, -1, line));) {
                _transfer->headers.emplace_back(line->name, line->value);
            }
            return HttpState::Finished;
        }
        _transfer->body = std::string();
        if (_transfer->error.empty()) {
            _transfer->error = _error[0] != '\0' ? _error.data() : curl_easy_strerror(result);
        }
        if (result == CURLE_OPERATION_TIMEDOUT) {
            return Info<long>(CURLINFO_REQUEST_SIZE) > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
        }
        return result == CURLE_ABORTED_BY_CALLBACK ? HttpState::Aborted : HttpState::Error;
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_handle, option, value);
    }

    template <class Value>
    Value Info(CURLINFO info) const {
        Value value{};
        curl_easy_getinfo(_handle, info, &value);
        return value;
    }

    void SetMethod(const HttpRequest& request) {
        if (request.method == HttpMethod::Post || !request.body.empty()) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        Set(CURLOPT_NOBODY, long{request.method == HttpMethod::Head});
        Set(CURLOPT_CUSTOMREQUEST, base::ToUpper(base::EnumName(request.method)).c_str());
    }

    void SetHeaders(const HttpHeaders& headers) {
        _headers = curl_slist_append(_headers, "Expect:");
        for (const auto& [name, value] : headers) {
            _headers = curl_slist_append(_headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    void SetSigning(const StorageCredentials& credentials) {
        if (!credentials.accessKey.empty()) {
            Set(CURLOPT_AWS_SIGV4, ("aws:amz:" + credentials.region + ":s3").c_str());
            Set(CURLOPT_USERNAME, credentials.accessKey.c_str());
            Set(CURLOPT_PASSWORD, credentials.secretKey.c_str());
        }
    }

    static size_t OnBody(char* bytes, size_t, size_t count, void* connection) {
        auto& self = *static_cast<Connection*>(connection);
        Transfer& transfer = *self._transfer;
        transfer.expected = std::max<curl_off_t>(self.Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
        if (std::max(transfer.expected.load(), transfer.body.size() + count) > transfer.request.maxResponseSize) {
            transfer.error = "The answer is longer than " + std::to_string(transfer.request.maxResponseSize) + " bytes";
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(bytes, count);
        transfer.received = transfer.body.size();
        self._lastByte = SteadyClock::now();
        return count;
    }

    std::shared_ptr<Transfer> _transfer;
    CURL* _handle = curl_easy_init();
    curl_slist* _headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> _error{};
    SteadyClock::time_point _started = SteadyClock::now();
    SteadyClock::time_point _lastByte = SteadyClock::now();
    SteadyClock::time_point _stretchStart = SteadyClock::now();
    size_t _receivedAtStretchStart = 0;
    bool _triedFresh = false;
};

class Client {
public:
    static Client& Instance() {
        static Client client;
        return client;
    }

    ~Client() { Shutdown(); }

    void Enqueue(std::shared_ptr<Transfer> transfer) {
        const std::scoped_lock lock(_mutex);
        if (!_multi) {
            _multi = NewMulti();
            // A new connection resumes the TLS session of an earlier one: a burst of requests at once opens many,
            // and each full handshake costs both sides milliseconds of work. Only the client's thread uses it.
            _sessions = curl_share_init();
            curl_share_setopt(_sessions, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            _stopping = false;
            _thread = std::thread(&Client::Run, this);
        }
        transfer->trustedCertificate = _trustedCertificate;
        _queue.push_back(std::move(transfer));
        ++_pending;
        ++_started;
        curl_multi_wakeup(_multi);
    }

    void Wake() {
        const std::scoped_lock lock(_mutex);
        if (_multi) {
            curl_multi_wakeup(_multi);
        }
    }

    void Shutdown() {
        _stopping = true;
        Wake();
        if (_thread.joinable()) {
            _thread.join();
        }
        const std::scoped_lock lock(_mutex);
        curl_multi_cleanup(std::exchange(_multi, nullptr));
        curl_share_cleanup(std::exchange(_sessions, nullptr));
    }

    void Trust(const std::filesystem::path& file) {
        const std::scoped_lock lock(_mutex);
        _trustedCertificate = file;
    }

    void KeepIdle(double seconds) { _keepIdle = std::chrono::duration<double>(seconds); }

    [[nodiscard]] int Pending() const { return _pending; }
    [[nodiscard]] int Started() const { return _started; }

private:
    Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    static CURLM* NewMulti() {
        CURLM* multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(MAX_ACTIVE));
        return multi;
    }

    void Run() {
        constexpr int BUSY_POLL_MS = 100;
        constexpr int IDLE_POLL_MS = 60'000;

        while (!_stopping) {
            StartQueued();
            int running = 0;
            curl_multi_perform(_multi, &running);
            if (!ReapEnded()) {
                curl_multi_poll(_multi, nullptr, 0, _active.empty() ? IdlePoll(IDLE_POLL_MS) : BUSY_POLL_MS, nullptr);
            }
            CloseIdleConnections();
        }
        while (!_active.empty()) {
            Finish(_active.begin()->first, CURLE_ABORTED_BY_CALLBACK);
        }
        const std::scoped_lock lock(_mutex);
        for (const auto& transfer : std::exchange(_queue, {})) {
            End(*transfer, HttpState::Aborted);
        }
    }

    void StartQueued() {
        const std::scoped_lock lock(_mutex);
        for (auto& transfer : std::exchange(_queue, {})) {
            if (transfer->abortWanted) {
                End(*transfer, HttpState::Aborted);
            } else if (_active.size() >= MAX_ACTIVE) {
                _queue.push_back(std::move(transfer));
            } else {
                transfer->state = HttpState::Processing;
                auto connection = std::make_unique<Connection>(std::move(transfer));
                curl_easy_setopt(connection->Handle(), CURLOPT_SHARE, _sessions);
                curl_multi_add_handle(_multi, connection->Handle());
                _active[connection->Handle()] = std::move(connection);
            }
        }
    }

    bool ReapEnded() {
        std::map<CURL*, CURLcode> ended;
        for (int left = 0; const CURLMsg* message = curl_multi_info_read(_multi, &left);) {
            ended.emplace(message->easy_handle, message->data.result);
        }
        for (const auto& [handle, connection] : _active) {
            if (const std::optional<CURLcode> interruption = connection->Interruption()) {
                ended.emplace(handle, *interruption);
            }
        }
        for (const auto& [handle, result] : ended) {
            if (_active.at(handle)->PrepareFreshAttempt(result)) {
                curl_multi_remove_handle(_multi, handle);
                curl_multi_add_handle(_multi, handle);
            } else {
                Finish(handle, result);
            }
        }
        return !ended.empty();
    }

    void Finish(CURL* handle, CURLcode result) {
        const std::unique_ptr<Connection> connection = std::move(_active.extract(handle).mapped());
        const HttpState state = connection->Conclude(result);
        curl_multi_remove_handle(_multi, handle);
        End(connection->GetTransfer(), state);
        _lastEnded = SteadyClock::now();
        _connectionsKept = true;
    }

    /// Milliseconds to wait with nothing in flight: until the kept connections are due to close, if any are kept.
    [[nodiscard]] int IdlePoll(int longest) const {
        if (!_connectionsKept) {
            return longest;
        }
        const auto due =
            std::chrono::ceil<std::chrono::milliseconds>(_lastEnded + _keepIdle.load() - SteadyClock::now());
        return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(due.count(), 0, longest));
    }

    /// A burst of requests leaves a connection for each of them, and each holds its TLS state (tens of kilobytes)
    /// until it is used or closed, long after the server has closed its end. Once nothing has been asked for a while
    /// they all close; the next request opens one anew and resumes its TLS session, which outlives them.
    void CloseIdleConnections() {
        if (!_connectionsKept || !_active.empty() || SteadyClock::now() - _lastEnded < _keepIdle.load()) {
            return;
        }
        const std::scoped_lock lock(_mutex);
        if (!_queue.empty()) {
            return;
        }
        curl_multi_cleanup(_multi);
        _multi = NewMulti();
        _connectionsKept = false;
    }

    void End(Transfer& transfer, HttpState state) {
        transfer.state = state;
        --_pending;
        transfer.state.notify_all();
        base::tasks::Wake();  // whoever polls the exchange sees it between frames
    }

    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _queue;
    std::string _trustedCertificate;
    CURLM* _multi = nullptr;
    CURLSH* _sessions = nullptr;

    std::map<CURL*, std::unique_ptr<Connection>> _active;  // the thread's own
    SteadyClock::time_point _lastEnded;                    // the thread's own, as is the next
    bool _connectionsKept = false;
    std::atomic<std::chrono::duration<double>> _keepIdle{std::chrono::duration<double>(KEEP_IDLE_SECONDS)};
    std::atomic<int> _pending = 0;
    std::atomic<int> _started = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace

HttpExchange::HttpExchange(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}

HttpExchange::~HttpExchange() {
    Abort();
}

const std::string& HttpExchange::Url() const {
    return _transfer->request.url;
}

HttpState HttpExchange::State() const {
    return _transfer->state;
}

bool HttpExchange::IsDone() const {
    return HasEnded(State());
}

float HttpExchange::Progress() const {
    if (State() == HttpState::Finished) {
        return 1;
    }
    const size_t expected = _transfer->expected;
    return expected == 0 ? 0 : static_cast<float>(ReceivedBytes()) / static_cast<float>(expected);
}

size_t HttpExchange::ReceivedBytes() const {
    return _transfer->received;
}

void HttpExchange::Abort() {
    if (!IsDone()) {
        _transfer->abortWanted = true;
        Client::Instance().Wake();
    }
}

base::Wait HttpExchange::Done() {
    return base::AsSoonAs([self = base::Ref(this)] { return self->IsDone(); });
}

int HttpExchange::StatusCode() const {
    return IsDone() ? _transfer->status : 0;
}

bool HttpExchange::IsSuccess() const {
    return StatusCode() / 100 == 2 || StatusCode() == 304;
}

const std::string& HttpExchange::Body() const {
    return IsDone() ? _transfer->body : NOTHING;
}

std::string HttpExchange::TakeBody() {
    return IsDone() ? std::move(_transfer->body) : std::string();
}

std::string HttpExchange::Header(std::string_view name) const {
    if (IsDone()) {
        for (const auto& [key, value] : _transfer->headers) {
            if (base::EqualsIgnoreCase(key, name)) {
                return value;
            }
        }
    }
    return {};
}

const std::string& HttpExchange::ErrorText() const {
    return IsDone() ? _transfer->error : NOTHING;
}

void HttpExchange::Block() const {
    for (HttpState state = State(); !HasEnded(state); state = State()) {
        _transfer->state.wait(state);
    }
}

base::Ref<HttpExchange> Http::Send(HttpRequest request) {
    auto transfer = std::make_shared<Transfer>();
    transfer->error = Refusal(request);
    transfer->request = std::move(request);
    if (transfer->error.empty()) {
        Client::Instance().Enqueue(transfer);
    } else {
        transfer->state = HttpState::Error;
    }
    return base::Make<HttpExchange>(std::move(transfer));
}

void Http::SetTrustedCertificate(const std::filesystem::path& file) {
    Client::Instance().Trust(file);
}

void Http::KeepIdleConnections(double seconds) {
    Client::Instance().KeepIdle(seconds);
    Client::Instance().Wake();
}

int Http::PendingCount() {
    return Client::Instance().Pending();
}

int Http::StartedCount() {
    return Client::Instance().Started();
}

void Http::WaitFor(const HttpExchange& exchange) {
    exchange.Block();
}

void Http::Shutdown() {
    Client::Instance().Shutdown();
}

bool IsHttpUrl(std::string_view url) {
    const std::string start = base::ToLower(url.substr(0, 8));
    return (start.starts_with("http://") || start == "https://") && !base::HasControlCharacter(url);
}

bool IsHttpsUrl(std::string_view url) {
    return IsHttpUrl(url) && base::ToLower(url.substr(0, 8)) == "https://";
}

base::Ref<HttpExchange> ReadStoredObject(std::string_view endpoint, std::string_view bucket, std::string_view key,
                                         const StorageCredentials& credentials) {
    std::string url(endpoint.ends_with('/') ? endpoint.substr(0, endpoint.size() - 1) : endpoint);
    for (const std::string& segment : base::Split(std::string(bucket) + "/" + std::string(key), "/")) {
        url += "/" + base::PercentEncode(segment);
    }
    return Http::Send(
        {.url = url, .headers = {{"x-amz-content-sha256", base::Sha256Hex("")}}, .signWith = credentials});
}

}  // namespace platform
