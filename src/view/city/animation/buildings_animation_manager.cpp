/*
 * Assigns each building view to the animator that drives its kind, and passes Init and OnEnable on
 * to all animators. The constructor fills a map from building code to animator, and AnimatorOf
 * looks a view up in it when the view is added or removed. A view for which it finds no animator
 * is left alone.
 */
#include "view/city/animation/buildings_animation_manager.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timer_calv.h"
#include "view/city/animation/building_animators.h"
#include "view/city/animation/special_animators.h"
#include "view/city/scene/building_visual.h"

namespace tidecrown {
namespace {

/// Goes by the first unit of the order.
template <RowMap<UnitData> UnitsData::* table>
bool Trains(const TimerCalv& timer) {
    const TroopTable troops = timer.Troops();
    // An order without troops matches no table, and the test for it must come first because
    // begin() of an empty table may not be read.
    return !troops.empty() && ((*Design().unitsData).*table).contains(troops.begin()->first);
}

}  // namespace

BuildingsAnimationManager::BuildingsAnimationManager() : lockedAnimator(base::Make<BuildingLockedAnimation>()) {
    using base::Make;
    using enum BuildingId;
    // Barracks and wall watch the same timer type, so only the condition keeps them apart: an
    // order whose first unit is in the traps table moves the wall.
    animators[BLDBARRACKS] = Make<BuildingTimerAnimation>(TimerType::troops_train, &Trains<&UnitsData::troops>);
    animators[BLDWALL] = Make<BuildingTimerAnimation>(TimerType::troops_train, &Trains<&UnitsData::traps>);
    animators[BLDACADEMY] = Make<BuildingTimerAnimation>(TimerType::research_research);
    animators[BLDFORGE] = Make<BuildingTimerAnimation>(TimerType::craft);
    animators[BLDFARM] = Make<BuildingResourceAnimation>(RSS::RESOURCE3);
    animators[BLDMINE] = Make<BuildingResourceAnimation>(RSS::RESOURCE2);
    animators[BLDLOGGINGCAMP] = Make<BuildingResourceAnimation>(RSS::RESOURCE1);
    animators[BLDVILLA] = Make<BuildingResourceAnimation>(RSS::RESOURCE4);
    animators[BLDHOSPITAL] = Make<HospitalAnimation>();
    animators[BLDSTOREHOUSE] = Make<VaultAnimation>();
    animators[BLDEMBASSY] = Make<EmbassyAnimation>();
    animators[BLDBLACKMARKETSHIP] = Make<CargoAnimation>();
    animators[BLDEVENTSBUILDING] = Make<GameEventAnimation>();
}

void BuildingsAnimationManager::Init() {
    for (const auto& [code, animator] : animators) {
        animator->Init();
    }
    // The locked animator stands outside the map, so the loop does not reach it.
    lockedAnimator->Init();
    // Set last, so that views are animated on being added only once the animators have read their
    // starting state.
    initialized = true;
}

void BuildingsAnimationManager::OnEnable() {
    for (const auto& [code, animator] : animators) {
        animator->OnEnabled();
    }
    lockedAnimator->OnEnabled();
}

void BuildingsAnimationManager::AddBuilding(const base::Ref<BuildingVisual>& visual) {
    if (const auto animator = AnimatorOf(*visual)) {
        animator->AddBuilding(visual, initialized);
    }
}

void BuildingsAnimationManager::RemoveBuilding(const base::Ref<BuildingVisual>& visual) {
    if (const auto animator = AnimatorOf(*visual)) {
        animator->RemoveBuilding(visual);
    }
}

base::Ref<BaseBuildingAnimator> BuildingsAnimationManager::AnimatorOf(const BuildingVisual& visual) const {
    const BuildingId code = visual.buildingInfo()->building_code;
    // An entry in the map wins, even for a building that starts locked; the locked animator is
    // shared by the remaining ones that do.
    if (const auto animator = animators.ValueOr(code)) {
        return animator;
    }
    return Design().buildingData->GetBuildingData(code)->StartsLocked() ? lockedAnimator : nullptr;
}

}  // namespace tidecrown
