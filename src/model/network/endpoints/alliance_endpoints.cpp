/*
 * Sends the alliance requests: founding and running an alliance, its members and roles,
 * applications and invites, help and reinforcements. Each method posts one request to its own
 * address and leaves the outcome to the callbacks; nothing is stored here, so callers must update
 * their own state from the answer. The answer type follows from the type of onSuccess, which means
 * that changing a callback's parameter also changes how the body is read. Creation differs in its
 * error handling, and the lookup of a user's alliance differs in handing back a task handle.
 */
#include "model/designdata/types/loots.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/timer_data.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

// Failure here comes with a CreateAllianceErrorResponseData, so the caller can react to what the
// server says about the refusal, where the other alliance calls take a plain OnFail.
void RequestsManager::CreateAllianceAction(const CreateAllianceRequestData& data,
                                           const OnSuccess<CreateAllianceResponseData>& onSuccess,
                                           const OnError<CreateAllianceErrorResponseData>& onFail) {
    ServerRequest request = Post(OnlineConstants::CREATE_ALLIANCE(), data, onSuccess, {});
    // Post was given an empty fail callback because the typed onFail does not have the plain form.
    // This line fills the gap, so dropping it would leave the caller without word of a failed
    // creation.
    request.onFail = WithErrorData(onFail);
    Send(std::move(request));
}

void RequestsManager::EditAllianceAction(const EditAllianceRequestData& data,
                                         const OnSuccess<EditAllianceResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::EDIT_ALLIANCE(), data, onSuccess, onFail));
}

void RequestsManager::DeleteAllianceAction(const DeleteAllianceRequestData& data,
                                           const OnSuccess<DeleteAllianceResponseData>& onSuccess,
                                           const OnFail& onFail) {
    Send(Post(OnlineConstants::DELETE_ALLIANCE(), data, onSuccess, onFail));
}

// The answer is a plain list of ListAlliancesResponseData, a type of its own and not the
// AllianceData that the two lookups below deliver.
void RequestsManager::RequestListAllianceAction(const ListAlliancesRequestData& data,
                                                const OnSuccess<std::vector<ListAlliancesResponseData>>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::LIST_ALLIANCE(), data, onSuccess, onFail));
}

// Returns the handle from Send, unlike the other calls here, so the caller can keep hold of the
// running request. The answer has the same type as that of RequestAllianceInfoAction, but the
// address and the request data differ, so the two are not interchangeable.
base::TaskHandle RequestsManager::GetUserAllianceAction(const GetUserAllianceRequest& data,
                                                        const OnSuccess<base::Ref<AllianceData>>& onSuccess,
                                                        const OnFail& onFail) {
    return Send(Post(OnlineConstants::USER_ALLIANCE(), data, onSuccess, onFail));
}

// Delivers the alliance as a base::Ref, so a callback that wants to keep it can hold the reference
// instead of copying the data.
void RequestsManager::RequestAllianceInfoAction(const AllianceInfoRequestData& data,
                                                const OnSuccess<base::Ref<AllianceData>>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::LOAD_ALLIANCE(), data, onSuccess, onFail));
}

void RequestsManager::RequestJoinAllianceAction(const JoinAllianceRequestData& data,
                                                const OnSuccess<JoinAllianceResponseData>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::JOIN_ALLIANCE(), data, onSuccess, onFail));
}

void RequestsManager::LeaveAllianceAction(const LeaveAllianceRequestData& data,
                                          const OnSuccess<LeaveAllianceResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::LEAVE_ALLIANCE(), data, onSuccess, onFail));
}

void RequestsManager::TransferLeadershipAction(const TransferLeadershipRequestData& data,
                                               const OnSuccess<TransferLeadershipResponseData>& onSuccess,
                                               const OnFail& onFail) {
    Send(Post(OnlineConstants::TRANSFER_LEADERSHIP(), data, onSuccess, onFail));
}

void RequestsManager::RequestGetClanPendingApplication(const ClanPendingApplicationsRequestData& data,
                                                       const OnSuccess<ClanPendingApplicationsResponseData>& onSuccess,
                                                       const OnFail& onFail) {
    Send(Post(OnlineConstants::PENDING_APPLICATIONS(), data, onSuccess, onFail));
}

// Answers through AnswerApplicationResponseData, while the call for several applications below
// uses another address, request type and answer type. Code that moves from one to the other needs
// a different success callback.
void RequestsManager::RequestAnswerApplication(const AnswerApplicationRequestData& data,
                                               const OnSuccess<AnswerApplicationResponseData>& onSuccess,
                                               const OnFail& onFail) {
    Send(Post(OnlineConstants::ANSWER_APPLICATIONS(), data, onSuccess, onFail));
}

void RequestsManager::RequestMultipleAnswerApplication(const AnswerMultipleRequestData& data,
                                                       const OnSuccess<AnswerResponseData>& onSuccess,
                                                       const OnFail& onFail) {
    Send(Post(OnlineConstants::ANSWER_MULTIPLE_APPLICATIONS(), data, onSuccess, onFail));
}

void RequestsManager::RequestPendingInvitesAction(const PendingInvitesRequestData& data,
                                                  const OnSuccess<PendingInvitesResponseData>& onSuccess,
                                                  const OnFail& onFail) {
    Send(Post(OnlineConstants::PENDING_INVITES(), data, onSuccess, onFail));
}

void RequestsManager::RequestChangeAllianceRole(const ChangeRoleRequestData& data,
                                                const OnSuccess<ChangeRoleResponseData>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::CHANGE_ROLE(), data, onSuccess, onFail));
}

void RequestsManager::KickOutAction(const KickOutRequestData& data, const OnSuccess<KickOutResponseData>& onSuccess,
                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::KICK_PLAYER(), data, onSuccess, onFail));
}

// The answer is handed over as raw JSON, with no message type behind it. A callback that reads
// fields from it must check for itself that they are there and have the expected kind.
void RequestsManager::RequestAllianceHelpAction(const RequestAllianceHelpRequestData& data,
                                                const OnSuccess<base::json::Value>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::REQUEST_ALLIANCE_HELP(), data, onSuccess, onFail));
}

// Success delivers a LootsByTask, so the callback receives loot grouped by task and not a single
// reward for the whole call.
void RequestsManager::OfferAllianceHelpAction(const OfferAllianceHelpRequestData& data,
                                              const OnSuccess<LootsByTask>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::OFFER_ALLIANCE_HELP(), data, onSuccess, onFail));
}

// Uses the form of Post without a body, since there is nothing to choose: the call takes no data
// from the caller. It is still a POST, although it reads.
void RequestsManager::GetAllianceHelpAction(const OnSuccess<std::vector<AllianceHelpData>>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_HELP_REQUEST(), onSuccess, onFail));
}

// The reinforcements come back as a list of TimerData, the general timer type, and not as a type
// made for alliances.
void RequestsManager::RequestAllianceReinforcements(const GetAllianceReinforceRequestData& data,
                                                    const OnSuccess<std::vector<TimerData>>& onSuccess,
                                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_CLAN_REINFORCEMENTS(), data, onSuccess, onFail));
}

void RequestsManager::AllianceProfileStatsAction(const AllianceProfileRequestData& data,
                                                 const OnSuccess<AllianceProfileResponseData>& onSuccess,
                                                 const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_ALLIANCE_PROFILE(), data, onSuccess, onFail));
}

}  // namespace tidecrown
