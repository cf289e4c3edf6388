#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "platform/http.h"

namespace tidecrown {

/// Describes a JSON request that goes out as it is, without scrambling or a session.
struct URLRequest {
    struct Method {
        static constexpr const char* GET = "GET";
        static constexpr const char* POST = "POST";
        static constexpr const char* PUT = "PUT";
        static constexpr const char* DELETE = "DELETE";
    };

    URLRequest(std::string method, std::string url) : URL(std::move(url)), METHOD(std::move(method)) {}
    template <class Body>
    URLRequest(std::string method, std::string url, const Body& data) : URLRequest(std::move(method), std::move(url)) {
        DATA = base::json::Encode(data);
    }

    /// Shows the body in hexadecimal.
    [[nodiscard]] std::string ToString() const;

    std::string URL;
    std::string METHOD;
    std::string CONTENT_TYPE = "application/json";
    std::optional<std::string> DATA;
    int TIMEOUT = 10000;  // milliseconds
    bool retry = false;
};

/// Waits for an exchange, and gives it up after a time.
class CustomWWW {
public:
    CustomWWW(base::Ref<platform::HttpExchange> exchange, int timeoutMilliseconds);

    /// Aborts the exchange when its time is up.
    [[nodiscard]] bool keepWaiting();
    [[nodiscard]] bool timedout() const { return !www; }
    /// Warns when there is one.
    [[nodiscard]] bool HasNetworkError() const;

    [[nodiscard]] const base::Ref<platform::HttpExchange>& getWWW() const { return www; }
    [[nodiscard]] const std::string& getUrl() const { return url; }

private:
    base::Ref<platform::HttpExchange> www;
    std::string url;
    double startTime;
    double timeoutSeconds;
};

}  // namespace tidecrown
