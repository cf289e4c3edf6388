/*
 * Picks each state's loading text and turns its progress into a percentage of the whole bar.
 * `InitializeUniqueIdList` shuffles the indices into a global list, from which each new state
 * takes one, so it has to run before the states are built.
 */
#include "model/game/flow_state.h"

#include <algorithm>
#include <numeric>

#include "base/globals.h"
#include "base/numbers.h"
#include "model/game/helpers/utils.h"

namespace tidecrown {
namespace {

// A type of its own keeps this global apart from any other `std::vector<int>`.
struct UniqueIDs : std::vector<int> {};

}  // namespace

const std::array<std::string_view, 13> FlowState::LoadingTexts = {
    "FANNING_THE_FIRE_IN_THE_FORGE",
    "ADJUSTING_THE_SALT_LEVEL_OF_THE_OCEAN",
    "SHARPENING_LANCES_AND_SWORDS",
    "COUNTING_GRAPES",
    "HOPING_ZEUS_FEELS_MERCIFUL_TODAY",
    "SETTING_UP_SAILS",
    "CONSULTING_THE_PYTHIA",
    "RISING_THE_TIDES",
    "WAKING_UP_FALLEN_HEROES",
    "DODGING_THE_SHARDS_OF_OLYMPUS_FALLING",
    "FEEDING_THE_MINOTAURS",
    "BRUSHING_THE_FEATHERS_OF_WINGED_HORSES",
    "TELLING_STORIES_ABOUT_THE_WAR_OF_OLYMPUS",
};

void FlowState::InitializeUniqueIdList() {
    std::vector<int>& ids = base::Global<UniqueIDs>();
    ids.resize(LoadingTexts.size());
    std::iota(ids.begin(), ids.end(), 0);
    Utils::Shuffle(ids);
}

int FlowState::GetUniqueID() {
    std::vector<int>& ids = base::Global<UniqueIDs>();
    if (ids.empty()) {
        // With no dealt index left, texts may repeat.
        return base::Random::Range(0, static_cast<int>(LoadingTexts.size()));
    }
    const int id = ids.back();
    ids.pop_back();
    return id;
}

std::string FlowState::StateDetails() const {
    return std::string(LoadingTexts.at(static_cast<size_t>(TextID)));
}

int FlowState::GlobalProgress() const {
    const float progress = GlobalProgressMin + (GlobalProgressMax - GlobalProgressMin) * Progress();
    // With a slice from 0.2 to 0.6 and a progress of 0.5, 0.2 + 0.4 * 0.5 gives 40 percent. An
    // overshoot may pass the slice's end by 0.01. The maximum must not lie below the minimum, as
    // `std::clamp` needs ordered bounds.
    return base::ToInt(100 * std::clamp(progress, GlobalProgressMin, GlobalProgressMax + 0.01F));
}

}  // namespace tidecrown
