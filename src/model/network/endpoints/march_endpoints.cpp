/*
 * Turns marches, scouting, resource transfers, rallies, reinforcements and map queries into server
 * requests. Each method pairs one endpoint with its request data, lets Post or Get build a typed
 * request around the two callbacks, and hands it to Send. The results come back through onSuccess
 * or onFail, so the methods keep no state of their own here. The type inside OnSuccess is the type
 * that the answer is expected to have, so it has to change together with the server's answer.
 * Endpoints that also stand in LOCKING_ENDPOINTS lock the UI while their request is pending.
 */
#include "model/network/messages/city_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/rally_record.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/world_messages.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

void RequestsManager::RequestMarchAction(MarchType type, const MarchRequestData& data,
                                         const OnSuccess<SendMarchResponseData>& onSuccess, const OnFail& onFail) {
    // The march type alone picks the endpoint. A type without a URL sends nothing, and this method
    // then calls neither onSuccess nor onFail, so a caller must not wait for an answer in that
    // case.
    if (const auto url = OnlineConstants::GetMarchURL(type)) {
        Send(Post(*url, data, onSuccess, onFail));
    }
}

void RequestsManager::RequestScoutAction(const ScoutRequestData& data, const OnSuccess<TimerData>& onSuccess,
                                         const OnFail& onFail) {
    // Scouting has its own endpoint and answers with a bare TimerData, so it does not go through
    // RequestMarchAction.
    Send(Post(OnlineConstants::SCOUT(), data, onSuccess, onFail));
}

void RequestsManager::SendResources(const SendResourcesRequestData& data,
                                    const OnSuccess<SendResourcesResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SEND_RESOURCE(), data, onSuccess, onFail));
}

void RequestsManager::GetSendResourcesLimits(const OnSuccess<SendResourcesLimitsResponseData>& onSuccess,
                                             const OnFail& onFail) {
    // A GET without request data. This endpoint is not among LOCKING_ENDPOINTS, unlike
    // SEND_RESOURCE, which does the transfer itself.
    Send(Get(OnlineConstants::SEND_RESOURCE_LIMITS(), onSuccess, onFail));
}

void RequestsManager::NPCCityAttackAction(const NPCCityAttackRequestData& data,
                                          const OnSuccess<NPCCityAttackResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::ATTACK_NPC(), data, onSuccess, onFail));
}

void RequestsManager::SendCancelMarchAction(const CancelTaskRequestData& data,
                                            const OnSuccess<SendMarchResponseData>& onSuccess, const OnFail& onFail) {
    // The cancel names a task, not a march type, and answers with the same SendMarchResponseData
    // as RequestMarchAction, so one success handler can serve both.
    Send(Post(OnlineConstants::INTRERRUPT(), data, onSuccess, onFail));
}

void RequestsManager::RequestRecallGatherAction(const RecallRequestData& data,
                                                const OnSuccess<RecallResponseData>& onSuccess, const OnFail& onFail) {
    // Takes and returns the same types as RequestRecallEncampmentAction. Only the endpoint tells
    // the two apart, so the compiler will not notice if they are swapped.
    Send(Post(OnlineConstants::RECALL_GATHER(), data, onSuccess, onFail));
}

void RequestsManager::RequestRecallEncampmentAction(const RecallRequestData& data,
                                                    const OnSuccess<RecallResponseData>& onSuccess,
                                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::RECALL_ENCAMPMENT(), data, onSuccess, onFail));
}

void RequestsManager::ReinfoceRecall(const ReinfoceRecallRequest& data, const OnSuccess<RecallResponseData>& onSuccess,
                                     const OnFail& onFail) {
    // Shares RecallResponseData with the gather and encampment recalls, but needs a request type
    // of its own.
    Send(Post(OnlineConstants::REINFORCE_RECALL(), data, onSuccess, onFail));
}

void RequestsManager::ReinfoceDismiss(const ReinforceDismissRequest& data, const OnSuccess<std::string>& onSuccess,
                                      const OnFail& onFail) {
    // The answer is taken as a plain string, so callers get no structured data about the troops
    // from it.
    Send(Post(OnlineConstants::REINFORCE_DISMISS(), data, onSuccess, onFail));
}

void RequestsManager::ReinfoceGetCapacity(const ReinforceCapacityRequest& data,
                                          const OnSuccess<ReinforceCapacityResponse>& onSuccess, const OnFail& onFail) {
    // A query sent as a POST because it carries request data. It is not among LOCKING_ENDPOINTS,
    // while the recall and the dismissal are.
    Send(Post(OnlineConstants::REINFORCE_CAPACITY(), data, onSuccess, onFail));
}

void RequestsManager::GetEnemyMarchTroopsAction(const GetEnemyMarchTroopsRequestData& data,
                                                const OnSuccess<GetEnemyMarchTroopsResponseData>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_ENEMY_MARCH_TROOPS(), data, onSuccess, onFail));
}

void RequestsManager::RequestCreateRallyAction(const CreateRallyRequestData& data,
                                               const OnSuccess<RallyRecord>& onSuccess, const OnFail& onFail) {
    // Creating and joining both answer with a RallyRecord, so the caller can store either result
    // in the same way.
    Send(Post(OnlineConstants::CREATE_RALLY(), data, onSuccess, onFail));
}

void RequestsManager::RequestJoinRallyAction(const JoinRallyRequestData& data, const OnSuccess<RallyRecord>& onSuccess,
                                             const OnFail& onFail) {
    Send(Post(OnlineConstants::JOIN_RALLY(), data, onSuccess, onFail));
}

void RequestsManager::RequestRecallRallyAction(const RallyIdData& data, const OnSuccess<std::string>& onSuccess,
                                               const OnFail& onFail) {
    Send(Post(OnlineConstants::RECALL_RALLY(), data, onSuccess, onFail));
}

void RequestsManager::GetWorldItems(const WorldItemsRequestData& data,
                                    const OnSuccess<WorldItemsResponseData>& onSuccess, const OnFail& onFail) {
    // Despite its name, DISPATCH is the endpoint that answers with the world items. It does not
    // send a march.
    Send(Post(OnlineConstants::DISPATCH(), data, onSuccess, onFail));
}

void RequestsManager::GetLatestSpawnedTiles(const WorldItemsUpdateRequestData& data,
                                            const OnSuccess<WorldItemsResponseData>& onSuccess, const OnFail& onFail) {
    // Answers with the same type as GetWorldItems, so both results can pass through one handler,
    // though the request data differs.
    Send(Post(OnlineConstants::GET_LATEST_SPAWNED_TILES(), data, onSuccess, onFail));
}

base::TaskHandle RequestsManager::GetTilesInfo(const TilesRequestData& data,
                                               const OnSuccess<std::vector<RawTile>>& onSuccess, const OnFail& onFail) {
    // The one method here that gives the caller the handle of its task. The others return nothing,
    // so their callers can follow a request only through the callbacks.
    return Send(Post(OnlineConstants::GET_TILES(), data, onSuccess, onFail));
}

void RequestsManager::RequestTeleportAction(const TeleportRequestData& data,
                                            const OnSuccess<TeleportResponseData>& onSuccess, const OnFail& onFail) {
    // TELEPORT is among LOCKING_ENDPOINTS, unlike the map queries above it.
    Send(Post(OnlineConstants::TELEPORT(), data, onSuccess, onFail));
}

}  // namespace tidecrown
