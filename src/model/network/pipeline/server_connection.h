#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/ref.h"

namespace platform {
enum class HttpMethod;
class HttpExchange;
struct HttpRequest;
}  // namespace platform

namespace tidecrown {

/// Decides the identity headers of a request.
enum class RequestType { LoginRequest, AutentificatedRequest, NonAutentificatedRequest };

/// Turns a call into an HTTP exchange: headers, scrambled body, log line and id.
class ServerConnection {
public:
    static constexpr const char* JSON_CONTENT_TYPE = "application/json";
    static constexpr const char* TICKET_NO = "TicketNo";
    static constexpr const char* DEVICE_ID = "DeviceId";
    static constexpr const char* GP_ACCOUNT = "GooglePlayAcc";
    static constexpr const char* VERSION = "Version";
    static constexpr const char* USER_ID = "user_id";

    struct SentRequest {
        int id = 0;
        base::Ref<platform::HttpExchange> exchange;
    };

    /// Sends at once. `json` is the request object; a POST without one carries an empty object.
    SentRequest CreateHTTPRequest(platform::HttpMethod method, const std::string& url,
                                  const std::optional<std::string>& json, RequestType requestType,
                                  bool ownConnection = false);

    [[nodiscard]] static std::string GetFirstPartyHeaderKey() { return GP_ACCOUNT; }
    static void AddPlatformHeader(platform::HttpRequest& request);

private:
    int _requestId = 0;
};

/// No answer came.
[[nodiscard]] bool IsNetworkError(const platform::HttpExchange& exchange);
/// An answer came, with a status that is no success.
[[nodiscard]] bool IsHTTPError(const platform::HttpExchange& exchange);

/// Hides the values of ticket, password and token fields, and of those whose keys hold one of `moreWords` (in lower
/// case, letters only). The text need not be well formed.
[[nodiscard]] std::string MaskSecrets(std::string_view json, std::span<const std::string_view> moreWords = {});

}  // namespace tidecrown
