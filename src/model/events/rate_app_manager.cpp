/*
 * Decides when to ask the player to rate the game, from a map of strings kept in the player's
 * preferences. A finished town hall upgrade can lead to the prompt, at once or when the village is
 * next in clear view; a collected reward or a change of the gift list can lead to it through
 * OnRateReminder. Both paths save their own mark before raising OnRateAppEvent, which Init ties to
 * the popup. HAS_RATE closes both, while a recorded crash holds back the town hall path alone.
 * Init subscribes to the buildings, rewards, cargo and gift managers, so these must exist first.
 */
#include "model/events/rate_app_manager.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"

namespace tidecrown {
namespace {

constexpr double SECONDS_PER_HOUR = 3600;
constexpr double HOURS_PER_DAY = 24;

std::string Now() {
    return base::FormatIso8601(base::Clock::UtcNow());
}

/// Hours since a stored moment. What cannot be read counts as long ago.
double HoursSince(const std::string* stored) {
    // A null pointer, for a key that is absent, takes the same path as text that does not parse.
    const std::optional<double> then = stored ? base::ParseIso8601(*stored) : std::nullopt;
    if (!then) {
        return std::numeric_limits<double>::max();
    }
    return (base::Clock::UtcNow() - *then) / SECONDS_PER_HOUR;
}

}  // namespace

void RateAppManager::Init() {
    if (const auto stored = PlayerPrefsManager::GetObject<base::OrderedMap<std::string, std::string>>(RATE_APP_PREFS)) {
        _dictionaryPref = *stored;
    }
    // Written only when missing, so the days count from the first login recorded and do not start
    // again with each Init.
    if (!_dictionaryPref.contains(FIRST_LOGIN_DATE)) {
        _dictionaryPref[FIRST_LOGIN_DATE] = Now();
        Save();
    }
    // CanRemind refuses when this key is absent, so without the "0" no reminder would come.
    if (!_dictionaryPref.contains(COUNT_REMINDER)) {
        _dictionaryPref[COUNT_REMINDER] = "0";
        Save();
    }
    IGameFlow& flow = Flow();
    GameManager& game = Game();
    flow.applicationCrashEvent.Add(this, &RateAppManager::OnCrash);
    game.buildings->SubscribeToBuildingUpdates(this, &RateAppManager::OnHQUpdate);
    game.timedRewards->eternalFlame->OnflameRewardCollected.Add(this, &RateAppManager::OnEternalFlameCollected);
    game.cargo->OnCargoCollected.Add(this, &RateAppManager::OnCargoCollected);
    game.giftManager->SubscribeToListChanged(this, &RateAppManager::OnRateReminder);
    game.timedRewards->timedGift->OnTimedGiftClaimed.Add(this, &RateAppManager::OnVortexCollected);
    OnRateAppEvent.Add(&RateAppHelper::ShowRateAppPopup);
    // The town hall may have reached the level in an earlier session without the prompt being
    // shown. No new upgrade event would tell of it, so the next change to the village state does.
    if (CanHQRate()) {
        flow.OnStateChangeEvent.Add(this, &RateAppManager::OnGameStateChange);
    }
}

void RateAppManager::Reset() {
    BaseManager::Reset();
    IGameFlow& flow = Flow();
    GameManager& game = Game();
    flow.applicationCrashEvent.Remove(this, &RateAppManager::OnCrash);
    game.buildings->UnsubscribeFromBuildingUpdates(this, &RateAppManager::OnHQUpdate);
    game.timedRewards->eternalFlame->OnflameRewardCollected.Remove(this, &RateAppManager::OnEternalFlameCollected);
    game.cargo->OnCargoCollected.Remove(this, &RateAppManager::OnCargoCollected);
    game.giftManager->UnsubscribeFromListChanged(this, &RateAppManager::OnRateReminder);
    game.timedRewards->timedGift->OnTimedGiftClaimed.Remove(this, &RateAppManager::OnVortexCollected);
    StopWaiting();
}

void RateAppManager::Save() {
    PlayerPrefsManager::SetObjectToServer(RATE_APP_PREFS, _dictionaryPref);
}

// Keys count by their presence alone, not their value or age. A level 3 town hall with a crash
// stored 30 hours ago still gives false here, until OnHQUpdate erases the entry. No town hall
// gives false too.
bool RateAppManager::CanHQRate() const {
    const auto townHall = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDTOWNHALL);
    return townHall && townHall->level >= MIN_HQ_FIRST_DISPLAY && !_dictionaryPref.contains(LAST_CRASH_DATE) &&
           !_dictionaryPref.contains(HAS_OCCUR_FROM_HQ) && !_dictionaryPref.contains(HAS_RATE);
}

// True for one reminder only: the count must read exactly 0, and OnRateReminder raises it to 1.
// After 6.9 days the answer is no, after 7 it can be yes. A count that does not parse also
// refuses, while an unreadable first login passes the test of days.
bool RateAppManager::CanRemind() const {
    const std::string* count = _dictionaryPref.Find(COUNT_REMINDER);
    return GetDaysFromFirstLogin() >= MIN_DAYS_FOR_FIRST_REMIND && count && base::ParseInt(*count) == 0 &&
           !_dictionaryPref.contains(HAS_RATE);
}

double RateAppManager::GetDaysFromFirstLogin() const {
    return HoursSince(_dictionaryPref.Find(FIRST_LOGIN_DATE)) / HOURS_PER_DAY;
}

double RateAppManager::TimeAfterCrash() const {
    return HoursSince(_dictionaryPref.Find(LAST_CRASH_DATE));
}

void RateAppManager::RateApp() {
    _dictionaryPref[HAS_RATE] = "true";
    Save();
}

// Each new error or exception overwrites the date, so the 24 hours run from the latest one. Other
// log types leave it alone.
void RateAppManager::OnCrash(const std::string& /*condition*/, const std::string& /*stackTrace*/, base::LogType type) {
    if (type == base::LogType::Error || type == base::LogType::Exception) {
        _dictionaryPref[LAST_CRASH_DATE] = Now();
        Save();
    }
}

void RateAppManager::OnHQUpdate(const base::Ref<BuildingInfo>& building, BuildAction /*action*/, BuildEvent event) {
    if ((event != BuildEvent::End && event != BuildEvent::Instant) ||
        building->building_code != BuildingId::BLDTOWNHALL) {
        return;
    }
    // Erasing must come before CanHQRate, which refuses while the key exists. A crash 30 hours old
    // is forgotten and this upgrade may prompt; one 5 hours old stays and blocks it.
    if (_dictionaryPref.contains(LAST_CRASH_DATE) && TimeAfterCrash() >= MIN_HOURS_BETWEEN_CRASH_AND_RATE) {
        _dictionaryPref.erase(LAST_CRASH_DATE);
        Save();
    }
    if (CanHQRate()) {
        PlaceWhereRateApp();
    }
}

void RateAppManager::PlaceWhereRateApp() {
    const ScreenJournal& ui = Screens();
    // CurrentParameters is read only while a panel is open. The building it holds tells an upgrade
    // panel for the town hall from one for another building.
    const auto shown = ui.IsPanelOpen() ? ui.CurrentParameters()->GetObject<BuildingInfo>("BuildingData") : nullptr;
    const bool overTownHallUpgrade = ui.CurrentControllerType() == ControllerType("UpgradePanelController") && shown &&
                                     shown->building_code == BuildingId::BLDTOWNHALL;
    // The prompt may come up over the town hall's own upgrade panel or over the bare village.
    // Anywhere else, it waits for a panel to close or the game state to change.
    if (overTownHallUpgrade || (!ui.IsPanelOpen() && Flow().CurrentState() == GameFlowState::VILLAGE)) {
        OnHqReminder();
        return;
    }
    Screens().OnPanelClosed.Add(this, &RateAppManager::OnPanelClose);
    Flow().OnStateChangeEvent.Add(this, &RateAppManager::OnGameStateChange);
}

void RateAppManager::OnPanelClose(const ControllerType& /*type*/, const std::string& /*screen*/,
                                  const ParametersRef& /*parameters*/) {
    // The conditions are tested anew, since a crash or an answer may have come in during the wait.
    // If they fail, the handlers stay registered for the next occasion.
    if (!Screens().IsPanelOpen() && Flow().CurrentState() == GameFlowState::VILLAGE && CanHQRate()) {
        OnHqReminder();
        StopWaiting();
    }
}

void RateAppManager::OnGameStateChange(GameFlowState state) {
    if (state == GameFlowState::VILLAGE && CanHQRate()) {
        OnHqReminder();
        StopWaiting();
    }
}

// Takes off both handlers whichever of them is registered: Init adds only the one for the state,
// PlaceWhereRateApp adds both.
void RateAppManager::StopWaiting() {
    Screens().OnPanelClosed.Remove(this, &RateAppManager::OnPanelClose);
    Flow().OnStateChangeEvent.Remove(this, &RateAppManager::OnGameStateChange);
}

void RateAppManager::OnHqReminder() {
    // Saved before the event goes out, so CanHQRate already refuses if a listener sets off another
    // check, and the town hall prompt does not repeat.
    _dictionaryPref[HAS_OCCUR_FROM_HQ] = "true";
    Save();
    OnRateAppEvent.Raise();
}

// Flame, cargo, whirlpool and gift list all end here, and the first to pass CanRemind uses up the
// single reminder. The count is stored before the prompt is raised.
void RateAppManager::OnRateReminder() {
    if (CanRemind()) {
        _dictionaryPref[COUNT_REMINDER] =
            std::to_string(base::ParseInt(_dictionaryPref.at(COUNT_REMINDER)).value_or(0) + 1);
        Save();
        OnRateAppEvent.Raise();
    }
}

void RateAppManager::OnEternalFlameCollected(FlameState /*state*/, int /*streak*/) {
    OnRateReminder();
}

void RateAppManager::OnCargoCollected(const TimedQuestsCollectResponseData& /*cargo*/) {
    OnRateReminder();
}

void RateAppManager::OnVortexCollected(const TimedGiftEndpointData& /*gift*/) {
    OnRateReminder();
}

void RateAppHelper::ShowRateAppPopup() {
    Prompts::ShowLocalizedChoice("POP_UP_RATE_APP_TITLE", "POP_UP_RATE_APP_CONTENT", "BUTTON_SKIP",
                                 &RateAppHelper::OnSkipButton, "BUTTON_RATE", &RateAppHelper::OnRatePopUpButton,
                                 ControllerParameters::Empty()->AddBoolParameter("CanBeClosed", false));
}

void RateAppHelper::OnRatePopUpButton() {
    Prompts::OpenInBrowser(OnlineConstants::RATE_US_ANDTROID_LINK());
    // Recorded on the press of the button, whether or not a rating follows in the browser. From
    // then on CanHQRate and CanRemind both refuse.
    Game().rateApp->RateApp();
    Game().rateApp->OnRateAppAnswered.Raise(RateAppAction::Submit);
}

// Stores nothing, so a player who skips the town hall prompt can still get the later reminder.
void RateAppHelper::OnSkipButton() {
    // The choice has closed itself already.
    Game().rateApp->OnRateAppAnswered.Raise(RateAppAction::Skip);
}

}  // namespace tidecrown
