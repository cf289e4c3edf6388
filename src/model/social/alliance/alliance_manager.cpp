/*
 * Holds the player's alliance record and carries out the membership actions. GetAllianceData is
 * the gate to the record: it answers from _userAlliance or queues callers behind one shared fetch.
 * After a successful create, edit, transfer or completed join, the cache is dropped and fetched
 * anew before success is reported. Leaving and deleting only send a request, and the handlers for
 * server events then finish the work through EndMembership. ResetAllianceData clears the record,
 * the help list and the seen marks together.
 */
#include "model/social/alliance/alliance_manager.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "model/economy/statistics_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/event_bodies.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"

namespace tidecrown {
namespace {

using CreateError = RequestError<CreateAllianceErrorResponseData>;

void LogStart(std::string_view what) {
    base::Log::Info("{} alliance start at {}", what, base::ToText(static_cast<float>(base::Clock::RealTime())));
}

}  // namespace

// The user data, the kingdom and its rally controller must exist by now. Reset takes back the
// subscriptions made here, so a new one needs its removal there.
void AllianceManager::Init() {
    SetHelpsOffered(Game().user->userData->HelpsOffered);
    GetLastConnection();
    Flow().applicationPauseEvent.Add(this, &AllianceManager::OnApplicationPause);
    Flow().applicationQuitEvent.Add(this, &AllianceManager::OnApplicationQuit);
    Game().kingdom->RallyController->OnRallyStatusUpdate.Add(this, &AllianceManager::NotifySeenParametersUpdate);
    // Both failure callbacks are empty, so a player without an alliance and a failed fetch pass
    // silently.
    AsMember([this](const AllianceRef&) { GetAllianceHelp(); }, {}, {});
}

void AllianceManager::Update() {
    _onAllianceHelpUpdate.Raise();
    StartDayIfNew();
}

void AllianceManager::Reset() {
    GetLastConnection();
    Flow().applicationPauseEvent.RemoveAll(this);
    Flow().applicationQuitEvent.RemoveAll(this);
    Game().kingdom->RallyController->OnRallyStatusUpdate.RemoveAll(this);
}

bool AllianceManager::IsInAlliance() const {
    // A cached record alone does not prove membership, as a player without an alliance can have
    // one too.
    return _userAlliance && _userAlliance->IsInAlliance();
}

void AllianceManager::AddPlayersPower(std::int64_t change) {
    if (IsInAlliance()) {
        _userAlliance->UpdatePower(change);
    }
}

bool AllianceManager::IsCachedAlliance(const std::string& allianceId) const {
    return _userAlliance && _userAlliance->id == allianceId;
}

void AllianceManager::GetAllianceData(OnAlliance onSucceded, OnFail onFail) {
    // Any record counts as an answer, even that of a player without an alliance, so callers who
    // need membership test it or go through AsMember.
    if (_userAlliance) {
        return base::CallIfSet(onSucceded, UserAlliance());
    }
    _successCallbacks.push_back(std::move(onSucceded));
    _failCallbacks.push_back(std::move(onFail));
    // Only the first caller starts a request: three callers during one fetch cause one request,
    // and its answer serves all three.
    if (!_getDataCorotuine.IsRunning()) {
        _getDataCorotuine = Requests().GetUserAllianceAction({}, base::Bind(this, &AllianceManager::OnAllianceFetched),
                                                             base::Bind(this, &AllianceManager::OnFetchFailed));
    }
}

void AllianceManager::OnAllianceFetched(const AllianceRef& alliance) {
    _userAlliance = alliance;
    // Cleared before the callbacks run, so that one of them can drop the cache and start a new
    // fetch.
    _getDataCorotuine = {};
    if (IsInAlliance()) {
        Game().statistics->OnAllianceTagChange(alliance->Tag());
        onAllianceDataUpdated.Raise(alliance);
    }
    // An answer without a record is not cached, and reads as no alliance to those who wait.
    const AllianceRef answer = alliance ? alliance : base::Make<AllianceData>();
    _failCallbacks.clear();
    // exchange empties the queue before the loop, because a callback may call GetAllianceData and
    // append to _successCallbacks, which would invalidate an iteration over the member itself.
    for (const OnAlliance& callback : std::exchange(_successCallbacks, {})) {
        base::CallIfSet(callback, answer);
    }
}

void AllianceManager::OnFetchFailed(int code) {
    _getDataCorotuine = {};
    _successCallbacks.clear();
    for (const OnFail& callback : std::exchange(_failCallbacks, {})) {
        base::CallIfSet(callback, code);
    }
}

void AllianceManager::TryGetAlianceData(const OnAlliance& onSucces) const {
    if (IsInAlliance()) {
        base::CallIfSet(onSucces, UserAlliance());
    }
}

void AllianceManager::ResetAllianceData() {
    // The record and the help list go before the event, so listeners of OnAllianceDataReset
    // already find both gone.
    _userAlliance = nullptr;
    _allianceHelpDataList.reset();
    OnAllianceDataReset.Raise();
    Game().statistics->OnAllianceTagChange("");
    ResetSeenParameters();
}

OnFail AllianceManager::WithPopups(OnFail onFail) {
    return [onFail = std::move(onFail)](int code) {
        // The caller's handler runs before the popup, and the popup comes even if that handler is
        // empty. Wrapping a handler twice would show it twice, so methods that wrap need the bare
        // one.
        base::CallIfSet(onFail, code);
        AllianceFailCallback(code);
    };
}

void AllianceManager::AllianceFailCallback(int error) {
    switch (error) {
        case ServerResponseConstants::ALLIANCE_TAG_NAME_ALREADY_USED:
            return Prompts::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "ALLIANCE_CHANGE_NAME_TAG");
        case ServerResponseConstants::CLANS_CONFICT:
            return Prompts::ShowLocalizedMessage("POP_UP_UNABLE_JOIN_TITLE", "This alliance is full.", "ButtonOK");
        case ServerResponseConstants::S2S_CALL_FAILED:
            Screens().Close();
            return Prompts::ShowLocalizedMessage("POP_UP_UNABLE_PERFORM_TITLE", "POP_UP_ALLIANCE_FEATURES_UNAVAILABLE");
        default:
            return;
    }
}

// The two failures stay apart because callers treat them differently: EditAlliance shows popups
// for a failed fetch, but not for a player who is no member.
void AllianceManager::AsMember(OnAlliance action, OnFail onRefused, OnFail onFetchFailed) {
    const auto proceed = [=](const AllianceRef& alliance) {
        // action is called without a test and so must be set, unlike the failure callbacks.
        alliance->IsInAlliance() ? action(alliance) : base::CallIfSet(onRefused, INTERNAL_ALLIANCE_ERROR);
    };
    GetAllianceData(proceed, std::move(onFetchFailed));
}

void AllianceManager::Refetch(OnAlliance onFetched, OnFail onFail) {
    // Without the reset, GetAllianceData would answer with the old record from the cache.
    ResetAllianceData();
    GetAllianceData(std::move(onFetched), std::move(onFail));
}

void AllianceManager::RefetchAfterChange(OnAlliance onFetched, OnFail onFail) {
    const auto reload = [=, this](const AllianceRef& alliance) {
        OnPlayersAllianceChanged.Raise();
        GetAllianceHelp();
        base::CallIfSet(onFetched, alliance);
    };
    Refetch(reload, std::move(onFail));
}

// Learns the current state, refuses a member, sends the request, then refetches and announces. A
// failure of that last refetch also ends in onFail, so onFail alone does not prove that no
// alliance was created.
void AllianceManager::CreateAlliance(const CreateAllianceRequestData& data, OnAlliance onSuccess,
                                     OnError<CreateAllianceErrorResponseData> onFail) {
    const auto fail = [onFail](const CreateError& error) {
        base::CallIfSet(onFail, error);
        AllianceFailCallback(error.code);
    };
    // A fetch fails with a bare code, while onFail expects a typed error, so the code is wrapped
    // as a server error.
    const auto failFetch = [fail](int code) { fail({RequestErrorType::ServerError, code}); };
    const auto created = Guarded([=, this](const CreateAllianceResponseData& response) {
        const auto announce = [=, this](const AllianceRef& alliance) {
            OnNews.Raise(AllianceNews(response));
            onJoinAlliance.Raise(AllianceAction::Create, alliance);
            base::CallIfSet(onSuccess, alliance);
        };
        RefetchAfterChange(announce, failFetch);
    });
    const auto send = [=](const AllianceRef& current) {
        if (current->IsInAlliance()) {
            return base::CallIfSet(onFail, CreateError{RequestErrorType::InternalError, INTERNAL_ALLIANCE_ERROR});
        }
        Requests().CreateAllianceAction(data, created, fail);
    };
    GetAllianceData(send, failFetch);
}

void AllianceManager::EditAlliance(const EditAllianceRequestData& data, OnAlliance onSuccess, OnFail onFail) {
    const OnFail fail = WithPopups(onFail);
    const auto edited = Guarded([=, this](const EditAllianceResponseData&) { RefetchAfterChange(onSuccess, fail); });
    AsMember([=](const AllianceRef&) { Requests().EditAllianceAction(data, edited, fail); }, onFail, fail);
}

void AllianceManager::JoinAlliance(const std::string& allianceId, OnJoin onSuccess, OnFail onFail) {
    JoinAlliance(allianceId, "", std::move(onSuccess), std::move(onFail));
}

void AllianceManager::JoinAlliance(const std::string& allianceId, const std::string& message, OnJoin onSuccess,
                                   OnFail onFail) {
    // Takes the bare onFail, because OnAllianceJoin adds the popups itself.
    const auto answered =
        Guarded([=, this](const JoinAllianceResponseData& response) { OnJoinAnswered(response, onSuccess, onFail); });
    const auto send = [=](const AllianceRef& current) {
        if (current->IsInAlliance()) {
            return base::CallIfSet(onFail, INTERNAL_ALLIANCE_ERROR);
        }
        Requests().RequestJoinAllianceAction({allianceId, message}, answered, WithPopups(onFail));
    };
    GetAllianceData(send, WithPopups(onFail));
}

void AllianceManager::OnJoinAnswered(const JoinAllianceResponseData& response, const OnJoin& onSuccess,
                                     const OnFail& onFail) {
    base::Log::Info("[Join Alliance] successful: {}", response.status);
    switch (response.Status()) {
        case JoinStatus::Applied:
            // An application does not make the player a member, so nothing is refetched and no
            // join event is raised.
            return base::CallIfSet(onSuccess, AllianceAction::Request, AllianceRef());
        case JoinStatus::Joined:
            return OnAllianceJoin({}, onSuccess, onFail);
        case JoinStatus::None:
            return base::CallIfSet(onFail, INTERNAL_ALLIANCE_ERROR);
    }
}

void AllianceManager::OnAllianceJoin(const std::string& /*allianceId*/, OnJoin onSuccess, OnFail onFail) {
    // The order differs from RefetchAfterChange: news and onJoinAlliance come before
    // OnPlayersAllianceChanged, and the help list is requested after the caller has been told.
    const auto announce = [=, this](const AllianceRef& alliance) {
        OnNews.Raise(AllianceNews(alliance));
        onJoinAlliance.Raise(AllianceAction::Join, alliance);
        OnPlayersAllianceChanged.Raise();
        base::CallIfSet(onSuccess, AllianceAction::Join, alliance);
        GetAllianceHelp([this](const HelpList&) { NotifySeenParametersUpdate(); });
    };
    Refetch(announce, WithPopups(std::move(onFail)));
}

void AllianceManager::LeaveAlliance(OnFail onFail) {
    LogStart("Leave");
    const OnFail fail = WithPopups(onFail);
    // The success callback is empty, so the cached alliance stays until OnUserLeavesAlliance
    // handles the server's event.
    AsMember([=](const AllianceRef& alliance) { Requests().LeaveAllianceAction({.clan_id = alliance->id}, {}, fail); },
             onFail, fail);
}

void AllianceManager::DeleteAlliance(OnFail onFail) {
    LogStart("Disband");
    const OnFail fail = WithPopups(onFail);
    AsMember([=](const AllianceRef& alliance) { Requests().DeleteAllianceAction({.clan_id = alliance->id}, {}, fail); },
             onFail, fail);
}

void AllianceManager::TransferLeadership(const std::string& user_id, base::Action<> onSuccess, OnFail onFail) {
    const auto transferred = Guarded([=, this](const TransferLeadershipResponseData&) {
        // onSuccess waits for the refetch, so the caller finds the record as it is after the
        // transfer.
        RefetchAfterChange([=](const AllianceRef&) { base::CallIfSet(onSuccess); }, onFail);
    });
    const auto send = [=](const AllianceRef& alliance) {
        Requests().TransferLeadershipAction({.clan_id = alliance->id, .user_id = user_id}, transferred, onFail);
    };
    AsMember(send, onFail, onFail);
}

void AllianceManager::GetMemebers(OnSuccess<std::vector<MemberRef>> onSuccess, OnFail onFail) {
    GetAllianceData([=](const AllianceRef& alliance) { base::CallIfSet(onSuccess, alliance->members); },
                    WithPopups(std::move(onFail)));
}

void AllianceManager::UpdateAllianceMemebrs(const std::string& allianceID, OnAlliance onSuccess, OnFail onFail) {
    const auto replace = Guarded([=, this](const AllianceRef& fresh) {
        // The cache may have been dropped while the request ran, and then neither callback is
        // called. The id is not compared here, so allianceID must be that of the cached alliance.
        if (_userAlliance && fresh) {
            _userAlliance->members = fresh->members;
            base::CallIfSet(onSuccess, UserAlliance());
        }
    });
    Requests().RequestAllianceInfoAction({.clan_id = allianceID}, replace, WithPopups(std::move(onFail)));
}

void AllianceManager::UpdateAllianceProfileData(const std::string& allianceId,
                                                const OnSuccess<AllianceProfileResponseData>& onSuccess,
                                                const OnFail& onFail) {
    // This also serves the overload below: a player without an alliance has an empty id, so that
    // call ends here with code 101.
    if (allianceId.empty()) {
        return base::CallIfSet(onFail, INTERNAL_ALLIANCE_ERROR);
    }
    Requests().AllianceProfileStatsAction({.clan_id = allianceId,
                                           .members_stats = {{POWER, {GLOBAL_POWER}}, {COMBAT, {KILL_POWER}}},
                                           .include_alliance_stats = true,
                                           .include_alliance_ranking = true},
                                          onSuccess, onFail);
}

void AllianceManager::UpdateAllianceProfileData(
    base::Action<const AllianceProfileResponseData&, const AllianceRef&> onSuccess, OnFail onFail) {
    const auto send = [=, this](const AllianceRef& alliance) {
        UpdateAllianceProfileData(
            alliance->id,
            [=](const AllianceProfileResponseData& profile) { base::CallIfSet(onSuccess, profile, alliance); }, onFail);
    };
    GetAllianceData(send, onFail);
}

void AllianceManager::ChangeRole(const std::string& userId, const std::string& role) {
    GetAllianceData([=, this](const AllianceRef& alliance) {
        if (const MemberRef member = alliance->GetMemberById(userId)) {
            // Read before SetRole overwrites it, since listeners get the old role too. An unknown
            // user id changes nothing and raises nothing.
            const MemberType previous = member->Role();
            member->SetRole(role);
            onRoleChange.Raise(member, previous);
        }
    });
}

void AllianceManager::OnAllianceDeleted(const DeleteAllianceResponseData& data) {
    if (IsCachedAlliance(data.alliance_id)) {
        OnNews.Raise(AllianceNews(data));  // while the alliance's name is still known
        EndMembership(AllianceAction::Delete);
    }
}

void AllianceManager::EndMembership(AllianceAction action) {
    // Holds on to the record, because the reset nulls _userAlliance before the event is raised.
    const AllianceRef former = _userAlliance;
    ResetAllianceData();
    onLeaveAlliance.Raise(action, former);
}

void AllianceManager::OnUserJoinedAlliance(const JoinAllianceNotificationData& data) {
    const auto refreshMembers = [=, this](const AllianceRef&) {
        // Tested after the fetch and not on entry, or the event would be lost while nothing is
        // cached.
        if (IsCachedAlliance(data.alliance_id)) {
            // AnnounceMember looks the newcomer up in the member list, so it waits for the fresh
            // one.
            UpdateAllianceMemebrs(data.alliance_id, [=, this](const AllianceRef&) { AnnounceMember(data); });
        }
    };
    GetAllianceData(refreshMembers, AllianceFailCallback);
}

void AllianceManager::AnnounceMember(const JoinAllianceNotificationData& data) {
    _allianceHelpDataList.reset();
    GetAllianceHelp();
    // _userAlliance is set here, because UpdateAllianceMemebrs calls back only while a record is
    // cached. A user missing from the fresh list raises no event.
    if (const MemberRef member = _userAlliance->GetMemberById(data.user_id)) {
        onUserJoinAlliance.Raise(data.from_application ? AllianceAction::Join_from_application : AllianceAction::Join,
                                 member);
    }
}

void AllianceManager::OnUserLeavesAlliance(const KickOutPlayerData& data) {
    if (!IsCachedAlliance(data.clan_id)) {
        return;
    }
    const AllianceAction action = data.kicked_by.empty() ? AllianceAction::Leave : AllianceAction::Kicked;
    // Looked up before the erase, because onUserLeaveAlliance still hands the member to its
    // listeners.
    const MemberRef member = _userAlliance->GetMemberById(data.member_id);
    std::erase(_userAlliance->members, member);
    if (Game().user->IsPlayer(data.member_id)) {
        // The news goes out while the alliance is still cached. EndMembership then drops the whole
        // help list, so the steps below serve only other members' departures.
        OnNews.Raise(AllianceNews(LeaveAllianceResponseData{data.clan_id, data.member_id}));
        return EndMembership(action);
    }
    if (member) {
        onUserLeaveAlliance.Raise(action, member);
    }
    if (_allianceHelpDataList) {
        // Removes all the leaver's requests, however many, before the seen marks are synced with
        // the shorter list.
        std::erase_if(*_allianceHelpDataList, [&](const auto& request) { return request.user_id == data.member_id; });
        SyncAllianceHelpNotificationData();
    }
}

}  // namespace tidecrown
