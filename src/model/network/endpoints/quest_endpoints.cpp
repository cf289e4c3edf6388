/*
 * Sends the requests for quests, game events, gifts, cargo quests and statistics. Each method
 * binds one endpoint to its request and response types and passes the callbacks on unchanged, so
 * the outcome reaches the caller only through them. Most of the logic lies in the choice of
 * endpoint and types; nothing is checked or stored before sending.
 */
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/statistics_data.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/online_constants.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

void RequestsManager::ClaimQuestReward(const ClaimQuestRewardRequestData& data,
                                       const OnSuccess<ClaimQuestRewardResponseData>& onSuccess, const OnFail& onFail) {
    // This endpoint is among LOCKING_ENDPOINTS, so the UI stays locked while the claim is pending.
    Send(Post(OnlineConstants::QUESTS_CLAIM_REWARD(), data, onSuccess, onFail));
}

void RequestsManager::SendTriggerMiscQuest(const QuestRequestData& data, const OnSuccess<std::string>& onSuccess,
                                           const OnFail& onFail) {
    // Uses the same QuestRequestData as GetGameEventLeaderboard, so only the endpoint decides what
    // the server does with it. The answer is a plain string.
    Send(Post(OnlineConstants::TRIGGER_MISC_QUEST(), data, onSuccess, onFail));
}

void RequestsManager::GetGameEventLeaderboard(const QuestRequestData& data,
                                              const OnSuccess<GameEventLeaderboardResponseData>& onSuccess,
                                              const OnFail& onFail) {
    Send(Post(OnlineConstants::EVENTS_LEADERBOARD(), data, onSuccess, onFail));
}

void RequestsManager::ClaimGameEventReward(const GameEventClaimRewardRequestData& data, bool isLeaderboardReward,
                                           const OnSuccess<std::string>& onSuccess, const OnFail& onFail) {
    // Both kinds of reward share one request type and one answer type, and the flag selects the
    // endpoint: true posts to EVENTS_CLAIM_LEADERBOARD_REWARD, false to EVENTS_CLAIM_REWARD.
    // Neither is among LOCKING_ENDPOINTS, so a caller cannot count on that list to hold back a
    // second tap.
    Send(Post(isLeaderboardReward ? OnlineConstants::EVENTS_CLAIM_LEADERBOARD_REWARD()
                                  : OnlineConstants::EVENTS_CLAIM_REWARD(),
              data, onSuccess, onFail));
}

void RequestsManager::ClaimGifts(const ClaimGiftsRequestData& data, const OnSuccess<ClaimResponseData>& onSuccess,
                                 const OnFail& onFail) {
    Send(Post(OnlineConstants::GIFTS_CLAIM(), data, onSuccess, onFail));
}

void RequestsManager::GetCargoQuests(const OnSuccess<TimedQuestsGetResponseData>& onSuccess, const OnFail& onFail) {
    // Reads the cargo quests with a GET, as there is nothing to send. The three cargo methods
    // below change state or carry data, and use POST.
    Send(Get(OnlineConstants::GET_CARGO_QUESTS(), onSuccess, onFail));
}

void RequestsManager::CargoOffload(const TimedQuestsOffloadRequestData& data,
                                   const OnSuccess<TimedQuestsOffloadResponseData>& onSuccess, const OnFail& onFail) {
    Send(Post(OnlineConstants::CARGO_OFFLOAD(), data, onSuccess, onFail));
}

void RequestsManager::ClaimCargoQuestReward(const TimedQuestsCollectRequestData& data,
                                            const OnSuccess<TimedQuestsCollectResponseData>& onSuccess,
                                            const OnFail& onFail) {
    Send(Post(OnlineConstants::CARGO_QUESTS_CLAIM_REWARD(), data, onSuccess, onFail));
}

void RequestsManager::CargoChance(const TimedQuestsChanceRequestData& data,
                                  const OnSuccess<TimedQuestsChanceResponseData>& onSuccess, const OnFail& onFail) {
    // Unlike CARGO_OFFLOAD and CARGO_QUESTS_CLAIM_REWARD, this endpoint is not among
    // LOCKING_ENDPOINTS.
    Send(Post(OnlineConstants::CARGO_CHANCE(), data, onSuccess, onFail));
}

void RequestsManager::RefuelFlame(const OnSuccess<TimedRewardsEndpointData>& onSuccess, const OnFail& onFail) {
    // A POST without request data, through the shorter form of Post. It must not become a GET
    // merely because it has no body.
    Send(Post(OnlineConstants::REFUEL_FLAME(), onSuccess, onFail));
}

void RequestsManager::TimedGift(const OnSuccess<TimedGiftEndpointData>& onSuccess, const OnFail& onFail) {
    // Like RefuelFlame, it posts without data, but it expects a TimedGiftEndpointData in return.
    Send(Post(OnlineConstants::TIMED_GIFT(), onSuccess, onFail));
}

void RequestsManager::GetStatistics(const GetStatisticsRequest& data, const OnSuccess<StatisticsData>& onSuccess,
                                    const OnFail& onFail) {
    Send(Post(OnlineConstants::GET_STATISTICS(), data, onSuccess, onFail));
}

void RequestsManager::UpgradeStatistics(const UpdateStatisticsRequest& data, const OnSuccess<std::string>& onSuccess,
                                        const OnFail& onFail) {
    // Takes an UpdateStatisticsRequest and yields only a string. A caller that wants the new
    // figures has to ask GetStatistics for them.
    Send(Post(OnlineConstants::UPGRADE_STATISTICS(), data, onSuccess, onFail));
}

}  // namespace tidecrown
