/*
 * Declares the game's calls to its server as typed methods: a caller passes a request struct and
 * optional callbacks, and later gets the decoded answer or an error. `Send` turns a
 * `ServerRequest` into a running `RequestCoroutine`. Some wrappers return the task's handle, so
 * that a coroutine can wait for the end, while the others return nothing and report through their
 * callbacks. Answers arrive by const reference, so a handler that keeps one should copy it.
 * Several operations share their request or answer structs, and then the method chosen is what
 * tells them apart.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/json/value.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "model/network/messages/message_declarations.h"
#include "model/network/pipeline/server_connection.h"
#include "model/network/request_error.h"

namespace tidecrown {

// With no underlying type given, a scoped enum is an int, so it can be passed by value from this
// declaration alone. The full definitions of `ItemType` and `MarchType` must keep int as well, or
// they conflict with these lines.
enum class ItemType;
enum class MarchType;
struct OnlineEventArgs;
// `Send` and `RequestCoroutine` take it by value, which a declaration may do with an incomplete
// type; whoever calls them needs the full definition.
struct ServerRequest;

using PreferenceEntries = base::OrderedMap<std::string, std::optional<PreferenceBytes>>;
/// None for a user whose army is gone.
using ArmiesByUser = base::OrderedMap<std::string, std::optional<GetArmyResponseData>>;
using LootsByTask = base::OrderedMap<std::string, Loots>;
template <class Mail>
using MailList = std::vector<base::Ref<Mail>>;

/// The one way to the game server, with a wrapper for each operation.
///
/// The resources, modifiers, timers and troops that an answer carries are applied before `onSuccess`
/// runs, and only when there is an `onSuccess`. `onFail` means that the server refused; a lost
/// connection restarts the game instead, and a restart drops every request without a callback.
class RequestsManager final : public base::Object {
public:
    /// One logical request, with its retries and its ticket refresh.
    base::Task RequestCoroutine(ServerRequest request);
    /// Downloads plain text, without envelope or scrambling.
    base::Task RequestDesingDataCoroutine(std::string url, OnSuccess<std::string> onSuccess, OnFail onFail);
    // Hands the task to the shared `CoroutineManager`. A caller with no need to wait can ignore
    // the handle, as `GetDesignData` does.
    base::TaskHandle StartCoroutine(base::Task routine);
    // The request moves on into the coroutine and its `RequestRoutine`, so it outlives the
    // caller's scope. The captures of its callbacks must do so too: a reference to a local
    // variable would dangle when the answer comes.
    base::TaskHandle Send(ServerRequest request);

    /// Queues the updates and timers among the events that came with an answer.
    static void ProcessNotifications(const std::vector<OnlineEventArgs>& notifications);
    /// False outside the play states.
    [[nodiscard]] static bool IsKnownErrorCode(int code);

    // `downloadPath` is appended to the design data address as it is, so it must bring any
    // separator it needs. Here `onFail` also reports a lost connection, as NETWORK_ERROR, and any
    // other failure as HTTP_ERROR; the game restarts right after it, even when no `onFail` was
    // given.
    void GetDesignData(const std::string& downloadPath, const OnSuccess<std::string>& onSuccess = {},
                       const OnFail& onFail = {});

    // The account, the session and the preference backup

    void Login(const OnSuccess<LoginDataResponse>& onSuccess = {}, const OnFail& onFail = {});
    // Returns its handle, so that a coroutine can wait for the new ticket before it goes on. The
    // end of the task does not by itself mean that a ticket came; `onSuccess` tells that.
    base::TaskHandle RefreshTicket(const TicketDataRequest& data, const OnSuccess<TicketDataResponse>& onSuccess = {},
                                   const OnFail& onFail = {});
    /// Never retried. A refused version and an HTTP failure go to `onFail`, so that another server can be tried.
    void CheckClientCompatibility(const OnSuccess<std::string>& onSuccess = {},
                                  const OnError<NoErrorData>& onFail = {});
    /// Needs no session.
    void ProgressionStatus(const ProgressionStatusRequestData& data,
                           const OnSuccess<ProgressionStatusResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // No argument names the progression to delete, so a caller can neither choose nor narrow it.
    // Success brings a string and no `LoginDataResponse`, so a new login is a separate call.
    void DeleteProgression(const OnSuccess<std::string>& onSuccess = {}, const OnFail& onFail = {});
    // Each platform account has its own request struct, so data for one does not pass by mistake
    // to the method for the other.
    void LinkGooglePlayAcc(const AssocGooglePlayRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});
    void LinkGameCenterAcc(const AssocGameCenterRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});
    void RegisterPushNotifications(const PushNotificationsRegisterData& data,
                                   const OnSuccess<LoginDataResponse>& onSuccess = {}, const OnFail& onFail = {});
    // Has no callbacks, so the caller learns neither of success nor of refusal. By the rules
    // above, a restart drops such a request, and nothing that its answer carries is applied.
    void SavePushNotificationOptions(const PushNotificationOptionsRequest& data);
    // The backup loop awaits the handle and keeps its batch until a callback settles it. The
    // request can also end with neither callback run, which is why the loop queues the old batch
    // again before the next one. A key without a value stands for a deletion. `PreferenceEntries`
    // is an alias in preference_entries.h too, and both must go on naming the same type.
    base::TaskHandle SetPlayerPrefsEntry(const PreferenceEntries& data, const OnSuccess<std::string>& onSuccess = {},
                                         const OnFail& onFail = {});

    // The city: buildings, troops and research

    void SendConstructAction(const BuildRequestData& data, const OnSuccess<BuildResponseData>& onSuccess = {},
                             const OnFail& onFail = {});
    // `CancelTaskRequestData` also serves the cancels of training or healing, research, crafting
    // and marches. The compiler therefore accepts the data of a research task here; the method
    // must be picked to match the task.
    void SendCancelBuildAction(const CancelTaskRequestData& data,
                               const OnSuccess<CancelBuildResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void SendDestroyBuildingAction(const DeconstructRequestData& data,
                                   const OnSuccess<DeconstructResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // Takes the same `TrainRequestData` as `SendInstantTrainAction`, but the answers differ.
    // Moving a call from one to the other means changing the handler's parameter type too.
    void SendTrainAction(const TrainRequestData& data, const OnSuccess<TrainResponseData>& onSuccess = {},
                         const OnFail& onFail = {});
    void SendInstantTrainAction(const TrainRequestData& data, const OnSuccess<InstantTrainResponseData>& onSuccess = {},
                                const OnFail& onFail = {});
    void HealAction(const HealRequestData& data, const OnSuccess<HealResponseData>& onSuccess = {},
                    const OnFail& onFail = {});
    void InstantHealAction(const HealRequestData& data, const OnSuccess<InstantHealResponseData>& onSuccess = {},
                           const OnFail& onFail = {});
    // One call for both kinds of task: the answer is a `CancelTrainResponseData` even when healing
    // was cancelled.
    void SendCancelTrainOrHealAction(const CancelTaskRequestData& data,
                                     const OnSuccess<CancelTrainResponseData>& onSuccess = {},
                                     const OnFail& onFail = {});
    void SendDismissAction(const DismissRequestData& data, const OnSuccess<TroopsResponse>& onSuccess = {},
                           const OnFail& onFail = {});
    // Test each value before reading it. An answer such as {u1: an army, u2: none} has two
    // entries, so a handler that counts entries to count armies gets one too many.
    void GetArmyAction(const GetArmyRequestData& data, const OnSuccess<ArmiesByUser>& onSuccess = {},
                       const OnFail& onFail = {});
    void ResearchAction(const ResearchRequestData& data, const OnSuccess<ResearchReponseData>& onSuccess = {},
                        const OnFail& onFail = {});
    void ResearchInstantAction(const ResearchRequestData& data,
                               const OnSuccess<ResearchInstantResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void SendCancelResearchAction(const CancelTaskRequestData& data,
                                  const OnSuccess<CancelResearchResponseData>& onSuccess = {},
                                  const OnFail& onFail = {});
    // Of little use without an `onSuccess`, since the resources in an answer are applied just when
    // there is one.
    void GetResources(const OnSuccess<GetResourcesResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void SendChangeNameAction(const ChangeNameRequestData& data,
                              const OnSuccess<ChangeNameResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void SetProtectedResources(const ProtectedResourcesRequirement& data, const OnSuccess<std::string>& onSuccess = {},
                               const OnFail& onFail = {});

    // Items, heroes, crafting and the store

    void BuyConsumableItemAction(const ItemRequestData& data, ItemType type,
                                 const OnSuccess<ItemActionResponseData>& onSuccess = {}, const OnFail& onFail = {});
    /// The timer is already shortened when `onSuccess` runs.
    void UseSpeedUpItemAction(const SpeedUpItemRequestData& data,
                              const OnSuccess<ItemActionResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // Takes the same `ItemRequestData` as `BuyConsumableItemAction`, though without an `ItemType`.
    // Data built for a purchase is accepted here as a use.
    void UseResourceItemAction(const ItemRequestData& data, const OnSuccess<ItemActionResponseData>& onSuccess = {},
                               const OnFail& onFail = {});
    // Speed-up, resource and utility items, and purchases too, answer with
    // `ItemActionResponseData`. One handler can serve them, but the answer's type does not tell it
    // which action ran.
    void UseUtilityItemAction(const UtilityRequestData& data, const OnSuccess<ItemActionResponseData>& onSuccess = {},
                              const OnFail& onFail = {});
    void UpgradeSkill(const UpgradeHeroSkillRequestData& data,
                      const OnSuccess<UpgradeHeroSkillResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void ResetHeroSkills(const ResetHeroSkillsRequestData& data,
                         const OnSuccess<ResetHeroSkillsResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void EquipHeroItem(const HeroEquipRequestData& data, const OnSuccess<HeroEquipResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    void UnequipHeroItem(const HeroUnequipRequestData& data, const OnSuccess<HeroUnequipResponseData>& onSuccess = {},
                         const OnFail& onFail = {});
    void SetCityLeader(const HeroSetLeaderRequestData& data, const OnSuccess<HeroSetLeaderResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    // Adding, removing and switching support heroes share both structs. Nothing but the method
    // name separates them, so a wrong choice compiles even with a typed handler.
    void AddSupportHero(const HeroSupportRequestData& data, const OnSuccess<HeroSupportResponseData>& onSuccess = {},
                        const OnFail& onFail = {});
    void RemoveSupportHero(const HeroSupportRequestData& data, const OnSuccess<HeroSupportResponseData>& onSuccess = {},
                           const OnFail& onFail = {});
    void SwitchSupportHero(const HeroSupportRequestData& data, const OnSuccess<HeroSupportResponseData>& onSuccess = {},
                           const OnFail& onFail = {});
    void Craft(const NormalCraftingRequestData& data, const OnSuccess<NormalCraftingResponseData>& onSuccess = {},
               const OnFail& onFail = {});
    void CancelCraftItemAction(const CancelTaskRequestData& data,
                               const OnSuccess<CancelCraftItemResponsaData>& onSuccess = {}, const OnFail& onFail = {});
    void UpgradeMaterial(const UpgradeMaterialRequestData& data, const OnSuccess<InventoryResponseData>& onSuccess = {},
                         const OnFail& onFail = {});
    void BreakItem(const BreakRequestData& data, const OnSuccess<InventoryResponseData>& onSuccess = {},
                   const OnFail& onFail = {});
    void GetAvailableTrades(const GetAvailableTradesRequest& data,
                            const OnSuccess<GetAvailableTradesResponse>& onSuccess = {}, const OnFail& onFail = {});
    void IAPStart(const IAPStartRequest& data, const OnSuccess<IAPStartResponse>& onSuccess = {},
                  const OnFail& onFail = {});
    void IAPValidate(const IAPValidateRequest& data, const OnSuccess<IAPValidateResponse>& onSuccess = {},
                     const OnFail& onFail = {});
    // Request and answer have the types of `IAPValidate`, so the two calls can be exchanged
    // without a compile error although they are separate operations. Make sure which one a caller
    // means before changing it.
    void GetTransactionRewards(const IAPValidateRequest& data, const OnSuccess<IAPValidateResponse>& onSuccess = {},
                               const OnFail& onFail = {});

    // Alliances

    void CreateAllianceAction(const CreateAllianceRequestData& data,
                              const OnSuccess<CreateAllianceResponseData>& onSuccess = {},
                              const OnError<CreateAllianceErrorResponseData>& onFail = {});
    // `onFail` gets the bare code here. `CreateAllianceAction` differs: its handler gets the whole
    // `RequestError`, with the error type, the code and the server's
    // `CreateAllianceErrorResponseData`, so a handler for one does not fit the other.
    void EditAllianceAction(const EditAllianceRequestData& data,
                            const OnSuccess<EditAllianceResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void DeleteAllianceAction(const DeleteAllianceRequestData& data,
                              const OnSuccess<DeleteAllianceResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // The entries are `ListAlliancesResponseData` values and not `AllianceData`; a caller that
    // needs the latter asks with `RequestAllianceInfoAction`. The list can be empty.
    void RequestListAllianceAction(const ListAlliancesRequestData& data,
                                   const OnSuccess<std::vector<ListAlliancesResponseData>>& onSuccess = {},
                                   const OnFail& onFail = {});
    // Can be awaited, whereas `RequestAllianceInfoAction` reports through its callbacks alone.
    // Both hand over a `Ref`: copying it shares the `AllianceData`, so a change made through one
    // holder is seen by the others.
    base::TaskHandle GetUserAllianceAction(const GetUserAllianceRequest& data,
                                           const OnSuccess<base::Ref<AllianceData>>& onSuccess = {},
                                           const OnFail& onFail = {});
    void RequestAllianceInfoAction(const AllianceInfoRequestData& data,
                                   const OnSuccess<base::Ref<AllianceData>>& onSuccess = {}, const OnFail& onFail = {});
    void RequestJoinAllianceAction(const JoinAllianceRequestData& data,
                                   const OnSuccess<JoinAllianceResponseData>& onSuccess = {},
                                   const OnFail& onFail = {});
    void LeaveAllianceAction(const LeaveAllianceRequestData& data,
                             const OnSuccess<LeaveAllianceResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void TransferLeadershipAction(const TransferLeadershipRequestData& data,
                                  const OnSuccess<TransferLeadershipResponseData>& onSuccess = {},
                                  const OnFail& onFail = {});
    void RequestGetClanPendingApplication(const ClanPendingApplicationsRequestData& data,
                                          const OnSuccess<ClanPendingApplicationsResponseData>& onSuccess = {},
                                          const OnFail& onFail = {});
    void RequestAnswerApplication(const AnswerApplicationRequestData& data,
                                  const OnSuccess<AnswerApplicationResponseData>& onSuccess = {},
                                  const OnFail& onFail = {});
    void RequestMultipleAnswerApplication(const AnswerMultipleRequestData& data,
                                          const OnSuccess<AnswerResponseData>& onSuccess = {},
                                          const OnFail& onFail = {});
    void RequestPendingInvitesAction(const PendingInvitesRequestData& data,
                                     const OnSuccess<PendingInvitesResponseData>& onSuccess = {},
                                     const OnFail& onFail = {});
    void RequestChangeAllianceRole(const ChangeRoleRequestData& data,
                                   const OnSuccess<ChangeRoleResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void KickOutAction(const KickOutRequestData& data, const OnSuccess<KickOutResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    // The answer is an untyped JSON value, so the handler must check its shape before it reads a
    // field; no struct does that for it.
    void RequestAllianceHelpAction(const RequestAllianceHelpRequestData& data,
                                   const OnSuccess<base::json::Value>& onSuccess = {}, const OnFail& onFail = {});
    // Loot is grouped under one key per task and not summed, so a handler that wants a total must
    // go through the entries; an empty map has none to add.
    void OfferAllianceHelpAction(const OfferAllianceHelpRequestData& data, const OnSuccess<LootsByTask>& onSuccess = {},
                                 const OnFail& onFail = {});
    void GetAllianceHelpAction(const OnSuccess<std::vector<AllianceHelpData>>& onSuccess = {},
                               const OnFail& onFail = {});
    void RequestAllianceReinforcements(const GetAllianceReinforceRequestData& data,
                                       const OnSuccess<std::vector<TimerData>>& onSuccess = {},
                                       const OnFail& onFail = {});
    void AllianceProfileStatsAction(const AllianceProfileRequestData& data,
                                    const OnSuccess<AllianceProfileResponseData>& onSuccess = {},
                                    const OnFail& onFail = {});

    // Marches, rallies and the sea map

    /// For attacks, reinforcements, gathering trips and encampments.
    void RequestMarchAction(MarchType type, const MarchRequestData& data,
                            const OnSuccess<SendMarchResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // Takes no `MarchType` and answers with the `TimerData` itself, where `RequestMarchAction`
    // gives a `SendMarchResponseData`; a march handler does not fit here.
    void RequestScoutAction(const ScoutRequestData& data, const OnSuccess<TimerData>& onSuccess = {},
                            const OnFail& onFail = {});
    void SendResources(const SendResourcesRequestData& data, const OnSuccess<SendResourcesResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    void GetSendResourcesLimits(const OnSuccess<SendResourcesLimitsResponseData>& onSuccess = {},
                                const OnFail& onFail = {});
    void NPCCityAttackAction(const NPCCityAttackRequestData& data,
                             const OnSuccess<NPCCityAttackResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // The answer has the type of a sent march, so a handler shared with `RequestMarchAction` can't
    // tell from the type whether a march was started or cancelled.
    void SendCancelMarchAction(const CancelTaskRequestData& data,
                               const OnSuccess<SendMarchResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // Shares both structs with `RequestRecallEncampmentAction`. A recall sent through the wrong
    // one of the two still compiles, so the choice must follow the kind of march.
    void RequestRecallGatherAction(const RecallRequestData& data, const OnSuccess<RecallResponseData>& onSuccess = {},
                                   const OnFail& onFail = {});
    void RequestRecallEncampmentAction(const RecallRequestData& data,
                                       const OnSuccess<RecallResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void ReinfoceRecall(const ReinfoceRecallRequest& data, const OnSuccess<RecallResponseData>& onSuccess = {},
                        const OnFail& onFail = {});
    void ReinfoceDismiss(const ReinforceDismissRequest& data, const OnSuccess<std::string>& onSuccess = {},
                         const OnFail& onFail = {});
    void ReinfoceGetCapacity(const ReinforceCapacityRequest& data,
                             const OnSuccess<ReinforceCapacityResponse>& onSuccess = {}, const OnFail& onFail = {});
    void GetEnemyMarchTroopsAction(const GetEnemyMarchTroopsRequestData& data,
                                   const OnSuccess<GetEnemyMarchTroopsResponseData>& onSuccess = {},
                                   const OnFail& onFail = {});
    void RequestCreateRallyAction(const CreateRallyRequestData& data, const OnSuccess<RallyRecord>& onSuccess = {},
                                  const OnFail& onFail = {});
    void RequestJoinRallyAction(const JoinRallyRequestData& data, const OnSuccess<RallyRecord>& onSuccess = {},
                                const OnFail& onFail = {});
    void RequestRecallRallyAction(const RallyIdData& data, const OnSuccess<std::string>& onSuccess = {},
                                  const OnFail& onFail = {});
    void GetWorldItems(const WorldItemsRequestData& data, const OnSuccess<WorldItemsResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    // Answers with `WorldItemsResponseData`, as `GetWorldItems` does, though the two requests
    // differ. A handler that replaces its items on one call and adds to them on the other must
    // know which one it serves.
    void GetLatestSpawnedTiles(const WorldItemsUpdateRequestData& data,
                               const OnSuccess<WorldItemsResponseData>& onSuccess = {}, const OnFail& onFail = {});
    // The handle lets a coroutine load one set of tiles after another without overlapping
    // requests. The vector can be empty, so do not read its first element unchecked.
    base::TaskHandle GetTilesInfo(const TilesRequestData& data, const OnSuccess<std::vector<RawTile>>& onSuccess = {},
                                  const OnFail& onFail = {});
    void RequestTeleportAction(const TeleportRequestData& data, const OnSuccess<TeleportResponseData>& onSuccess = {},
                               const OnFail& onFail = {});

    // Quests, events, gifts, cargo and statistics

    void ClaimQuestReward(const ClaimQuestRewardRequestData& data,
                          const OnSuccess<ClaimQuestRewardResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void SendTriggerMiscQuest(const QuestRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                              const OnFail& onFail = {});
    // Takes the same `QuestRequestData` as `SendTriggerMiscQuest`, so the compiler does not notice
    // when data meant for one goes to the other.
    void GetGameEventLeaderboard(const QuestRequestData& data,
                                 const OnSuccess<GameEventLeaderboardResponseData>& onSuccess = {},
                                 const OnFail& onFail = {});
    // `isLeaderboardReward` has no default, so each call must say which reward it claims; the data
    // struct is the same for both.
    void ClaimGameEventReward(const GameEventClaimRewardRequestData& data, bool isLeaderboardReward,
                              const OnSuccess<std::string>& onSuccess = {}, const OnFail& onFail = {});
    void ClaimGifts(const ClaimGiftsRequestData& data, const OnSuccess<ClaimResponseData>& onSuccess = {},
                    const OnFail& onFail = {});
    void GetCargoQuests(const OnSuccess<TimedQuestsGetResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void CargoOffload(const TimedQuestsOffloadRequestData& data,
                      const OnSuccess<TimedQuestsOffloadResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void ClaimCargoQuestReward(const TimedQuestsCollectRequestData& data,
                               const OnSuccess<TimedQuestsCollectResponseData>& onSuccess = {},
                               const OnFail& onFail = {});
    void CargoChance(const TimedQuestsChanceRequestData& data,
                     const OnSuccess<TimedQuestsChanceResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void RefuelFlame(const OnSuccess<TimedRewardsEndpointData>& onSuccess = {}, const OnFail& onFail = {});
    void TimedGift(const OnSuccess<TimedGiftEndpointData>& onSuccess = {}, const OnFail& onFail = {});
    void GetStatistics(const GetStatisticsRequest& data, const OnSuccess<StatisticsData>& onSuccess = {},
                       const OnFail& onFail = {});
    // Gives back text and no `StatisticsData`, so a caller that shows the figures has to ask for
    // them with `GetStatistics`.
    void UpgradeStatistics(const UpdateStatisticsRequest& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});

    // Mail and reports

    void SendMail(const SendMailRequestData& data, const OnSuccess<SendMailResponseData>& onSuccess = {},
                  const OnFail& onFail = {});
    void SendClanMail(const SendClanMailRequestData& data, const OnSuccess<SendMailResponseData>& onSuccess = {},
                      const OnFail& onFail = {});
    void ReadMail(const IdentifyMailRequestData& data, const OnSuccess<ReadMailResponseData>& onSuccess = {},
                  const OnFail& onFail = {});
    // The inbox and outbox forms have identical parameter types. The method chooses the box, so
    // the data of an outbox mail passed here is not caught by the compiler.
    void SaveInboxMail(const IdentifyMailRequestData& data, const OnSuccess<SaveDeleteResponseData>& onSuccess = {},
                       const OnFail& onFail = {});
    void SaveOutboxMail(const IdentifyMailRequestData& data, const OnSuccess<SaveDeleteResponseData>& onSuccess = {},
                        const OnFail& onFail = {});
    void DeleteReportAction(const ReportDeleteRequestData& data,
                            const OnSuccess<ReportDeleteResponseData>& onSuccess = {}, const OnFail& onFail = {});
    /// `Mail` is the record class of the box: inbox, outbox or saved.
    template <class Mail>
    void DeleteMail(const IdentifyMailRequestData& data, const OnSuccess<SaveDeleteResponseData>& onSuccess = {},
                    const OnFail& onFail = {});
    // `Mail` can be deduced when a ready `OnSuccess<MailList<Mail>>` is passed, but not from a
    // lambda or from a call without a handler; those must name it, as in `GetMails<Record>(data,
    // handler)`. `DeleteMail` needs it named in every call, since none of its parameters mentions
    // it.
    template <class Mail>
    void GetMails(const IdentifyMailRequestData& data, const OnSuccess<MailList<Mail>>& onSuccess = {},
                  const OnFail& onFail = {});

    // The tutorial and the developer tools

    void RequestFTUEActivateStep(const FTUEActivateStepRequestData& data,
                                 const OnSuccess<FTUEActivateStepResponseData>& onSuccess = {},
                                 const OnFail& onFail = {});
    void RequestAddCityNPC(const AddCityNPCRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});
    void RequestRemoveCityNPC(const RemoveCityNPCRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                              const OnFail& onFail = {});
    void RequestToggleCityNPCSpawn(const ToggleCityNPCSpawnRequestData& data,
                                   const OnSuccess<std::string>& onSuccess = {}, const OnFail& onFail = {});
    void RequestBuildingRemove(const RemoveBuildingRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                               const OnFail& onFail = {});
    void RequestResetQuest(const ResetQuestRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});
    // `std::nullopt` is accepted besides a string. The parameter has no default, so the caller has
    // to write one or the other.
    void RequestFTUEResetStep(const std::optional<std::string>& data, const OnSuccess<std::string>& onSuccess = {},
                              const OnFail& onFail = {});
    void RequestDebugGiveHC(const DebugGiveHCRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                            const OnFail& onFail = {});
    void RequestDebugGiveAC(const DebugGiveACRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                            const OnFail& onFail = {});
    // Gives a typed answer, as the shard and material calls do; `RequestDebugGiveHC` and
    // `RequestDebugGiveAC` give text, so their handlers get no struct to read a new amount from.
    void RequestDebugAddEnergy(const DebugAddEnergyRequestData& data,
                               const OnSuccess<DebugAddEnergyResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void RequestDebugBuild(const DebugBuildRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                           const OnFail& onFail = {});
    void RequestDebugAddShards(const DebugAddShardsRequestData& data,
                               const OnSuccess<DebugAddShardsResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void RequestDebugAddMaterials(const DebugAddMaterialsRequestData& data,
                                  const OnSuccess<DebugAddMaterialsResponseData>& onSuccess = {},
                                  const OnFail& onFail = {});
    void RequestGlobalEventsSpeedup(const GlobalEventsSpeedupRequestData& data,
                                    const OnSuccess<GlobalEventsSpeedupResponseData>& onSuccess = {},
                                    const OnFail& onFail = {});
    void RequestDebugPopulate(const PopulateKingdomRequestData& data,
                              const OnSuccess<PopulateKingdomResponseData>& onSuccess = {}, const OnFail& onFail = {});
    void RequestCrashReport(const OnSuccess<std::string>& onSuccess = {}, const OnFail& onFail = {});
    void RequestAddHardCurrency(const AddHCRequestData& data, const OnSuccess<std::string>& onSuccess = {},
                                const OnFail& onFail = {});

    // `RequestDesingDataCoroutine` uses the connection directly and so goes without the retries
    // and the ticket refresh of `RequestCoroutine`; any other direct use does too.
    ServerConnection serverConn;

    /// With the URL: before each attempt, and when its exchange has ended in any way.
    base::Event<const std::string&> OnServerRequestStart;
    // One logical request can raise this and `OnServerRequestStart` several times: three attempts
    // give three starts and three completions. A completion does not mean success.
    base::Event<const std::string&> OnServerRequestComplete;
    /// The request's id, and the real time at which it was sent.
    base::Event<int, float> onServerRequest;
    /// The request's id, its URL, the real time at which the exchange ended, and the server's own time for it.
    base::Event<int, const std::string&, float, float> onServerResponse;
    /// The result code, the answer with its secrets masked, and the URL.
    base::Event<int, const std::string&, const std::string&> serverCrashEvent;
};

/// The requests manager of the current registry.
[[nodiscard]] RequestsManager& Requests();

}  // namespace tidecrown
