/*
 * Tracks which help requests and rallies the player has yet to look at, and notices when a new UTC
 * day begins. The seen ids are loaded in the constructor, and what is listed now is counted
 * against them. The `Seen` methods rebuild those ids from the current lists, save them and
 * announce the change. For the day, `GetLastConnection` reads the stored date, while pausing or
 * quitting writes it.
 */
#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/dates.h"
#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/alliance/alliance_manager.h"

namespace tidecrown {
namespace {

constexpr double DAY = 24 * 60 * 60;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

const KingdomRalliesController& KnownRallies() {
    return *Game().kingdom->RallyController;
}

}  // namespace

AllianceManager::AllianceManager()
    : _helpsOfferedSeen(PlayerPrefsManager::GetObject<Ids>(KEY_HELPS_OFFERED_SEEN).value_or(Ids{})),
      _ralliesSeen(base::Split(PlayerPrefsManager::GetString(KEY_RALLIES_SEEN, ""), ",")) {
    std::erase(_ralliesSeen, "");
}

// A request counts while it is another player's, is not in the seen ids and still needs help: at 4
// of 5 it counts, at 5 of 5 it does not.
int AllianceManager::GetUnseenHelpsOffered() const {
    const auto isUnseen = [this](const AllianceHelpData& request) {
        return !Game().user->IsPlayer(request.user_id) && request.help_count < request.max_help_num &&
               !Holds(_helpsOfferedSeen, request.task_id);
    };
    return _allianceHelpDataList ? static_cast<int>(std::ranges::count_if(*_allianceHelpDataList, isUnseen)) : 0;
}

void AllianceManager::OnHelpsOfferedWasSeen() {
    if (!_allianceHelpDataList) {
        return;
    }
    // Built anew from the list, so the ids of requests that are gone drop out instead of piling
    // up.
    _helpsOfferedSeen.clear();
    for (const AllianceHelpData& request : *_allianceHelpDataList) {
        if (!Game().user->IsPlayer(request.user_id)) {
            _helpsOfferedSeen.push_back(request.task_id);
        }
    }
    PlayerPrefsManager::SetObject(KEY_HELPS_OFFERED_SEEN, _helpsOfferedSeen);
    NotifySeenParametersUpdate();
}

// Forgets the seen ids whose request is no longer listed. Without a list nothing is forgotten,
// since every id would look gone.
void AllianceManager::SyncAllianceHelpNotificationData() {
    if (_allianceHelpDataList) {
        std::erase_if(_helpsOfferedSeen, [this](const std::string& taskId) { return !IsHelpListed(taskId); });
    }
    NotifySeenParametersUpdate();
}

int AllianceManager::GetUnseenOffensiveRalliesCount() const {
    return CountUnseen(KnownRallies().GetOffensiveRallies());
}

int AllianceManager::GetUnseenDefensiveRalliesCount() const {
    return CountUnseen(KnownRallies().GetDefensiveRallies());
}

int AllianceManager::GetUnseenRalliesCount() const {
    return GetUnseenOffensiveRalliesCount() + GetUnseenDefensiveRalliesCount();
}

int AllianceManager::CountUnseen(const Rallies& rallies) const {
    return static_cast<int>(rallies.size()) - GetRalliesCountFromList(GetRallyIdList(rallies));
}

void AllianceManager::OnOffensiveRalliesSeen() {
    MarkRalliesSeen(KnownRallies().GetOffensiveRallies(), KnownRallies().GetDefensiveRallies());
}

void AllianceManager::OnDefensiveRalliesSeen() {
    MarkRalliesSeen(KnownRallies().GetDefensiveRallies(), KnownRallies().GetOffensiveRallies());
}

// Both sides share one list of seen ids, so showing one side must keep what was seen on the other.
// With a, b and x seen, b and c on the other side and d shown, the filter leaves b and the result
// is b and d. Ids that neither side lists are dropped.
void AllianceManager::MarkRalliesSeen(const Rallies& shown, const Rallies& otherSide) {
    Ids seen = GetRallyIdList(otherSide);
    std::erase_if(seen, [this](const std::string& id) { return !Holds(_ralliesSeen, id); });
    std::ranges::move(GetRallyIdList(shown), std::back_inserter(seen));
    _ralliesSeen = std::move(seen);
    PlayerPrefsManager::SetString(KEY_RALLIES_SEEN, base::Join(_ralliesSeen, ","));
    NotifySeenParametersUpdate();
}

AllianceManager::Ids AllianceManager::GetRallyIdList(const Rallies& rallies) {
    Ids ids;
    for (const base::Ref<RallyData>& rally : rallies) {
        ids.push_back(rally->rally_id);
    }
    return ids;
}

int AllianceManager::GetRalliesCountFromList(const Ids& rallyIds) const {
    return static_cast<int>(
        std::ranges::count_if(rallyIds, [this](const auto& id) { return Holds(_ralliesSeen, id); }));
}

void AllianceManager::ResetSeenParameters() {
    _helpsOfferedSeen.clear();
    PlayerPrefsManager::DeleteKey(KEY_HELPS_OFFERED_SEEN);
    _ralliesSeen.clear();
    PlayerPrefsManager::DeleteKey(KEY_RALLIES_SEEN);
    NotifySeenParametersUpdate();
}

bool AllianceManager::IsNewDay() const {
    // Whole days are compared, not elapsed time: 86399 seconds is day 0 and 86400 is day 1. A
    // clock set back to an earlier day also counts as a change.
    return std::floor(_lastConnectionDate / DAY) != std::floor(base::Clock::UtcNow() / DAY);
}

void AllianceManager::GetLastConnection() {
    const std::string stored = PlayerPrefsManager::GetString(PREFS_LAST_CONNECTION_DATE, "");
    const std::optional<double> date = base::ParseIso8601(stored);
    // A missing or unreadable date counts as now, so it is saved and raises no new day.
    _lastConnectionDate = date.value_or(base::Clock::UtcNow());
    if (!date) {
        return SetLastConnectionDate();
    }
    base::Log::Info("{} {}", stored, IsNewDay() ? "True" : "False");
    StartDayIfNew();
}

void AllianceManager::SetLastConnectionDate() {
    PlayerPrefsManager::SetStringAndSave(PREFS_LAST_CONNECTION_DATE, base::FormatIso8601(base::Clock::UtcNow()));
}

void AllianceManager::StartDayIfNew() {
    if (IsNewDay()) {
        SetHelpsOffered(0);
        // Moved on before the event, so a listener that asks `IsNewDay` is told no.
        _lastConnectionDate = base::Clock::UtcNow();
        OnNewDay.Raise();
    }
}

void AllianceManager::OnApplicationPause(bool paused) {
    if (paused) {
        SetLastConnectionDate();
    }
}

void AllianceManager::OnApplicationQuit() {
    SetLastConnectionDate();
}

}  // namespace tidecrown
