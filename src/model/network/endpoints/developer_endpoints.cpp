/*
 * Sends the tutorial steps and the debug commands, which add currency, energy, shards and
 * materials, place or remove buildings and fill a kingdom. The methods are thin: the caller's data
 * goes to one address through Post and Send, and nothing here checks whether the player or the
 * build may use the command. Many of the answers are plain strings, so the callback learns that
 * the call went through but gets no typed data to apply. Commands with a typed answer hand back
 * data the caller can use to bring its own state up to date.
 */
#include "model/network/messages/developer_messages.h"
#include "model/network/messages/tutorial_messages.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

void RequestsManager::RequestFTUEActivateStep(const FTUEActivateStepRequestData& data,
                                              const OnSuccess<FTUEActivateStepResponseData>& onSuccess,
                                              const OnFail& onFail) {
    Send(Post(OnlineConstants::FTUE_ACTIVATE_STEP(), data, onSuccess, onFail));
}

void RequestsManager::RequestAddCityNPC(const AddCityNPCRequestData& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::FTUE_ADD_CITY_NPC(), data, onSuccess, onFail));
}

void RequestsManager::RequestRemoveCityNPC(const RemoveCityNPCRequestData& data,
                                           const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::FTUE_REMOVE_NPC(), data, onSuccess, onFail));
}

// A single address handles the toggle, so the wanted state has to come from data; the method
// itself does not know whether spawning is being switched on or off.
void RequestsManager::RequestToggleCityNPCSpawn(const ToggleCityNPCSpawnRequestData& data,
                                                const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::FTUE_TOGGLE_CITY_NPC_SPAWN(), data, onSuccess, onFail));
}

// Distinct from SendDestroyBuildingAction, the player's way to remove a building: it has its own
// address and request type, and the answer is a plain string instead of deconstruction data.
void RequestsManager::RequestBuildingRemove(const RemoveBuildingRequestData& data,
                                            const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::FTUE_BUILDING_REMOVE(), data, onSuccess, onFail));
}

void RequestsManager::RequestResetQuest(const ResetQuestRequestData& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_RESET_QUEST(), data, onSuccess, onFail));
}

// The step is optional. When it is given, the string itself is the body; when it is not, the
// request goes out through the form of Post without a body.
void RequestsManager::RequestFTUEResetStep(const std::optional<std::string>& data,
                                           const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    const std::string url = OnlineConstants::FTUE_RESET_STEP();
    // The test asks whether a value is present, not what it contains. For example, std::nullopt
    // takes the second branch, while an optional holding a step name takes the first and is
    // dereferenced only there.
    Send(data ? Post(url, *data, onSuccess, onFail) : Post(url, onSuccess, onFail));
}

void RequestsManager::RequestDebugGiveHC(const DebugGiveHCRequestData& data, const OnSuccess<std::string>& onSuccess,
                                         const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_GIVE_HC(), data, onSuccess, onFail));
}

void RequestsManager::RequestDebugGiveAC(const DebugGiveACRequestData& data, const OnSuccess<std::string>& onSuccess,
                                         const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_GIVE_AC(), data, onSuccess, onFail));
}

// Answers with a typed response, unlike the give commands above, so the caller can take the new
// figures from it.
void RequestsManager::RequestDebugAddEnergy(const DebugAddEnergyRequestData& data,
                                            const OnSuccess<DebugAddEnergyResponseData>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_ADD_ENERGY(), data, onSuccess, onFail));
}

// The answer is a plain string and not the BuildResponseData of the normal construction call, so a
// callback written for SendConstructAction does not fit.
void RequestsManager::RequestDebugBuild(const DebugBuildRequestData& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_BUILD(), data, onSuccess, onFail));
}

void RequestsManager::RequestDebugAddShards(const DebugAddShardsRequestData& data,
                                            const OnSuccess<DebugAddShardsResponseData>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_ADD_SHARDS(), data, onSuccess, onFail));
}

void RequestsManager::RequestDebugAddMaterials(const DebugAddMaterialsRequestData& data,
                                               const OnSuccess<DebugAddMaterialsResponseData>& onSuccess,
                                               const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_ADD_MATERIALS(), data, onSuccess, onFail));
}

// Takes its speedup settings from data, and the success callback receives a
// GlobalEventsSpeedupResponseData to work from.
void RequestsManager::RequestGlobalEventsSpeedup(const GlobalEventsSpeedupRequestData& data,
                                                 const OnSuccess<GlobalEventsSpeedupResponseData>& onSuccess,
                                                 const OnFail& onFail) {
    Send(Post(OnlineConstants::DEBUG_GLOBAL_EVENTS_SPEEDUP(), data, onSuccess, onFail));
}

void RequestsManager::RequestDebugPopulate(const PopulateKingdomRequestData& data,
                                           const OnSuccess<PopulateKingdomResponseData>& onSuccess,
                                           const OnFail& onFail) {
    Send(Post(OnlineConstants::POPULATE_KINGDOM(), data, onSuccess, onFail));
}

// Calls the SERVER_CRASH address through Get, with no body. Unlike the other calls here it takes
// nothing from the caller but the callbacks.
void RequestsManager::RequestCrashReport(const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    Send(Get(OnlineConstants::SERVER_CRASH(), onSuccess, onFail));
}

// Separate from RequestDebugGiveHC: the address and the request type both differ, so one cannot
// stand in for the other even though both answer with a string.
void RequestsManager::RequestAddHardCurrency(const AddHCRequestData& data, const OnSuccess<std::string>& onSuccess,
                                             const OnFail& onFail) {
    Send(Post(OnlineConstants::ADD_HARD_CURRENCY(), data, onSuccess, onFail));
}

}  // namespace tidecrown
