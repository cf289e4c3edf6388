#pragma once

#include <optional>

#include "model/designdata/design_data.h"

namespace tidecrown {

struct KingdomData {
    std::string kingdom_id;
    std::string kingdom_name;
    std::string kingdom_map_type;
    std::vector<int> kingdom_coords;
};
JSON_FIELDS(KingdomData, kingdom_id, kingdom_name, kingdom_map_type, kingdom_coords);

struct ResourcesSettingsData {
    int max_resource_received_daily = 0;
    int AC_limit = 0;
    int HC_limit = 0;
    int free_speedup_seconds = 0;  // a timer this close to its end can be finished for nothing
};
JSON_FIELDS(ResourcesSettingsData, max_resource_received_daily, AC_limit, HC_limit, free_speedup_seconds);

/// Periods and durations are seconds.
struct CityVariables {
    float cargoquestresetperiod = 0;
    float citynpcspawningperiod = 0;
    float streak_strongflameduration = 0;
    float streak_weakflameduration = 0;
    double timed_gift_reset_time = 0;
    float energy_maxcapacity = 0;
    float energy_tickperiod = 0;
    float energy_regenrate = 0;  // per second
};
JSON_FIELDS(CityVariables, cargoquestresetperiod, citynpcspawningperiod, streak_strongflameduration,
            streak_weakflameduration, timed_gift_reset_time, energy_maxcapacity, energy_tickperiod, energy_regenrate);

struct SettingsDataSource {
    std::vector<KingdomData> kingdoms;
    std::optional<ResourcesSettingsData> resources;
    int speed_up_tuner = 0;
    std::optional<CityVariables> city_variables;
};
JSON_FIELDS(SettingsDataSource, kingdoms, resources, speed_up_tuner, city_variables);

/// The game-wide values that are not rows of another table.
class SettingsData final : public DesignData<SettingsDataSource> {
public:
    static constexpr const char* SERVER_PATH = "import_settings.json";

    void Reset() override;

    /// Both throw when the file lacked their section.
    [[nodiscard]] const tidecrown::CityVariables& CityVariables() const;
    [[nodiscard]] const tidecrown::ResourcesSettingsData& ResourcesSettingsData() const;
    /// By how many seconds one more speed-up item may overshoot a timer and still be offered.
    [[nodiscard]] float SpeedUpTuner() const { return _speedUpTuner; }

    base::OrderedMap<std::string, KingdomData> kingdomDataDict;
    std::vector<KingdomData> kingdomDataList;
    std::optional<tidecrown::ResourcesSettingsData> resourcesSettingsData;

private:
    void ParseData(Source source) override;

    std::optional<tidecrown::CityVariables> _cityVariables;
    float _speedUpTuner = 0;
};

}  // namespace tidecrown
