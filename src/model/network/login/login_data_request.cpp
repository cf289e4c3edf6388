/*
 * Sends one stored request of the login batch and tracks whether it is in flight. The request is
 * copied for each send, so its body and storing callback stay for the next one, and either outcome
 * lowers the flag.
 */
#include "model/network/login/login_data_request.h"

#include "base/log.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

ILoginDataRequest::ILoginDataRequest(ServerRequest request, platform::HttpMethod method)
    : _request(std::move(request)) {
    _request.method = method;
}

void ILoginDataRequest::Request(const base::Action<>& callBack) {
    _isRequesting = true;
    ServerRequest request = _request;
    // The flag falls before the callbacks run, so one that sends this request again leaves it
    // raised.
    request.onSuccess = Retained([this, callBack](const ServerEnvelope& response) {
        _isRequesting = false;
        base::CallIfSet(_request.onSuccess, response);
        base::CallIfSet(callBack);
    });
    request.onFail = WithErrorCode(Retained([this](int code) { OnError(code); }));
    // The whole batch goes at once; the content service's commands, which follow it, go on the login's connection.
    request.ownConnection = true;
    Requests().Send(std::move(request));
}

void ILoginDataRequest::OnError(int code) {
    base::Log::Error("[LoginManager] Error getting {0} from {1}: {2}",
                     base::ClassName(_request.responseType()->DataType()), URL(), code);
    _isRequesting = false;
}

}  // namespace tidecrown
