#pragma once

#include <memory>
#include <string>

#include "base/task.h"
#include "model/network/pipeline/server_request.h"

namespace tidecrown {

class RequestsManager;
class ResponseTextAndType;

/// Carries one logical request from its first attempt to a callback, a popup or a restart.
class RequestRoutine final : public base::Object {
public:
    RequestRoutine(base::Ref<RequestsManager> manager, ServerRequest request);
    ~RequestRoutine() override;

    base::Task Run();

private:
    base::Task Attempt();
    /// True when the exchange brought no answer to read.
    bool HandleTransportFailure(const platform::HttpExchange& exchange);
    base::Task ReadAnswer(base::Ref<platform::HttpExchange> exchange);
    void Succeed();

    base::Task HandleRefusal();
    /// For the codes that need no waiting.
    void HandleFinalCode();
    base::Task Retry();
    base::Task RefreshTicket();
    void Fail();
    [[nodiscard]] float MaintenanceTimeLeft() const;

    void LogResponse(std::string_view outcome) const;
    [[nodiscard]] const std::string& AnswerText() const;

    base::Ref<RequestsManager> _manager;
    ServerRequest _request;
    bool _sendAgain = false;

    // Of the current attempt.
    float _endTime = 0;
    std::shared_ptr<ResponseTextAndType> _workItem;
    std::unique_ptr<ServerEnvelope> _response;
};

}  // namespace tidecrown
