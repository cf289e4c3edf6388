#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum_names.h"
#include "base/task.h"

namespace platform {

NAMED_ENUM(HttpMethod, Get, Head, Post, Put, Delete);
NAMED_ENUM(HttpState, Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Signs a request for an object store.
struct StorageCredentials {
    std::string region;
    std::string accessKey;
    std::string secretKey;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeout = 60;       // seconds for the whole exchange; 0 is no limit
    double stallTimeout = 20;  // seconds to connect, or without a byte
    bool keepAlive = true;
    /// Opens a connection of its own instead of taking an idle one, which is left for the requests that follow: for a
    /// burst of many at once, whose first would otherwise take the connection that a chain of exchanges goes on.
    bool newConnection = false;
    bool followRedirects = false;
    size_t maxResponseSize = size_t{256} << 20;  // a download's; answers of an API have caps of their own
    /// Bytes a second that the answer must arrive at, counted over each stretch of `stallTimeout`; 0 asks none.
    /// A download without a whole deadline needs it, or a server that sends a byte now and then keeps it for ever.
    double minimumRate = 0;
    /// Bytes a second that a download of a declared length is given: it must be whole within `stallTimeout` and the
    /// time that its length takes at this rate. 0 gives it no such deadline.
    double fairRate = 0;
    StorageCredentials signWith;  // unsigned while the access key is empty
};

/// One request and its answer. Dropping the last handle to it aborts it.
class HttpExchange : public base::Object {
public:
    struct Transfer;
    explicit HttpExchange(std::shared_ptr<Transfer> transfer);
    ~HttpExchange() override;

    [[nodiscard]] const std::string& Url() const;
    /// `Finished` means that an answer came, with any status.
    [[nodiscard]] HttpState State() const;
    [[nodiscard]] bool IsDone() const;
    /// From 0 to 1; 0 while the answer's length is unknown.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] size_t ReceivedBytes() const;
    void Abort();

    /// For `co_await exchange->Done()`, which goes on at the first start or end of a frame that finds the answer.
    [[nodiscard]] base::Wait Done();

    // These are zero or empty until the exchange is done.
    [[nodiscard]] int StatusCode() const;
    /// Finished with a 2xx status or 304.
    [[nodiscard]] bool IsSuccess() const;
    [[nodiscard]] const std::string& Body() const;
    /// Moves the body out, so that a large answer is not copied; `Body()` is empty after.
    [[nodiscard]] std::string TakeBody();
    [[nodiscard]] std::string Header(std::string_view name) const;
    /// Why there is no answer.
    [[nodiscard]] const std::string& ErrorText() const;

private:
    friend class Http;
    void Block() const;

    std::shared_ptr<Transfer> _transfer;
};

/// The process's HTTP client, on a thread of its own. It speaks only http and https, follows a redirect
/// from https only to https, and always checks certificates. It never calls back: exchanges are polled.
class Http {
public:
    /// A bad address or a header with a control character ends in `HttpState::Error`.
    static base::Ref<HttpExchange> Send(HttpRequest request);

    /// A PEM file to trust instead of the system's authorities; empty for the system's.
    static void SetTrustedCertificate(const std::filesystem::path& file);
    /// How long the connections stay open once nothing is in flight, for the next requests to go on; then they all
    /// close. 10 s unless set.
    static void KeepIdleConnections(double seconds);
    /// How many exchanges have not ended.
    static int PendingCount();
    /// How many have been started by this process.
    static int StartedCount();
    /// Blocks until an exchange is done. Not for the game's main thread.
    static void WaitFor(const HttpExchange& exchange);
    /// Aborts everything and joins the thread. A later `Send` starts it again.
    static void Shutdown();
};

[[nodiscard]] bool IsHttpUrl(std::string_view url);
/// Every address that the game is given, by its settings or by a server, is reached over TLS, so that nobody on
/// the way reads or changes what the game gets.
[[nodiscard]] bool IsHttpsUrl(std::string_view url);

/// A signed GET of `endpoint`/`bucket`/`key`.
base::Ref<HttpExchange> ReadStoredObject(std::string_view endpoint, std::string_view bucket, std::string_view key,
                                         const StorageCredentials& credentials);

}  // namespace platform
