/*
 * Runs requests to the game server as coroutines and sorts the events that come with answers.
 * `Send` wraps a `ServerRequest` in `RequestCoroutine`, which hands it to a `RequestRoutine` and
 * waits for its end. Design data takes a path of its own: a plain GET on `serverConn`, whose
 * failure restarts the game. `StartCoroutine` passes either kind of task to the
 * `CoroutineManager`.
 */
#include "model/network/requests_manager.h"

#include "base/log.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/online_manager.h"
#include "model/network/pipeline/request_routine.h"
#include "model/network/server_response_constants.h"

namespace tidecrown {

RequestsManager& Requests() {
    return Game().online->RequestsManager();
}

std::string DescribeRequestError(RequestErrorType errorType, int code) {
    const bool isNetworkError = errorType == RequestErrorType::NetworkError;
    return fmt::format("[{}]  {}", base::EnumName(errorType),
                       isNetworkError ? base::EnumName(static_cast<platform::HttpState>(code)) : std::to_string(code));
}

ServerRequest::FailureHandler WithErrorCode(const OnFail& onFail) {
    // An empty handler must stay empty: a lambda around it would look set to whoever tests the
    // result.
    if (!onFail) {
        return {};
    }
    return [onFail](const RequestError<>& error, const std::string&) { onFail(error.code); };
}

base::Task RequestsManager::RequestCoroutine(ServerRequest request) {
    const auto routine = base::Make<RequestRoutine>(this, std::move(request));
    co_await routine->Run();
}

// The URL and the callbacks are taken by value, since the arguments of `GetDesignData` may be gone
// by the time the download ends.
base::Task RequestsManager::RequestDesingDataCoroutine(std::string url, OnSuccess<std::string> onSuccess,
                                                       OnFail onFail) {
    const base::Ref<platform::HttpExchange> exchange =
        serverConn
            .CreateHTTPRequest(platform::HttpMethod::Get, url, std::nullopt, RequestType::NonAutentificatedRequest)
            .exchange;
    co_await base::Shortly();
    co_await exchange->Done();
    if (exchange->IsSuccess()) {
        base::CallIfSet(onSuccess, exchange->Body());
        co_return;
    }
    // Runs before the restart, so that the caller learns the cause first: NETWORK_ERROR when
    // `IsNetworkError` holds, HTTP_ERROR for any other failure.
    base::CallIfSet(onFail, IsNetworkError(*exchange) ? ServerResponseConstants::NETWORK_ERROR
                                                      : ServerResponseConstants::HTTP_ERROR);
    Flow().RestartGame(true);
}

base::TaskHandle RequestsManager::StartCoroutine(base::Task routine) {
    return CoroutineManager::Instance().StartCoroutine(std::move(routine));
}

base::TaskHandle RequestsManager::Send(ServerRequest request) {
    return StartCoroutine(RequestCoroutine(std::move(request)));
}

void RequestsManager::GetDesignData(const std::string& downloadPath, const OnSuccess<std::string>& onSuccess,
                                    const OnFail& onFail) {
    StartCoroutine(RequestDesingDataCoroutine(OnlineConstants::DESIGN_DATA() + downloadPath, onSuccess, onFail));
}

void RequestsManager::ProcessNotifications(const std::vector<OnlineEventArgs>& notifications) {
    for (const OnlineEventArgs& notification : notifications) {
        // An unknown type is logged and skipped, and the rest still go through; a MESSAGE is
        // passed over without a log line.
        const std::optional<OnlineEventType> type = notification.ResponseType();
        if (!type) {
            base::Log::Warning("[RequestManager] Dropped a notification of the unknown type \"{}\"", notification.type);
        } else if (*type != OnlineEventType::MESSAGE) {
            Game().online->AddUpdateToStack(notification);
        }
    }
}

bool RequestsManager::IsKnownErrorCode(int code) {
    return ServerResponseConstants::CodeMessage().contains(code) && Flow().IsInPlayingState();
}

}  // namespace tidecrown
