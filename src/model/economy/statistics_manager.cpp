/*
 * Keeps one optional record of the player's statistics current from game events and gathers
 * changed values in `_updateStatistics`, a map from category to statistic to value. Init takes the
 * server's record, lays over it what an earlier run left unsent, counts the power afresh and
 * subscribes to the other managers. From then on a handler changes the record first and copies the
 * new values into the map second. Update sends the map as one request after a wait, while Reset
 * and a quit write it to the preferences. The handlers leave the statistics alone until a record
 * exists.
 */
#include "model/economy/statistics_manager.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/combat_statistics.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

namespace {

constexpr const char* USER_PROPERTIES = "user_properties";
constexpr const char* POWER = "power";
constexpr const char* COMBAT = "combat";
constexpr const char* RESOURCES = "resource";
constexpr const char* MISCELLANEOUS = "miscellaneous";
constexpr const char* NON_DYSPLAYABLE = "non_displayable";

constexpr const char* USER_NAME = "user_name";
constexpr const char* ALLIANCE_TAG = "alliance_tag";
constexpr const char* HERO_ID = "hero_id";
constexpr const char* RESOURCES_SENT = "resources_sent";

// Pairs a resource's name with its counter, so that OnResourceSend can loop instead of branching.
// A resource without a row here still counts towards the total that was sent.
constexpr std::pair<std::string_view, std::int64_t ResourceHelpStatisticData::*> SENT_COUNTERS[] = {
    {RSS::RESOURCE1, &ResourceHelpStatisticData::marble_sent},
    {RSS::RESOURCE2, &ResourceHelpStatisticData::wine_sent},
    {RSS::RESOURCE3, &ResourceHelpStatisticData::iron_sent},
    {RSS::RESOURCE4, &ResourceHelpStatisticData::silver_sent},
};

/// A hero has the power of its present level alone.
std::int64_t PowerOf(const Hero& hero) {
    const base::Ref<HeroLevelData> level = hero.heroData->levels.ValueOr(hero.level);
    return level ? level->power : 0;
}

// The power that this one level adds, not the sum up to it. With rows of 10, 15 and 20, reaching
// level 3 adds 20, and tearing the building down takes away 45. A level without a row counts as 0.
std::int64_t PowerOfLevel(const BuildingInfo& building, int level) {
    const base::Ref<BuildingLevel> row = Design().buildingData->GetBuildingLevel(building.building_code, level);
    return row ? row->power : 0;
}

// Lets a report raise max_level_killed_npc, from which GetAvailableNPCLevel derives the next
// level, so a defeat or another player's report must not pass.
bool IsOwnVictoryOverRaider(const ReportResponseData& report) {
    return report.IsAttackReport() && report.data.target.wio_type == static_cast<int>(MapElementType::NPC) &&
           report.GetResult() == BattleResult::VICTORY && report.IsReportOwner();
}

}  // namespace

// The sync comes before the subscriptions, so that the handlers normally find a record to change.
// Each subscription made here has its counterpart in Reset, and the two lists must stay in step.
void StatisticsManager::Init(const StatisticsData& data) {
    SyncWithServer(data);
    Game().heroes->SubscribeToHeroLevelUp(this, &StatisticsManager::OnHeroLevelUp);
    Game().heroes->SubscribeToActivePresetChanged(this, &StatisticsManager::OnHeroChange);
    Game().research->onResearchEvent.Add(this, &StatisticsManager::OnResearchComplet);
    Game().buildings->SubscribeToBuildingUpdates(this, &StatisticsManager::OnBuildingUpdated);
    Game().troops->onTroopEvent.Add(this, &StatisticsManager::OnTroopsChange);
    Flow().applicationQuitEvent.Add(this, &StatisticsManager::SaveWaitingChanges);
}

void StatisticsManager::Reset() {
    SaveWaitingChanges();
    Game().heroes->UnsubscribeFromHeroLevelUp(this, &StatisticsManager::OnHeroLevelUp);
    Game().heroes->UnsubscribeToActivePresetChanged(this, &StatisticsManager::OnHeroChange);
    Game().research->onResearchEvent.RemoveAll(this);
    Game().buildings->UnsubscribeFromBuildingUpdates(this, &StatisticsManager::OnBuildingUpdated);
    Game().troops->onTroopEvent.RemoveAll(this);
    Flow().applicationQuitEvent.RemoveAll(this);
}

void StatisticsManager::SyncWithServer(const StatisticsData& data) {
    if (Game().online->LoginManager().IsUpdatingLoginData(OnlineConstants::GET_STATISTICS())) {
        return;
    }
    // The record must be in place first, because InitStatisticsData dereferences it unchecked.
    // Listeners are told last and so see the restored values and the fresh power, not the bare
    // server data.
    statisticsData = data;
    InitStatisticsData();
    statisticsDelegates.Raise(*statisticsData);
}

void StatisticsManager::InitStatisticsData() {
    // Runs before the rest, so that the present name, tag, hero and power overwrite saved values
    // that may have gone stale.
    ReadFromLocalSaveStatistics();

    UserPropertiesData& properties = statisticsData->user_properties;
    properties.user_name = Game().user->villageName();
    properties.alliance_tag = Game().user->allianceTag();
    properties.kingdom_id = Game().user->KingdomId();
    if (const base::Ref<HeroPreset>& preset = Game().heroes->activePreset) {
        SetHeroId(*preset);
    }
    PowerInit();
    // Only the name and the tag are queued here. The kingdom goes into the record alone, and
    // travels when a later change of a property queues the whole category.
    _updateStatistics[USER_PROPERTIES][USER_NAME] = properties.user_name;
    _updateStatistics[USER_PROPERTIES][ALLIANCE_TAG] = properties.alliance_tag;
    SendWaitingChanges();
}

/// The saved values are newer than the server's, so they go into the record as well as into the next batch.
void StatisticsManager::ReadFromLocalSaveStatistics() {
    if (!PlayerPrefsManager::HasKey(PLAYER_PREFS_STATISTICS_DATA)) {
        return;
    }
    const Changes saved = PlayerPrefsManager::GetObject<Changes>(PLAYER_PREFS_STATISTICS_DATA).value_or(Changes{});
    // Deleted before the values are applied, so they are taken over once at most, and a save that
    // cannot be read is not met again at the next login.
    PlayerPrefsManager::DeleteKey(PLAYER_PREFS_STATISTICS_DATA);

    // The saved changes are known only by name, so they are merged as JSON and the result is
    // decoded back into the typed record.
    base::json::Value record = base::json::ToValue(*statisticsData);
    for (const auto& [category, values] : saved) {
        for (const auto& [statistic, value] : values) {
            record[category][statistic] = value;
        }
    }
    // If the merged record does not decode, the server's record and the waiting changes both stay
    // as they were.
    if (auto restored = base::json::TryDecode<StatisticsData>(base::json::Encode(record))) {
        statisticsData = std::move(restored);
        _updateStatistics = saved;
    }
}

/// Straight to the file: a restart closes the preference store before it resets the managers.
void StatisticsManager::SaveWaitingChanges() const {
    if (!_updateStatistics.empty()) {
        PlayerPrefsManager::SetObjectAndSave(PLAYER_PREFS_STATISTICS_DATA, _updateStatistics);
    }
}

// The time runs only while something waits, and a further change does not restart it, so steady
// changes cannot put a batch off for ever. With frames of 0.5 seconds, 20 calls reach 10 and the
// 21st sends.
void StatisticsManager::Update(double deltaTime) {
    if (_updateStatistics.empty()) {
        return;
    }
    // A new motto shortens the wait of the whole batch. If other changes have already waited 3
    // seconds when it arrives, the next call sends them all.
    if (_currentTime < (_isUpdateMotto ? UPDATE_MOTTO_TIME : UPDATE_TIME)) {
        _currentTime += deltaTime;
        return;
    }
    _isUpdateMotto = false;
    _currentTime = 0;
    SendWaitingChanges();
}

/// A batch that fails is not sent again: the next change of a category carries all of it.
void StatisticsManager::SendWaitingChanges() {
    // The exchange empties the map as the request is built, so changes made while it is under way
    // start a new batch.
    Requests().UpgradeStatistics(UpdateStatisticsRequest(std::exchange(_updateStatistics, {})),
                                 Guarded([this](const std::string&) { _onStatisticsUpdateDelegate.Raise(); }));
}

// Queues present values, not differences. Two changes of power within one wait, to 100 and then to
// 120, leave just 120 in the batch.
template <class Record>
void StatisticsManager::UpdateCategoryStatistics(const char* category, const Record& record) {
    const base::json::Value fields = base::json::ToValue(record);
    for (const auto& [statistic, value] : fields.AsObject()) {
        // A field without a value is left out, so the batch never carries a null from here.
        if (!value.IsNull()) {
            _updateStatistics[category][statistic] = value;
        }
    }
}

int StatisticsManager::GetAvailableNPCLevel() const {
    // One above the best victory so far: 8 after beating a level 7, and 1 when there is no victory
    // or no record.
    return (statisticsData ? statisticsData->non_displayable.max_level_killed_npc : 0) + 1;
}

template <class Field>
void StatisticsManager::SetUserProperty(Field UserPropertiesData::* field, const std::string& value) {
    // A value that comes before the record is dropped here. InitStatisticsData later reads the
    // name and the tag from the user manager.
    if (statisticsData) {
        statisticsData->user_properties.*field = value;
        UpdateCategoryStatistics(USER_PROPERTIES, statisticsData->user_properties);
    }
}

void StatisticsManager::OnNameChange(const std::string& name) {
    SetUserProperty(&UserPropertiesData::user_name, name);
}

void StatisticsManager::OnAllianceTagChange(const std::string& allianceTag) {
    SetUserProperty(&UserPropertiesData::alliance_tag, allianceTag);
}

void StatisticsManager::OnLanguageChange(const std::string& language) {
    SetUserProperty(&UserPropertiesData::user_language, language);
}

void StatisticsManager::OnMottoChange(const std::string& motto) {
    // Set only when the motto will really be queued. Otherwise the short wait would fall to some
    // later, unrelated batch.
    _isUpdateMotto = statisticsData.has_value();
    SetUserProperty(&UserPropertiesData::motto, motto);
}

void StatisticsManager::OnResourceSend(const base::OrderedMap<std::string, std::int64_t>& resourcesSent) {
    if (!statisticsData) {
        return;
    }
    // 500 of RESOURCE1 and 200 of RESOURCE2 raise marble_sent by 500, wine_sent by 200 and, in the
    // loop below, resources_sent by 700.
    for (const auto& [name, counter] : SENT_COUNTERS) {
        statisticsData->resource.*counter += resourcesSent.ValueOr(name);
    }
    for (const auto& [name, amount] : resourcesSent) {
        statisticsData->miscellaneous.resources_sent += amount;
    }
    _updateStatistics[MISCELLANEOUS][RESOURCES_SENT] = statisticsData->miscellaneous.resources_sent;
    UpdateCategoryStatistics(RESOURCES, statisticsData->resource);
}

/// The rest of this category is the server's to keep.
void StatisticsManager::SetHeroId(const HeroPreset& preset) {
    // The record is not checked here: a caller must have made sure of it.
    statisticsData->non_displayable.hero_id = preset.hero->heroData->hero_id;
    _updateStatistics[NON_DYSPLAYABLE][HERO_ID] = statisticsData->non_displayable.hero_id;
}

// Replaces the server's figures with a count from the managers, which must hold their data by now.
// It also sets the rule that the total is the sum of the four parts, which AddPower keeps by
// moving the total and one part equally.
void StatisticsManager::PowerInit() {
    const base::Ref<HeroPreset>& preset = Game().heroes->activePreset;
    PowerStatisticsData& power = statisticsData->power;
    power.building_power = Game().buildings->GetBuildingsPower();
    power.troop_power = Game().troops->GetPowerTroops();
    power.research_power = Game().research->GetReseachesPower();
    power.hero_power = preset ? PowerOf(*preset->hero) : 0;
    power.global_power = power.building_power + power.troop_power + power.research_power + power.hero_power;
    UpdateCategoryStatistics(POWER, power);
}

void StatisticsManager::AddPower(std::int64_t PowerStatisticsData::* part, std::int64_t change) {
    if (!statisticsData) {
        return;
    }
    // Raised while the record still holds the old power, whereas `_onPowerChange` comes after the
    // new power is stored and queued. The change may be negative or zero.
    onPowerAdded.Raise(change);
    statisticsData->power.global_power += change;
    statisticsData->power.*part += change;
    UpdateCategoryStatistics(POWER, statisticsData->power);
    _onPowerChange.Raise();
}

// Turns a fresh count into a difference. If the troops had 300 and now count 260, AddPower gets
// -40 and the total falls by 40 too.
void StatisticsManager::SetPower(std::int64_t PowerStatisticsData::* part, std::int64_t power) {
    if (statisticsData) {
        AddPower(part, power - statisticsData->power.*part);
    }
}

void StatisticsManager::OnTroopsChange() {
    SetPower(&PowerStatisticsData::troop_power, Game().troops->GetPowerTroops());
}

void StatisticsManager::OnBuildingsReloaded() {
    SetPower(&PowerStatisticsData::building_power, Game().buildings->GetBuildingsPower());
}

void StatisticsManager::OnBuildingUpdated(const base::Ref<BuildingInfo>& building, BuildAction action,
                                          BuildEvent event) {
    // Power moves only when a job is finished, so other events of the job are passed over.
    if (event != BuildEvent::End && event != BuildEvent::Instant) {
        return;
    }
    std::int64_t change = 0;
    if (action == BuildAction::Deconstruct) {
        // Takes back every level that was added one by one. The building must still carry its old
        // level here, since a level of 0 would subtract nothing.
        for (int level = 1; level <= building->level; ++level) {
            change -= PowerOfLevel(*building, level);
        }
    } else {
        change = PowerOfLevel(*building, building->level);
    }
    AddPower(&PowerStatisticsData::building_power, change);
}

void StatisticsManager::OnResearchComplet(const ResearchEventArgs& args, bool, const std::string&) {
    // Adds the power of the named level alone. A level without a design row changes nothing and
    // raises no event.
    if (const auto level = Design().researchData->GetResearchLevel(args.research.research_code, args.research.level)) {
        AddPower(&PowerStatisticsData::research_power, level->power);
    }
}

void StatisticsManager::OnHeroLevelUp(const base::Ref<HeroData>& heroData) {
    // Only the active preset's hero counts towards the power, so another hero's new level is
    // ignored. The hero must already have its new level, as PowerOf reads it from there.
    if (const base::Ref<HeroPreset>& preset = Game().heroes->activePreset;
        preset && preset->hero->heroData == heroData) {
        SetPower(&PowerStatisticsData::hero_power, PowerOf(*preset->hero));
    }
}

void StatisticsManager::OnHeroChange(const base::Ref<HeroPreset>& preset) {
    // SetPower checks for a record itself, but SetHeroId does not.
    if (statisticsData) {
        SetPower(&PowerStatisticsData::hero_power, PowerOf(*preset->hero));
        SetHeroId(*preset);
    }
}

// Nothing here remembers which reports were counted, so a report must be passed once only: a
// second pass would add its figures again.
void StatisticsManager::UpdateStatisticFromReport(const base::Ref<ReportResponseData>& report) {
    if (!statisticsData || !report->data.info.reason.empty()) {
        return;
    }
    if (IsOwnVictoryOverRaider(*report)) {
        // Raised in the client's record without being queued, so the next sync puts the server's
        // figure in its place.
        int& best = statisticsData->non_displayable.max_level_killed_npc;
        best = std::max(best, report->data.target.details.level);
    }
    if (report->ReportType() == ReportType::GATHER) {
        OnResouceCollected(*report);
    } else {
        AddToCombatStatistics(statisticsData->combat, *report);
        UpdateCategoryStatistics(COMBAT, statisticsData->combat);
    }
}

void StatisticsManager::OnResouceCollected(const ReportResponseData& report) {
    const std::optional<Loots>& loots = report.data.info.loots;
    if (!loots || loots->Resources.empty()) {
        return;
    }
    int& collected = statisticsData->miscellaneous.resources_collected;
    for (const auto& [name, amount] : loots->Resources) {
        // Each amount loses its fraction before it is added: 10.9 and 5.7 on top of 100 give 115,
        // not 116.
        collected = base::ToInt(collected + std::trunc(amount));
    }
    UpdateCategoryStatistics(MISCELLANEOUS, statisticsData->miscellaneous);
}

}  // namespace tidecrown
