#pragma once

#include "model/designdata/design_data.h"

namespace tidecrown {

struct WeightHelper {
    int code = 0;
    double weight = 0;
};
JSON_FIELDS(WeightHelper, code, weight);

/// How strongly a material of each rarity pulls the crafting lottery towards itself.
class CraftingLotteryWeights final : public DesignData<base::OrderedMap<int, WeightHelper>> {
public:
    static constexpr const char* SERVER_PATH = "import_crafting_lottery_weights.json";

    void Reset() override { _weights.clear(); }

    /// By rarity. The lottery walks the rarities from 1 to the number of entries.
    [[nodiscard]] const base::OrderedMap<int, double>& Weights() const { return _weights; }

private:
    void ParseData(Source source) override;

    base::OrderedMap<int, double> _weights;
};

struct DistanceHelper {
    double code = 0;  // the distance, a multiple of 0.5
    base::OrderedMap<std::string, double> distances;
};
JSON_FIELDS(DistanceHelper, code, distances);

/// How a material spreads its chance over the rarities, by its distance from the centre of all materials.
class CraftingLotteryDistances final : public DesignData<base::OrderedMap<std::string, DistanceHelper>> {
public:
    /// The share at each step of the walk; step 0 is the material's own rarity.
    using Shares = base::OrderedMap<int, double>;

    static constexpr const char* SERVER_PATH = "import_crafting_lottery_distances.json";

    void Reset() override { _distances.clear(); }

    [[nodiscard]] const base::OrderedMap<double, Shares>& Distances() const { return _distances; }
    /// Null for a distance that the file lacks.
    [[nodiscard]] const Shares* GetDistances(double key) const { return _distances.Find(key); }

private:
    void ParseData(Source source) override;

    base::OrderedMap<double, Shares> _distances;
};

}  // namespace tidecrown
