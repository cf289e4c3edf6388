/*
 * Drives one request as a coroutine: send, wait, have the worker thread read the answer, then act
 * on the outcome. Run repeats Attempt for as long as a step has set _sendAgain, which Retry and a
 * successful ticket refresh do. The order within an attempt matters: a transport failure ends it
 * before there is an answer, and ReadAnswer fills _workItem and _response, on which the later
 * methods rely. A code that the caller listed in handledCodes goes to its onFail ahead of the
 * general treatment.
 */
#include "model/network/pipeline/request_routine.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "model/game/game_flow.h"
#include "model/game/prompts.h"
#include "model/network/encryptor.h"
#include "model/network/messages/login_messages.h"
#include "model/network/pipeline/deserializing_worker.h"
#include "model/network/pipeline/session_popups.h"
#include "model/network/requests_manager.h"
#include "model/network/server_clock.h"
#include "model/network/server_response_constants.h"

namespace tidecrown {
namespace {

// Enough to see what an answer was; a whole sea map in every log would crowd out everything else.
constexpr size_t LOGGED_ANSWER_BYTES = 4096;

using Codes = ServerResponseConstants;
using Worker = RequestsDeserializingThreadManager;

/// The part of the login data that a maintenance refusal carries.
struct MaintenanceWindow {
    // A double, because a float cannot hold every whole number above 16777216 and would round a
    // large time.
    double start_time = 0;
    float duration = 0;
};
JSON_FIELDS(MaintenanceWindow, start_time, duration);

/// Masks only what is logged, so that a map of the whole sea costs the frame no more than a small answer. A secret
/// that the cut ends is masked to its end.
std::string AnswerExcerpt(std::string_view text) {
    size_t cut = std::min(text.size(), LOGGED_ANSWER_BYTES);
    // In UTF-8, the bytes after a character's first have the form 10xxxxxx. If a three-byte
    // character starts at 4095, the cut at 4096 falls on its second byte and moves back to 4095.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // a character is not cut in two
    }
    // Masking comes before escaping, so that MaskSecrets sees the quotes and backslashes as they
    // were sent.
    std::string excerpt = base::EscapeControls(MaskSecrets(text.substr(0, cut)));
    return cut == text.size() ? excerpt : fmt::format("{}... ({} bytes)", excerpt, text.size());
}

float Now() {
    return static_cast<float>(base::Clock::RealTime());
}

/// What is left of an answer that did not fit its class.
std::unique_ptr<ServerEnvelope> Salvage(const std::exception_ptr& failure, std::string_view text) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        base::Log::Warning(error.what());
    }
    // A plain envelope may still read where the full class did not. If it throws too, a fresh one
    // replaces it, as some fields may already have been filled.
    auto envelope = std::make_unique<ServerEnvelope>();
    try {
        envelope->Read(text);
    } catch (const base::json::Error&) {
        envelope = std::make_unique<ServerEnvelope>();
    }
    // Set last, so that it replaces any code read from the text.
    envelope->code = Codes::SERVER_JSON_ERROR;
    return envelope;
}

// Shared by both bad ends of a refresh: the refresh itself fails, or a ticket is refused as
// expired again after one refresh.
void OnRefreshFailed() {
    base::Log::Info("[RequestManager] Session ticket refresh failed, please relogin");
    SessionPopups::ShowSessionExpired();
}

}  // namespace

RequestRoutine::RequestRoutine(base::Ref<RequestsManager> manager, ServerRequest request)
    : _manager(std::move(manager)), _request(std::move(request)) {}

RequestRoutine::~RequestRoutine() = default;

base::Task RequestRoutine::Run() {
    // The exchange clears the flag as it reads it, so each repeat has to be asked for by the
    // attempt before it.
    do {
        co_await Attempt();
    } while (std::exchange(_sendAgain, false));
}

base::Task RequestRoutine::Attempt() {
    _manager->OnServerRequestStart.Raise(_request.url);
    const ServerConnection::SentRequest sent = _manager->serverConn.CreateHTTPRequest(
        _request.method, _request.url, _request.body, _request.requestType, _request.ownConnection);
    _manager->onServerRequest.Raise(sent.id, Now());
    // An answer is never handled within the wrapper's call, however fast it comes, but is in the frame that
    // finds it.
    co_await base::Shortly();
    co_await sent.exchange->Done();
    // Taken before the body is read, so the worker's time is not counted in it.
    _endTime = Now();
    _manager->OnServerRequestComplete.Raise(_request.url);
    if (HandleTransportFailure(*sent.exchange)) {
        co_return;
    }

    co_await ReadAnswer(sent.exchange);
    // Listeners only watch: if one throws, the answer is still handled below.
    try {
        _manager->onServerResponse.Raise(sent.id, _request.url, _endTime, _response->req_time);
    } catch (const std::exception& error) {
        base::Log::Warning("[RequestManager] A response listener failed: {}", error.what());
    }
    // Done before the outcome is looked at, so notifications that come with a refusal are
    // processed too.
    RequestsManager::ProcessNotifications(_response->notifications);
    if (_response->isErrorResponse()) {
        co_await HandleRefusal();
    } else {
        Succeed();
    }
}

// The handled codes are compared with the client's own code for the kind of failure, while the
// error given to onFail keeps the detail. For a status of 503 the set must hold HTTP_ERROR, and
// onFail receives 503. Without such an entry, or without an onFail, the game restarts.
bool RequestRoutine::HandleTransportFailure(const platform::HttpExchange& exchange) {
    RequestError<> error;
    int code = 0;
    if (IsNetworkError(exchange)) {
        LogResponse(fmt::format("<color=red> Network Error, status = {}</color>: {}", base::EnumName(exchange.State()),
                                exchange.ErrorText()));
        error = {RequestErrorType::NetworkError, static_cast<int>(exchange.State())};
        code = Codes::NETWORK_ERROR;
    } else if (IsHTTPError(exchange)) {
        LogResponse(fmt::format("<color=red> HTTP Error {}</color>", exchange.StatusCode()));
        error = {RequestErrorType::HttpError, exchange.StatusCode()};
        code = Codes::HTTP_ERROR;
    } else {
        return false;
    }
    if (_request.handledCodes.contains(code) && _request.onFail) {
        _request.onFail(error, "");
    } else {
        if (code == Codes::NETWORK_ERROR && !Flow().IsRestarting()) {
            // Once for each "Connection lost", so that the player can tell what is missing.
            const std::string_view url = _request.url;
            // Finds the first slash after the scheme: for https the separator is at 5, so the
            // search starts at 8. With no path, the whole url is logged.
            const size_t path = url.find('/', url.find("://") == std::string_view::npos ? 0 : url.find("://") + 3);
            base::Log::Warning("[RequestManager] {} cannot be reached", url.substr(0, path));
        }
        Flow().RestartGame(true);
    }
    return true;
}

base::Task RequestRoutine::ReadAnswer(base::Ref<platform::HttpExchange> exchange) {
    // Shared with the worker's queue, so the item outlives this routine if it is still queued when
    // the routine goes away.
    _workItem = std::make_shared<ResponseTextAndType>(exchange->TakeBody(), _request.responseType, true);
    Worker::EnqueueServerResponse(_workItem);
    // The worker is started on every pass, because a stop from elsewhere leaves the item queued.
    // GetResult gives null until the worker is done, which also clears the previous attempt's
    // response, so the loop cannot end on an old answer.
    do {
        Worker::TryStartDeserialization();
        co_await base::Shortly();  // a small answer is read while the frame is drawn
        _response = Worker::GetResult(*_workItem);
        if (const std::exception_ptr failure = Worker::TryGetException(*_workItem)) {
            _response = Salvage(failure, AnswerText());
        }
    } while (!_response);
    // A damaged body is not logged: scrambling would not protect a ticket inside it.
    const std::string& text = AnswerText();
    LogResponse(base::Log::IsVerbose() ? AnswerExcerpt(text) : fmt::format("({} bytes)", text.size()));
}

// The clock is set even when no callback waits. Capabilities are applied before onSuccess, which
// can then rely on both.
void RequestRoutine::Succeed() {
    ServerClock::Set(_response->server_time);
    if (_request.onSuccess) {
        _response->Capabilities().ApplyToPlayer();
        _request.onSuccess(*_response);
    }
}

// The order of the tests decides: a handled code is never retried, and a temporary one is retried
// only while tries remain. With retriesLeft at 2 the request is resent twice; a third temporary
// refusal goes to HandleFinalCode, whose default calls Fail.
base::Task RequestRoutine::HandleRefusal() {
    const int code = _response->code;
    const std::string& serverError = _response->GetServerError();
    base::Log::Info("[RequestManager]<color=red> Error on Response </color>({}): {}{}", _request.url,
                    OnlineConstants::GetErrorMessage(code),
                    serverError.empty() ? "" : "  server_error = " + MaskSecrets(serverError));

    const bool isTemporary = code == Codes::S2S_CALL_FAILED || code == Codes::SERVER_SPAM_ERROR;
    if (_request.handledCodes.contains(code)) {
        Fail();
    } else if (isTemporary && _request.retriesLeft > 0) {
        co_await Retry();
    } else if (code == Codes::TICKET_EXPIRED) {
        co_await RefreshTicket();
    } else {
        HandleFinalCode();
    }
}

void RequestRoutine::HandleFinalCode() {
    switch (_response->code) {
        case Codes::SERVER_CRASH_ERROR:
            // Raised before the restart, so that listeners still hear of the crash.
            _manager->serverCrashEvent.Raise(_response->code, MaskSecrets(AnswerText()), _request.url);
            Flow().RestartGame(true);
            break;
        case Codes::DESIGN_VERSION_DOES_NOT_MATCH:
        case Codes::DATA_DESIGN_IS_BEING_UPDATED:
            SessionPopups::ShowDesignDataChanged();
            break;
        case Codes::SERVER_MAINTENANCE:
            SessionPopups::ShowMaintenance(MaintenanceTimeLeft());
            break;
        case Codes::TICKET_INVALID:
            base::Log::Info("[RequestManager] Session ticket invalidated, need to relogin");
            SessionPopups::ShowSessionExpired();
            break;
        case Codes::INCOMPATIBLE_CLIENT:
            SessionPopups::ShowUpdateRequired();
            break;
        case Codes::SERVER_JSON_ERROR:
            // An empty envelope is made here only to learn the class name for the log.
            base::Log::Error("[RequestManager] failed deserialization  {} to <color=red>{} </color> from  JSON = {}",
                             _request.url, base::ClassName(_request.responseType()->DataType()),
                             AnswerExcerpt(AnswerText()));
            break;
        default:
            Fail();
    }
}

base::Task RequestRoutine::Retry() {
    if (_response->code == Codes::SERVER_SPAM_ERROR) {
        Prompts::ShowMessage("SERVER_SPAM_ERROR", "request:" + _request.url);
        co_await base::Seconds(OnlineConstants::SPERVER_SPAM_RERTY_DELAY);
    } else {
        co_await base::Seconds(OnlineConstants::RETRY_DELAY);
    }
    // Only these retries use up the count; a ticket refresh has its own limit.
    --_request.retriesLeft;
    _sendAgain = true;
}

base::Task RequestRoutine::RefreshTicket() {
    // Once is enough: a server that refuses the new ticket too would keep us here for ever.
    if (!std::exchange(_request.mayRefreshTicket, false)) {
        OnRefreshFailed();
        co_return;
    }
    const auto onRefreshed = Guarded([this](const TicketDataResponse& response) {
        base::Log::Info("[RequestManager] Ticket refreshed");
        // HeadersFor reads this value when the next attempt is sent, so it must be stored before
        // Run goes round again.
        OnlineConstants::TicketNo = response.TicketNo;
        _sendAgain = true;
    });
    const TicketDataRequest session{OnlineConstants::UserId, OnlineConstants::AccountDeviceId,
                                    OnlineConstants::DeviceID()};
    // Awaited, so that Attempt does not end, and Run does not look at _sendAgain, while the
    // refresh is under way.
    co_await _manager->RefreshTicket(session, onRefreshed, [](int) { OnRefreshFailed(); });
}

void RequestRoutine::Fail() {
    base::CallIfSet(_request.onFail, RequestError<>{RequestErrorType::ServerError, _response->code}, AnswerText());
}

// Time from the server's present to the end of the window: a start of 1000, a duration of 600 and
// a server time of 1300 give 300. Zero when no window was read.
float RequestRoutine::MaintenanceTimeLeft() const {
    const auto window = ReadErrorData<std::optional<MaintenanceWindow>>(AnswerText());
    return window ? static_cast<float>(window->start_time - _response->server_time + window->duration) : 0;
}

void RequestRoutine::LogResponse(std::string_view outcome) const {
    base::Log::Info("<color=lightblue>[ServerResponse] at {} :</color> {}  {}", base::ToText(_endTime), _request.url,
                    outcome);
}

// Needs the _workItem that ReadAnswer makes, so it has no place on the transport failure path.
const std::string& RequestRoutine::AnswerText() const {
    return _workItem->Text();
}

}  // namespace tidecrown
