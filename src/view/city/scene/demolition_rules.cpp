/*
 * Decides whether a kind of building is busy and, if so, tells the player why it cannot be torn
 * down. The hospital is checked first and has a text of its own; the other kinds map to a task key
 * that fills a shared message. Nothing is kept between calls, as the answer comes from the game's
 * current timers and troops.
 */
#include "view/city/scene/demolition_rules.h"

#include <algorithm>

#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/building_types.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/text/lm.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

bool IsRunning(TimerType type) {
    return Game().timers->HasTimerTypeOf(TimerOwner::my_user, type);
}

/// The key of the task that keeps a kind of building busy; null while there is none.
const char* TaskOf(BuildingId code) {
    switch (code) {
        // Walls and barracks share one timer type, so the troops in the timer decide: training
        // traps holds up the wall, but not the barracks.
        case BuildingId::BLDWALL:
            return DemolitionRules::IsUnitTraingInProgress(UnitType::TRAP) ? "PRG_SUMMONING" : nullptr;
        case BuildingId::BLDBARRACKS:
            return DemolitionRules::IsUnitTraingInProgress(UnitType::REGULAR) ? "PRG_TRAINING" : nullptr;
        case BuildingId::BLDACADEMY:
            return IsRunning(TimerType::research_research) ? "PRG_RESEARCHING" : nullptr;
        case BuildingId::BLDFORGE:
            return IsRunning(TimerType::craft) ? "PRG_CRAFTING" : nullptr;
        default:
            return nullptr;
    }
}

void ShowRefusal(const std::string& text) {
    PaxUIManager::ShowMessage(LM::_("POP_UP_UNABLE_DESTROY_TITLE"), text, LM::_("CANCEL"));
}

}  // namespace

bool DemolitionRules::ExplainRefusal(BuildingId code) {
    // Injured troops are reason enough to refuse, even while no healing timer runs.
    if (code == BuildingId::BLDHOSPITAL &&
        (IsRunning(TimerType::troops_heal) || Game().troops->GetInjuredTroopsTotalAmount() > 0)) {
        ShowRefusal(LM::_("POP_UP_UNABLE_DESTROY_HOSPITAL_CONTENT"));
        return true;
    }
    const char* task = TaskOf(code);
    if (task) {
        ShowTaskInProgressMessage(task);
    }
    return task != nullptr;
}

bool DemolitionRules::IsUnitTraingInProgress(UnitType type) {
    return std::ranges::any_of(Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::troops_train}),
                               [type](const auto& timer) { return timer->HasTroops(type); });
}

void DemolitionRules::ShowTaskInProgressMessage(const char* taskKey) {
    // The task key is translated too before it takes the placeholder's place.
    ShowRefusal(LM::_("POP_UP_UNABLE_DESTROY_CONTENT", {{"{TaskType}", LM::_(taskKey)}}));
}

}  // namespace tidecrown
