#pragma once

#include "model/designdata/design_data.h"
#include "model/designdata/types/loots.h"

namespace tidecrown {

/// What one day of the eternal-flame streak gives.
class FlameStreakRewards final : public base::Object {
public:
    int streak = 0;
    base::OrderedMap<std::string, double> modifier;
    Loots rewards;
    std::string chest;
};
JSON_FIELDS(FlameStreakRewards, streak, modifier, rewards, chest);

/// The rewards of the eternal flame, by day of the streak.
class FlameData final : public DesignData<base::OrderedMap<int, base::Ref<FlameStreakRewards>>> {
public:
    static constexpr const char* SERVER_PATH = "import_flame_streaks.json";

    void Reset() override { streakRewards.clear(); }

    Source streakRewards;

private:
    void ParseData(Source source) override { streakRewards = std::move(source); }
};

}  // namespace tidecrown
