#pragma once

#include <optional>
#include <set>
#include <string>

#include "model/network/online_constants.h"
#include "model/network/pipeline/server_connection.h"
#include "model/network/pipeline/server_response.h"
#include "model/network/request_error.h"
#include "platform/http.h"

namespace tidecrown {

/// One call to the game server, without the types of its messages. `Get` and `Post` make it.
struct ServerRequest {
    /// Takes the error and the answer's text, which is empty when none came.
    using FailureHandler = base::Action<const RequestError<>&, const std::string&>;

    platform::HttpMethod method = platform::HttpMethod::Post;
    std::string url;
    std::optional<std::string> body;  // JSON text
    RequestType requestType = RequestType::AutentificatedRequest;
    int retriesLeft = OnlineConstants::RETRY_COUNT;
    bool mayRefreshTicket = true;
    /// For a burst of requests at once: each opens a connection of its own, and the start's chain keeps its one.
    bool ownConnection = false;
    std::set<int> handledCodes;  // these skip the central handling and go to `onFail`
    ResponseFactory responseType = nullptr;
    base::Action<const ServerEnvelope&> onSuccess;  // given what `responseType` made
    FailureHandler onFail;
};

/// A body that is a map under the one key "kwargs".
template <class T>
struct Kwargs {
    void WriteJson(base::json::Writer& writer) const {
        writer.BeginObject();
        writer.Key("kwargs");
        base::json::Write(writer, kwargs);
        writer.EndObject();
    }

    base::OrderedMap<std::string, T> kwargs;
};

[[nodiscard]] ServerRequest::FailureHandler WithErrorCode(const OnFail& onFail);

/// For a caller that wants the whole error, with the details that the server sent.
template <class T>
[[nodiscard]] ServerRequest::FailureHandler WithErrorData(const OnError<T>& onFail) {
    if (!onFail) {
        return {};
    }
    return [onFail](const RequestError<>& error, const std::string& answer) {
        if constexpr (std::is_same_v<T, NoErrorData>) {
            onFail(error);
        } else {
            onFail({error.errorType, error.code, ReadErrorData<T>(answer)});
        }
    };
}

/// An authenticated POST without a request object.
template <class T>
[[nodiscard]] ServerRequest Post(std::string url, const OnSuccess<T>& onSuccess, const OnFail& onFail) {
    ServerRequest request;
    request.url = std::move(url);
    request.responseType = &MakeResponse<T>;
    request.onFail = WithErrorCode(onFail);
    if (onSuccess) {
        request.onSuccess = [onSuccess](const ServerEnvelope& response) {
            onSuccess(static_cast<const ServerResponse<T>&>(response).data);
        };
    }
    return request;
}

template <class T, class Body>
[[nodiscard]] ServerRequest Post(std::string url, const Body& body, const OnSuccess<T>& onSuccess,
                                 const OnFail& onFail) {
    ServerRequest request = Post(std::move(url), onSuccess, onFail);
    request.body = base::json::Encode(body);
    return request;
}

template <class T>
[[nodiscard]] ServerRequest Get(std::string url, const OnSuccess<T>& onSuccess, const OnFail& onFail) {
    ServerRequest request = Post(std::move(url), onSuccess, onFail);
    request.method = platform::HttpMethod::Get;
    return request;
}

}  // namespace tidecrown
