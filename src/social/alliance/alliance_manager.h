/*
 * Declares the game's single point of contact for the player's alliance: questions about its
 * state, requests to the server, handlers for the server's messages, and events for listeners.
 * Requests report back through callbacks, where a failure carries an int code. The public events
 * can be raised by whoever holds the manager, while the one for help requests is private and is
 * reached through a pair of subscribe and unsubscribe calls.
 */
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

// This header names these types only by reference or through base::Ref, so their full definitions
// are not needed here. A source file that reads their members must include the headers that define
// them.
class AllianceData;
class MemberData;
struct TimerArgs;
struct AllianceHelpData;
struct DeleteAllianceResponseData;
struct JoinAllianceNotificationData;
struct KickOutPlayerData;
struct OfferAllianceHelpResponseData;
struct RequestAllianceHelpResponseData;

class AllianceManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("AllianceManager::Init"); }
    void Update() { NotBuiltYet("AllianceManager::Update"); }
    base::Ref<AllianceData> UserAlliance() const {
        NotBuiltYet("AllianceManager::UserAlliance");
        return {};
    }
    bool IsInAlliance() const {
        NotBuiltYet("AllianceManager::IsInAlliance");
        return {};
    }
    void OnUserJoinedAlliance(const JoinAllianceNotificationData& /*data*/) {
        NotBuiltYet("AllianceManager::OnUserJoinedAlliance");
    }
    // Success carries no data and failure an int code, so the caller has to remember which
    // alliance it asked for.
    void OnAllianceJoin(const std::string& /*allianceId*/, const base::Action<>& /*onSuccess*/,
                        const base::Action<int>& /*onFail*/) {
        NotBuiltYet("AllianceManager::OnAllianceJoin");
    }
    void OnUserLeavesAlliance(const KickOutPlayerData& /*data*/) {
        NotBuiltYet("AllianceManager::OnUserLeavesAlliance");
    }
    void OnAllianceDeleted(const DeleteAllianceResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceDeleted");
    }
    void OnAllianceHelpRequested(const RequestAllianceHelpResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpRequested");
    }
    void OnAllianceHelpOffered(const OfferAllianceHelpResponseData& /*data*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpOffered");
    }
    // Takes a list of ids, so one call can cover several tasks.
    void OnAllianceHelpRemoved(const std::vector<std::string>& /*taskIds*/) {
        NotBuiltYet("AllianceManager::OnAllianceHelpRemoved");
    }
    void GetAllianceHelp() { NotBuiltYet("AllianceManager::GetAllianceHelp"); }
    void MaxHelpChanged(const std::string& /*userId*/, int /*townHallLevel*/) {
        NotBuiltYet("AllianceManager::MaxHelpChanged");
    }
    void ChangeRole(const std::string& /*userId*/, const std::string& /*role*/) {
        NotBuiltYet("AllianceManager::ChangeRole");
    }
    // The signature hands the alliance over through the callback and not as a return value, so
    // code that needs it belongs inside onSuccess.
    void GetAllianceData(const base::Action<const base::Ref<AllianceData>&>& /*onSuccess*/,
                         const base::Action<int>& /*onFail*/) {
        NotBuiltYet("AllianceManager::GetAllianceData");
    }
    // Static and with the signature of the onFail callbacks, so it can be passed as one without
    // binding a manager.
    static void AllianceFailCallback(int /*code*/) { NotBuiltYet("AllianceManager::AllianceFailCallback"); }
    bool CanRequestHelp(const std::string& /*taskId*/) const {
        NotBuiltYet("AllianceManager::CanRequestHelp");
        return false;
    }
    void RequestAllianceHelp(const std::string& /*taskId*/, std::string_view /*taskType*/,
                             const base::Action<>& /*onSuccess*/) {
        NotBuiltYet("AllianceManager::RequestAllianceHelp");
    }
    int GetAllianceHelpRequestsCount() const {
        NotBuiltYet("AllianceManager::GetAllianceHelpRequestsCount");
        return 0;
    }
    int GetUnseenHelpsOffered() const {
        NotBuiltYet("AllianceManager::GetUnseenHelpsOffered");
        return {};
    }
    int GetUnseenRalliesCount() const {
        NotBuiltYet("AllianceManager::GetUnseenRalliesCount");
        return {};
    }
    int GetUnseenOffensiveRalliesCount() const {
        NotBuiltYet("AllianceManager::GetUnseenOffensiveRalliesCount");
        return {};
    }
    int GetUnseenDefensiveRalliesCount() const {
        NotBuiltYet("AllianceManager::GetUnseenDefensiveRalliesCount");
        return {};
    }
    void GetMemebers(const base::Action<const std::vector<base::Ref<MemberData>>&>& /*onSuccess*/) {
        NotBuiltYet("AllianceManager::GetMemebers");
    }
    // Static, so the two texts can depend on the arguments and on global state, but not on the
    // members of a manager.
    static std::pair<std::string, std::string> ProgressBarLocalizationText(const std::string& /*taskType*/,
                                                                           const TimerArgs& /*timerArgs*/) {
        NotBuiltYet("AllianceManager::ProgressBarLocalizationText");
        return {};
    }
    void SubscribeToAllianceHelpUpdate(auto... /*listener*/) {
        NotBuiltYet("AllianceManager::SubscribeToAllianceHelpUpdate");
    }
    // Passes its arguments on to the event as they are. The listener has to accept a `const
    // AllianceHelpData&`.
    void SubscribeToAllianceHelpRequested(auto... listener) { _helpRequested.Add(listener...); }
    // Give it the same arguments as the subscribe call, since they are what identifies the
    // listener to the event.
    void UnsubscribeFromAllianceHelpRequested(auto... listener) { _helpRequested.Remove(listener...); }

    // These four events have no payload: a listener learns that something happened and must fetch
    // the new state itself.
    base::Event<> OnHelpNotification;
    base::Event<> onJoinAlliance;
    base::Event<> onLeaveAlliance;
    base::Event<> onAllianceDataUpdated;

private:
    // Private, so that outside code can add and remove listeners but cannot raise it. The data is
    // passed by reference, so a listener that needs it later should keep a copy.
    base::Event<const AllianceHelpData&> _helpRequested;
};

}  // namespace tidecrown
