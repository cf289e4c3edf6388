/*
 * Prices time and missing resources in gold along curves of intervals. Parsing sorts each curve by
 * its upper end, and the lookup relies on that order to find the interval for an amount.
 */
#include "model/designdata/tables/hc_intervals_data.h"

#include <algorithm>
#include <stdexcept>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"

namespace tidecrown {

int HCInterval::GetCost(int value, const HCInterval* prev) const {
    const double endRate = static_cast<double>(max) / hc_cost;  // units per gold
    double rate = endRate;
    // Example: prev ends at 100 for 10 gold and this one at 1000 for 50, so the rate runs from 10
    // to 20. For 550 it is 15, and 36.67 rounds up to 37. Since value lies above prev's max and
    // below this max, the divisor is positive.
    if (prev && value < max) {
        const double start = prev->max;
        const double startRate = prev->hc_cost > 0 ? start / prev->hc_cost : 0;
        rate = startRate + (value - start) * (endRate - startRate) / (max - start);
    }
    return base::CeilToInt(value / rate);
}

void HCIntervalsData::Reset() {
    intervals.clear();
}

void HCIntervalsData::ParseData(Source source) {
    base::json::ForEachField<std::vector<HCInterval>>(source, [this](std::string_view key, auto& curve) {
        if (curve.empty()) {
            throw std::invalid_argument("There are no intervals for " + std::string(key));
        }
        std::ranges::stable_sort(curve, {}, &HCInterval::max);
        intervals[std::string(key)] = std::move(curve);
    });
}

int HCIntervalsData::GetHCCost(double seconds, const base::OrderedMap<std::string, double>& missingResources) const {
    double cost = GetCost(RESOURCE_TIME, base::ToInt(seconds));
    for (const auto& [resource, amount] : missingResources) {
        if (intervals.contains(resource)) {
            cost += GetCost(resource, base::ToInt(amount));
        }
    }
    return base::ToInt(cost);
}

int HCIntervalsData::GetCost(std::string_view key, int value) const {
    // Returns before the lookup, so an amount below 1 is free even for a key without a curve.
    if (value < 1) {
        return 0;
    }
    const std::vector<HCInterval>& curve = intervals.at(key);
    // Amounts beyond the last interval use that interval, whose end rate then applies unchanged.
    const auto interval = std::min(std::ranges::lower_bound(curve, value, {}, &HCInterval::max), curve.end() - 1);
    return interval->GetCost(value, interval == curve.begin() ? nullptr : &*(interval - 1));
}

int HCCalc::_(double seconds, const base::OrderedMap<std::string, double>& missingResources) {
    return Design().hcData->GetHCCost(seconds, missingResources);
}

}  // namespace tidecrown
