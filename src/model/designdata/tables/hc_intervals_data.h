#pragma once

#include <optional>

#include "model/designdata/design_data.h"

namespace tidecrown {

/// A stretch of a price curve: exactly `max` units or seconds cost `hc_cost` gold.
struct HCInterval {
    int max = 0;
    int hc_cost = 0;
    std::string type;

    /// The rate blends from the end of `prev`, the interval below (null for the first), to this one's end.
    [[nodiscard]] int GetCost(int value, const HCInterval* prev) const;
};
JSON_FIELDS(HCInterval, max, hc_cost, type);

struct HCIntervals {
    std::vector<HCInterval> Resource1;
    std::vector<HCInterval> Resource2;
    std::vector<HCInterval> Resource3;
    std::vector<HCInterval> Resource4;
    std::vector<HCInterval> time;
};
JSON_FIELDS(HCIntervals, Resource1, Resource2, Resource3, Resource4, time);

/// The gold price of time and of missing resources.
class HCIntervalsData final : public DesignData<HCIntervals> {
public:
    static constexpr const char* SERVER_PATH = "import_hcmodifiers.json";
    static constexpr const char* RESOURCE_TIME = "time";

    void Reset() override;

    /// Resources without a curve cost nothing.
    [[nodiscard]] int GetHCCost(double seconds,
                                const base::OrderedMap<std::string, double>& missingResources = {}) const;
    /// Throws for a key without a curve.
    [[nodiscard]] int GetCost(std::string_view key, int value) const;

    /// Ascending, and never empty.
    base::OrderedMap<std::string, std::vector<HCInterval>> intervals;

private:
    void ParseData(Source source) override;
};

/// The price of finishing a job at once.
struct HCCalc {
    [[nodiscard]] static int _(double seconds, const base::OrderedMap<std::string, double>& missingResources = {});
};

}  // namespace tidecrown
