/*
 * Answers a screen's questions about one building by joining the player's record of it with design
 * data, stocks and modifiers. SetData stores the record that the queries read. BuildingName and
 * the instant cost allow for its absence, but queries such as BuildingUpgradeTime dereference it,
 * so SetData has to come first. The costs build on each other: the next level gives the time, and
 * the time and the missing resources give the gold.
 */
#include "view/screens/city/buildings/base_building_model.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/types/unit_types.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/controller_settings.h"
#include "model/game/game_manager.h"
#include "view/city/scene/building_panels.h"
#include "view/city/scene/buildings.h"

namespace tidecrown {
namespace {

/// The timed work that a building does.
struct Function {
    BuildingId building;
    TimerType timer;
    std::optional<UnitType> units{};  // where two buildings share a kind of timer
};

// One row for each building: the search stops at the first match, so a second row for the same
// building would never be found.
constexpr Function FUNCTIONS[] = {
    {BuildingId::BLDWALL, TimerType::troops_train, UnitType::TRAP},
    {BuildingId::BLDBARRACKS, TimerType::troops_train, UnitType::REGULAR},
    {BuildingId::BLDACADEMY, TimerType::research_research},
    {BuildingId::BLDFORGE, TimerType::craft},
    {BuildingId::BLDHOSPITAL, TimerType::troops_heal},
};

// Points into the constant table, so the result never expires. Null means a building without timed
// work.
const Function* FunctionOf(const BuildingInfo& building) {
    const Function* found = std::ranges::find(FUNCTIONS, building.building_code, &Function::building);
    return found == std::end(FUNCTIONS) ? nullptr : found;
}

}  // namespace

BaseBuildingModel::BaseBuildingModel() : _buildingContext(base::Make<BuildingContext>(true, true)) {}

void BaseBuildingModel::SetData(const base::Ref<BuildingInfo>& building) {
    if (building) {
        _buildingInfo = building;
        const auto level = CurrentLevelData();
        // Worked out again with each new record, because the display data belongs to a level. At
        // level 0 there is no level data, and the flag is false.
        _isGlobalStatsAvailable = level && !level->display_info.empty();
    }
}

// The level lookups dereference the result unchecked, so a building's code needs its entry in the
// design data.
base::Ref<BuildingData> BaseBuildingModel::DesignData() const {
    return Design().buildingData->GetBuildingData(_buildingInfo->building_code);
}

base::Ref<BuildingLevel> BaseBuildingModel::CurrentLevelData() const {
    return DesignData()->GetLevel(_buildingInfo->level);
}

base::Ref<BuildingLevel> BaseBuildingModel::NextLevelData() const {
    return DesignData()->GetLevel(_buildingInfo->nextLevel());
}

std::string BaseBuildingModel::BuildingName() const {
    return _buildingInfo ? DesignData()->name : "UNknown";
}

std::string BaseBuildingModel::BuildingLongDescription() const {
    return DesignData()->long_description;
}

int BaseBuildingModel::BuildingMaxLevel() const {
    return Buildings::MaxLevel(*_buildingInfo);
}

std::vector<ControllerSettings> BaseBuildingModel::BuildingFunctionPanel() const {
    return BuildingPanels::Of(_buildingInfo->building_code);
}

std::vector<std::string> BaseBuildingModel::BuildingFunctionText() const {
    // The order matters, as labels are matched to screens by position: a building with two labels
    // needs its two screens in the same order. The default forms the key from the code name, so a
    // building without its own case needs a text under "btnTxt" plus that name.
    switch (_buildingInfo->building_code) {
        case BuildingId::BLDMARKETPLACE:
            return {"UIButtonSendResources"};
        case BuildingId::BLDWALL:
            return {"TRAIN_TRAP"};
        case BuildingId::BLDEMBASSY:
            return {"REINFORCEMENTS", "bldWarPortName"};
        case BuildingId::BLDBLACKMARKETSHIP:
            return {"btnTxtBLDBLACKMARKETSHIP", "BLD_ALLIANCE_CARGO"};
        case BuildingId::BLDHALLOFWAR:
            return {"AllianceWar_Title"};
        default:
            return {"btnTxt" + _buildingInfo->codeName()};
    }
}

TimerType BaseBuildingModel::BuildingFunctionTimerType() const {
    const Function* function = FunctionOf(*_buildingInfo);
    return function ? function->timer : TimerType::NONE;
}

bool BaseBuildingModel::IsFunctionTimer(const TimerCalv& timer) const {
    const Function* function = FunctionOf(*_buildingInfo);
    // The wall and the barracks both use troops_train, so the kind of timer alone can't tell them
    // apart. A training timer with traps belongs to the wall and one with regular troops to the
    // barracks. The other rows name no units, and there the kind is enough.
    return function && function->timer == timer.timerType() && (!function->units || timer.HasTroops(*function->units));
}

bool BaseBuildingModel::IsConstructionTimer(const TimerCalv& timer) const {
    // Matched by slot and not by building code, so work on another building of the same kind isn't
    // taken for this one's.
    return timer.IsFreeTimerType() && timer.SlotID() == _buildingInfo->slot_id;
}

int BaseBuildingModel::BuildingUpgradeTime() const {
    const auto next = NextLevelData();
    if (!next) {
        return 0;
    }
    // The context is kept between calls and filled afresh for each one, so the final value must be
    // read after both setters. The method is const, yet it changes that shared context.
    _buildingContext->SetGeneralStatus();
    _buildingContext->SetGenericBuilding(DesignData(), next);
    return base::ToInt(_buildingContext->GetFinalValue(BuildingContext::build_time));
}

int BaseBuildingModel::BuildingInstantUpgradeCost() const {
    // The building is tested first because NextLevelData would dereference a null one.
    const auto next = _buildingInfo ? NextLevelData() : nullptr;
    if (!next) {
        return -1;
    }
    const auto missing = Game().resources->CalculateMissingRes(next->resource_requirements);
    // No result for missing resources counts as empty amounts, so the price then covers the time
    // alone.
    return HCCalc::_(BuildingUpgradeTime(), missing.value_or(ResourceAmounts()));
}

bool BaseBuildingModel::BuildingEnoughHCToUpgrade() const {
    // A price equal to the player's gold is still affordable.
    return BuildingInstantUpgradeCost() <= RSS::CurHC();
}

}  // namespace tidecrown
