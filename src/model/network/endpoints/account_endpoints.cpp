/*
 * Sends the account and session requests, from login and ticket refresh to account linking, push
 * notifications and saved preferences. A method has Post build a ServerRequest from an address, a
 * body where there is one, and the callbacks, then hands it to Send. Where a call needs other
 * treatment than the default, its fields are changed between those two steps, since Send takes the
 * request by move and later changes to the local would not reach it. Answers arrive through the
 * callbacks, not through the return value.
 */
#include "model/network/messages/account_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/preferences/preference_entries.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"

namespace tidecrown {

void RequestsManager::Login(const OnSuccess<LoginDataResponse>& onSuccess, const OnFail& onFail) {
    ServerRequest request = Post(OnlineConstants::LOGIN_PATH(), onSuccess, onFail);
    request.requestType = RequestType::LoginRequest;
    Send(std::move(request));
}

base::TaskHandle RequestsManager::RefreshTicket(const TicketDataRequest& data,
                                                const OnSuccess<TicketDataResponse>& onSuccess, const OnFail& onFail) {
    ServerRequest request = Post(OnlineConstants::TICKET_REFRESH(), data, onSuccess, onFail);
    // The refresh request is itself barred from refreshing the ticket; otherwise a refused refresh
    // could set off another one.
    request.mayRefreshTicket = false;
    return Send(std::move(request));
}

void RequestsManager::CheckClientCompatibility(const OnSuccess<std::string>& onSuccess,
                                               const OnError<NoErrorData>& onFail) {
    // The fail callback stays empty at first because onFail takes typed error data and is not a
    // plain OnFail. WithErrorData below adapts it, and it must be in place before Send.
    ServerRequest request = Post(OnlineConstants::CLIENT_COMPATIBILITY(), onSuccess, {});
    request.requestType = RequestType::NonAutentificatedRequest;
    request.onFail = WithErrorData(onFail);
    request.retriesLeft = 0;
    request.handledCodes = {ServerResponseConstants::INCOMPATIBLE_CLIENT, ServerResponseConstants::HTTP_ERROR};
    Send(std::move(request));
}

void RequestsManager::ProgressionStatus(const ProgressionStatusRequestData& data,
                                        const OnSuccess<ProgressionStatusResponseData>& onSuccess,
                                        const OnFail& onFail) {
    ServerRequest request = Post(OnlineConstants::PROGRESION_STATUS(), data, onSuccess, onFail);
    request.requestType = RequestType::NonAutentificatedRequest;
    Send(std::move(request));
}

void RequestsManager::DeleteProgression(const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::DELETE_PROGRESSION(), onSuccess, onFail));
}

void RequestsManager::LinkGooglePlayAcc(const AssocGooglePlayRequestData& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::ASSOC_GOOGLE_PLAY(), data, onSuccess, onFail));
}

void RequestsManager::LinkGameCenterAcc(const AssocGameCenterRequestData& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::ASSOC_GAME_CENTER(), data, onSuccess, onFail));
}

void RequestsManager::RegisterPushNotifications(const PushNotificationsRegisterData& data,
                                                const OnSuccess<LoginDataResponse>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::PUSH_NOTIFICATIONS(), data, onSuccess, onFail));
}

void RequestsManager::SavePushNotificationOptions(const PushNotificationOptionsRequest& data) {
    // With no callback to deduce the answer type from, std::string has to be named outright. The
    // caller is not told how the save went.
    Send(Post<std::string>(OnlineConstants::SAVE_PUSH_NOTIFICATION_Options(), data, {}, {}));
}

base::TaskHandle RequestsManager::SetPlayerPrefsEntry(const PreferenceEntries& data,
                                                      const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    // The entries are wrapped in Kwargs instead of being posted as they are; the optional value
    // type leaves room for an entry without bytes.
    return Send(Post(OnlineConstants::BACKUP_SAVE(), Kwargs<std::optional<PreferenceBytes>>{data}, onSuccess, onFail));
}

}  // namespace tidecrown
