#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "base/task.h"
#include "model/kingdom/players_alliance.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/request_error.h"
#include "model/social/alliance/alliance_news.h"

namespace tidecrown {

class RallyData;
struct JoinAllianceNotificationData;
struct KickOutPlayerData;
struct Loots;

/// The player's alliance: its record, the membership actions, the requests for help, and which of
/// those requests and of the rallies the player has seen. Every callback may be empty.
class AllianceManager final : public PlayersAlliance {
public:
    NAMED_MEMBER_ENUM(AllianceAction, Join, Request, Invite, Join_from_application, Leave, Kicked, Delete, Create,
                      Not_accepted);

    using AllianceRef = base::Ref<AllianceData>;
    using MemberRef = base::Ref<MemberData>;
    using HelpList = std::vector<AllianceHelpData>;
    using Ids = std::vector<std::string>;
    using Rallies = std::vector<base::Ref<RallyData>>;
    /// The alliance is null when the action is `Request`.
    using OnJoin = base::Action<AllianceAction, const AllianceRef&>;
    using OnHelpGiven = base::Action<const Ids&, const Loots&>;

    /// The failure code of a refusal that needed no request.
    static constexpr int INTERNAL_ALLIANCE_ERROR = 101;
    static constexpr const char* POWER = "power";
    static constexpr const char* GLOBAL_POWER = "global_power";
    static constexpr const char* COMBAT = "combat";
    static constexpr const char* KILL_POWER = "enemy_power_destroyed";
    static constexpr const char* PREFS_LAST_CONNECTION_DATE = "LAST_CONNECTION";
    static constexpr const char* KEY_HELPS_OFFERED_SEEN = "helps_offered_seen";
    static constexpr const char* KEY_RALLIES_SEEN = "rallies_seen";

    AllianceManager();

    void Init();
    void Update();
    void Reset() override;

    // Membership

    /// Null until it is fetched; its id is empty while the player is in no alliance.
    [[nodiscard]] AllianceRef UserAlliance() const override { return _userAlliance; }
    void SetUserAlliance(AllianceRef alliance) { _userAlliance = std::move(alliance); }
    [[nodiscard]] bool IsInAlliance() const;
    /// The player's power changed: the alliance's follows. The statistics, made after the alliance, are wired to this.
    void AddPlayersPower(std::int64_t change);
    /// Answers at once from the cache. Callers who come during a fetch share it.
    void GetAllianceData(OnAlliance onSucceded, OnFail onFail = {});
    /// Calls back at once for a member, and never otherwise.
    void TryGetAlianceData(const OnAlliance& onSucces) const override;
    /// Drops the cached alliance and all that follows from it.
    void ResetAllianceData();

    void CreateAlliance(const CreateAllianceRequestData& data, OnAlliance onSuccess = {},
                        OnError<CreateAllianceErrorResponseData> onFail = {});
    void EditAlliance(const EditAllianceRequestData& data, OnAlliance onSuccess = {}, OnFail onFail = {});
    void JoinAlliance(const std::string& allianceId, OnJoin onSuccess = {}, OnFail onFail = {});
    void JoinAlliance(const std::string& allianceId, const std::string& message, OnJoin onSuccess, OnFail onFail);
    /// These two only ask: the membership ends with the event that the server then pushes.
    void LeaveAlliance(OnFail onFail = {});
    void DeleteAlliance(OnFail onFail = {});
    void TransferLeadership(const std::string& user_id, base::Action<> onSuccess = {}, OnFail onFail = {});

    void GetMemebers(OnSuccess<std::vector<MemberRef>> onSuccess, OnFail onFail = {});
    void UpdateAllianceMemebrs(const std::string& allianceID, OnAlliance onSuccess = {}, OnFail onFail = {});
    void UpdateAllianceProfileData(const std::string& allianceId,
                                   const OnSuccess<AllianceProfileResponseData>& onSuccess, const OnFail& onFail = {});
    /// Of the player's own alliance.
    void UpdateAllianceProfileData(base::Action<const AllianceProfileResponseData&, const AllianceRef&> onSuccess,
                                   OnFail onFail = {});

    /// The popups for the refusals that all alliance requests share.
    static void AllianceFailCallback(int error);

    /// Completes a join that the server has accepted.
    void OnAllianceJoin(const std::string& allianceId, OnJoin onSuccess, OnFail onFail);
    void OnAllianceDeleted(const DeleteAllianceResponseData& data);
    void OnUserJoinedAlliance(const JoinAllianceNotificationData& data);
    void OnUserLeavesAlliance(const KickOutPlayerData& data);
    /// Applies a change that the server has pushed.
    void ChangeRole(const std::string& userId, const std::string& role);

    base::Event<AllianceAction, const MemberRef&> onUserJoinAlliance;
    base::Event<AllianceAction, const MemberRef&> onUserLeaveAlliance;
    base::Event<AllianceAction, const AllianceRef&> onJoinAlliance;
    /// With the alliance as it was.
    base::Event<AllianceAction, const AllianceRef&> onLeaveAlliance;
    /// With the previous role.
    base::Event<const MemberRef&, MemberType> onRoleChange;
    /// What the player is to be told of, once each.
    base::Event<const AllianceNews&> OnNews;
    /// The player's alliance is forgotten until it is fetched again.
    base::Event<> OnAllianceDataReset;
    /// The player has joined, founded, edited or left an alliance, and it has been fetched again: what the alliance
    /// offers is to be fetched anew.
    base::Event<> OnPlayersAllianceChanged;

    // Help, in alliance_help.cpp. Requests are values: follow one by its `task_id`.

    /// The player's own requests come first.
    void GetAllianceHelp(OnSuccess<HelpList> onSuccess = {}, OnFail onFail = {});
    /// None until loaded.
    [[nodiscard]] const std::optional<HelpList>& GetAllianceHelpRequests() const { return _allianceHelpDataList; }
    [[nodiscard]] int GetAllianceHelpRequestsCount() const;
    [[nodiscard]] bool CanRequestHelp(const std::string& taskId) const;
    /// The request reaches the list with the event that the server then pushes.
    void RequestAllianceHelp(const std::string& taskId, const std::string& taskType, OnFail onFail = {});
    void OfferAllianceHelp(const std::string& taskId, OnHelpGiven onSucces = {}, OnFail onFail = {});
    void OfferAllianceHelp(const Ids& taskIds, OnHelpGiven onSucces = {}, OnFail onFail = {});
    /// A task's caption and name, in the player's language.
    [[nodiscard]] static std::pair<std::string, std::string> ProgressBarLocalizationText(const std::string& taskType,
                                                                                         const TimerArgs& timerArgs);

    /// The rewarded helps that the player has given today.
    [[nodiscard]] std::int64_t HelpsOffered() const { return _helpsOffered; }
    void SetHelpsOffered(std::int64_t count);

    void OnAllianceHelpRequested(const RequestAllianceHelpResponseData& data);
    void OnAllianceHelpOffered(const OfferAllianceHelpResponseData& data);
    void OnAllianceHelpRemoved(const Ids& taskIds);
    /// A member's town hall has reached `level`.
    void MaxHelpChanged(const std::string& userId, int level);

    auto SubscribeToAllianceHelpRequested(auto... listener) { return _onAllianceHelpRequested.Add(listener...); }
    void UnsubscribeToAllianceHelpRequested(auto... listener) { _onAllianceHelpRequested.Remove(listener...); }
    void UnsubscribeFromAllianceHelpRequested(auto... listener) { _onAllianceHelpRequested.Remove(listener...); }
    /// The listener receives the request and the helper's id.
    auto SubscribeToAllianceHelpOffered(auto... listener) { return _onAllianceHelpOffered.Add(listener...); }
    void UnsubscribeToAllianceHelpOffered(auto... listener) { _onAllianceHelpOffered.Remove(listener...); }
    auto SubscribeToAllianceHelpRemoved(auto... listener) { return _onAllianceHelpRemove.Add(listener...); }
    void UnsubscribeToAllianceHelpRemoved(auto... listener) { _onAllianceHelpRemove.Remove(listener...); }
    /// Raised on every frame.
    auto SubscribeToAllianceHelpUpdate(auto... listener) { return _onAllianceHelpUpdate.Add(listener...); }
    void UnsubscribeToAllianceHelpUpdate(auto... listener) { _onAllianceHelpUpdate.Remove(listener...); }

    /// The player's own help was rewarded.
    base::Event<const Ids&> onHelpOffered;
    base::Event<const AllianceHelpData&> OnMaxHelpChanged;
    base::Event<> OnHelpNotification;

    // What the player has seen, and the day, in alliance_seen.cpp.

    /// Other members' requests that still take help and were not shown yet.
    [[nodiscard]] int GetUnseenHelpsOffered() const;
    void OnHelpsOfferedWasSeen();
    /// Forgets the seen requests that are gone.
    void SyncAllianceHelpNotificationData();
    [[nodiscard]] int GetUnseenOffensiveRalliesCount() const;
    [[nodiscard]] int GetUnseenDefensiveRalliesCount() const;
    [[nodiscard]] int GetUnseenRalliesCount() const;
    void OnOffensiveRalliesSeen();
    void OnDefensiveRalliesSeen();
    [[nodiscard]] static Ids GetRallyIdList(const Rallies& rallies);
    /// How many of them were seen.
    [[nodiscard]] int GetRalliesCountFromList(const Ids& rallyIds) const;
    void ResetSeenParameters();
    void NotifySeenParametersUpdate() { OnSeenParametersChanged.Raise(); }

    /// Days are UTC.
    [[nodiscard]] bool IsNewDay() const;

    base::Event<> OnSeenParametersChanged;
    base::Event<> OnNewDay;

private:
    [[nodiscard]] static OnFail WithPopups(OnFail onFail);
    [[nodiscard]] bool IsCachedAlliance(const std::string& allianceId) const;
    void OnAllianceFetched(const AllianceRef& alliance);
    void OnFetchFailed(int code);
    void AsMember(OnAlliance action, OnFail onRefused, OnFail onFetchFailed);
    void Refetch(OnAlliance onFetched, OnFail onFail);
    void RefetchAfterChange(OnAlliance onFetched, OnFail onFail);
    void OnJoinAnswered(const JoinAllianceResponseData& response, const OnJoin& onSuccess, const OnFail& onFail);
    void AnnounceMember(const JoinAllianceNotificationData& data);
    void EndMembership(AllianceAction action);

    /// Null when it is not listed. Valid until the list changes.
    [[nodiscard]] AllianceHelpData* FindHelpRequest(const std::string& taskId);
    [[nodiscard]] bool IsHelpListed(const std::string& taskId) const;
    void RemoveHelpRequest(const std::string& taskId);
    void CountHelp(const std::string& taskId, const std::string& helperId);

    [[nodiscard]] int CountUnseen(const Rallies& rallies) const;
    void MarkRalliesSeen(const Rallies& shown, const Rallies& otherSide);
    void GetLastConnection();
    static void SetLastConnectionDate();
    void StartDayIfNew();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    AllianceRef _userAlliance;
    base::TaskHandle _getDataCorotuine;
    std::vector<OnAlliance> _successCallbacks;
    std::vector<OnFail> _failCallbacks;

    std::optional<HelpList> _allianceHelpDataList;
    std::int64_t _helpsOffered = 0;
    base::Event<const AllianceHelpData&> _onAllianceHelpRequested;
    base::Event<const AllianceHelpData&, const std::string&> _onAllianceHelpOffered;
    base::Event<const Ids&> _onAllianceHelpRemove;
    base::Event<> _onAllianceHelpUpdate;

    Ids _helpsOfferedSeen;
    Ids _ralliesSeen;
    double _lastConnectionDate = 0;  // when the current day was last confirmed
};

}  // namespace tidecrown
