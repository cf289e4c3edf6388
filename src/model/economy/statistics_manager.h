#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"
#include "model/network/messages/statistics_data.h"

namespace tidecrown {

struct BuildingInfo;
class HeroData;
class HeroPreset;
class ReportResponseData;
struct ResearchEventArgs;
enum class BuildAction;
enum class BuildEvent;

/// The player's statistics and power. The client keeps them current from what it sees happen, and reports
/// each changed category to the server in batches. What is unsent at a quit or a restart goes with the next login.
class StatisticsManager final : public BaseManager {
public:
    /// Category to statistic to value.
    using Changes = base::OrderedMap<std::string, base::OrderedMap<std::string, base::json::Value>>;

    static constexpr const char* PLAYER_PREFS_STATISTICS_DATA = "STATISTICS";
    /// Seconds for which changes wait.
    static constexpr double UPDATE_TIME = 10;
    static constexpr double UPDATE_MOTTO_TIME = 2;

    void Init(const StatisticsData& data);
    /// Takes the server's record over, unless a newer one is on its way.
    void SyncWithServer(const StatisticsData& data);
    void Update(double deltaTime);
    void Reset() override;

    /// The highest level of raider that the player may attack.
    [[nodiscard]] int GetAvailableNPCLevel() const;

    void OnNameChange(const std::string& name);
    void OnAllianceTagChange(const std::string& allianceTag);
    void OnLanguageChange(const std::string& language);
    void OnMottoChange(const std::string& motto);
    void OnResourceSend(const base::OrderedMap<std::string, std::int64_t>& resourcesSent);
    /// The buildings were taken whole from the server, as the developer's grants take them, without an event of
    /// their own: their power is counted again.
    void OnBuildingsReloaded();
    /// The mail, made before the statistics, is wired to this by the program.
    void UpdateStatisticFromReport(const base::Ref<ReportResponseData>& report);

    /// The server has accepted a batch.
    auto SubscribeToStatisticsChange(auto... listener) { return _onStatisticsUpdateDelegate.Add(listener...); }
    void UnsubscribeFromStatisticsUpdate(auto... listener) { _onStatisticsUpdateDelegate.Remove(listener...); }
    auto SubscribeToPowerChange(auto... listener) { return _onPowerChange.Add(listener...); }
    void UnsubscribeFromPowerChange(auto... listener) { _onPowerChange.Remove(listener...); }

    /// None before the login.
    std::optional<StatisticsData> statisticsData;
    /// Raised after a sync with the server's record.
    base::Event<const StatisticsData&> statisticsDelegates;
    /// By how much the player's power changes, before the statistics take it.
    base::Event<std::int64_t> onPowerAdded;

private:
    void InitStatisticsData();
    void ReadFromLocalSaveStatistics();
    void SaveWaitingChanges() const;
    void SendWaitingChanges();
    template <class Record>
    void UpdateCategoryStatistics(const char* category, const Record& record);
    template <class Field>
    void SetUserProperty(Field UserPropertiesData::* field, const std::string& value);

    void SetHeroId(const HeroPreset& preset);
    void PowerInit();
    void AddPower(std::int64_t PowerStatisticsData::* part, std::int64_t change);
    void SetPower(std::int64_t PowerStatisticsData::* part, std::int64_t power);
    void OnTroopsChange();
    void OnBuildingUpdated(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnResearchComplet(const ResearchEventArgs& args, bool instant, const std::string& timerId);
    void OnHeroLevelUp(const base::Ref<HeroData>& heroData);
    void OnHeroChange(const base::Ref<HeroPreset>& preset);

    void OnResouceCollected(const ReportResponseData& report);

    Changes _updateStatistics;
    bool _isUpdateMotto = false;
    double _currentTime = 0;  // for which the changes have waited
    base::Event<> _onStatisticsUpdateDelegate;
    base::Event<> _onPowerChange;
};

}  // namespace tidecrown
