/*
 * Sends the requests that change or read a city: building, training, healing, research, resources,
 * its name and the army. Most methods post the caller's data unchanged to one address, while
 * building and training choose the address from a flag inside that data. Training, healing and
 * research come in a timed and an instant form that share address and request type and differ in
 * the answer they expect. The methods keep no state, so results reach the game through the success
 * callbacks.
 */
#include "model/network/messages/city_messages.h"
#include "model/network/messages/troop_records.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

// Picks the address for both training calls, so the timed and the instant form cannot drift apart.
// With data.traps set the result is TRAIN_MYTHIC, otherwise TRAIN_TROOPS.
std::string TrainingUrl(const TrainRequestData& data) {
    return data.traps ? OnlineConstants::TRAIN_MYTHIC() : OnlineConstants::TRAIN_TROOPS();
}

}  // namespace

void RequestsManager::SendConstructAction(const BuildRequestData& data, const OnSuccess<BuildResponseData>& onSuccess,
                                          const OnFail& onFail) {
    // An upgrade and a new building share one request type, and isUpgrade alone decides the
    // address: true gives UPGRADE_BUILD, false CONSTRUCT_BUILD. The flag must be right before the
    // call, because the choice is made here.
    Send(Post(data.isUpgrade ? OnlineConstants::UPGRADE_BUILD() : OnlineConstants::CONSTRUCT_BUILD(), data, onSuccess,
              onFail));
}

void RequestsManager::SendCancelBuildAction(const CancelTaskRequestData& data,
                                            const OnSuccess<CancelBuildResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::CANCEL_BUILD(), data, onSuccess, onFail));
}

void RequestsManager::SendDestroyBuildingAction(const DeconstructRequestData& data,
                                                const OnSuccess<DeconstructResponseData>& onSuccess,
                                                const OnFail& onFail) {
    Send(Post(OnlineConstants::DECONSTRUCT_BUILD(), data, onSuccess, onFail));
}

void RequestsManager::SendTrainAction(const TrainRequestData& data, const OnSuccess<TrainResponseData>& onSuccess,
                                      const OnFail& onFail) {
    Send(Post(TrainingUrl(data), data, onSuccess, onFail));
}

// Address and body are built just as in SendTrainAction. Nothing in this method marks the request
// as instant, so whatever tells the server so has to be in data already; the method only has the
// answer read as InstantTrainResponseData.
void RequestsManager::SendInstantTrainAction(const TrainRequestData& data,
                                             const OnSuccess<InstantTrainResponseData>& onSuccess,
                                             const OnFail& onFail) {
    Send(Post(TrainingUrl(data), data, onSuccess, onFail));
}

void RequestsManager::HealAction(const HealRequestData& data, const OnSuccess<HealResponseData>& onSuccess,
                                 const OnFail& onFail) {
    Send(Post(OnlineConstants::HEAL_TROOPS(), data, onSuccess, onFail));
}

// Posts to the same address as HealAction with the same request type. Choosing the method that
// does not match the data would have the answer read as the wrong type.
void RequestsManager::InstantHealAction(const HealRequestData& data,
                                        const OnSuccess<InstantHealResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::HEAL_TROOPS(), data, onSuccess, onFail));
}

// One address serves both cancellations, so the kind of task is not visible in the address. The
// task named in data settles what is cancelled.
void RequestsManager::SendCancelTrainOrHealAction(const CancelTaskRequestData& data,
                                                  const OnSuccess<CancelTrainResponseData>& onSuccess,
                                                  const OnFail& onFail) {
    Send(Post(OnlineConstants::CANCEL_TRAIN_TROOPS(), data, onSuccess, onFail));
}

void RequestsManager::SendDismissAction(const DismissRequestData& data, const OnSuccess<TroopsResponse>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::DISMISS_TROOPS(), data, onSuccess, onFail));
}

void RequestsManager::GetArmyAction(const GetArmyRequestData& data, const OnSuccess<ArmiesByUser>& onSuccess,
                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_ARMY(), data, onSuccess, onFail));
}

void RequestsManager::ResearchAction(const ResearchRequestData& data, const OnSuccess<ResearchReponseData>& onSuccess,
                                     const OnFail& onFail) {
    Send(Post(OnlineConstants::RESEARCH(), data, onSuccess, onFail));
}

// Shares its address with ResearchAction; again the expected answer type is what differs.
void RequestsManager::ResearchInstantAction(const ResearchRequestData& data,
                                            const OnSuccess<ResearchInstantResponseData>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::RESEARCH(), data, onSuccess, onFail));
}

void RequestsManager::SendCancelResearchAction(const CancelTaskRequestData& data,
                                               const OnSuccess<CancelResearchResponseData>& onSuccess,
                                               const OnFail& onFail) {
    Send(Post(OnlineConstants::CANCEL_RESEARCH(), data, onSuccess, onFail));
}

// The one read in this group that goes out through Get, with no request data.
void RequestsManager::GetResources(const OnSuccess<GetResourcesResponseData>& onSuccess, const OnFail& onFail) {
    Send(Get(OnlineConstants::GET_RESOURCES(), onSuccess, onFail));
}

void RequestsManager::SendChangeNameAction(const ChangeNameRequestData& data,
                                           const OnSuccess<ChangeNameResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::VILLAGE_NAME(), data, onSuccess, onFail));
}

// The body is the ProtectedResourcesRequirement itself, without a separate request type around it,
// so changing that type also changes what is sent.
void RequestsManager::SetProtectedResources(const ProtectedResourcesRequirement& data,
                                            const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::SET_PROTECTED_RESOURCES(), data, onSuccess, onFail));
}

}  // namespace tidecrown
