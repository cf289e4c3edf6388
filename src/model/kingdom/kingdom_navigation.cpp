/*
 * Opens the panels that the buttons of the map's refusal popups lead to. Each panel gets an
 * optional parameter set from the caller, with the entries for that panel added to it. The way to
 * a research upgrade first works out which academy level is needed, then goes through
 * `GoToSlotToBuild`, which finds the slot, returns to the city, centers on the slot and opens the
 * upgrade panel.
 */
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/city/city_scene_listener.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/guidance.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/kingdom/kingdom_user_action_manager.h"

namespace tidecrown {
// The ways from a refused map command to the screen that can remedy it.
namespace {

ParametersRef OrEmpty(const ParametersRef& parameters) {
    return parameters ? parameters : ControllerParameters::Empty();
}

// `ChangeGameState` is given no target state, so it is called only while the city is not the
// current one.
void ReturnToCity() {
    if (Flow().CurrentState() != GameFlowState::VILLAGE) {
        Flow().ChangeGameState();
    }
}

// A preset building has its slot number in the design data: a "12" there gives slot 12. Other
// types take a free slot. Null when the preset number does not parse.
base::Ref<Slot> SlotFor(BuildingId building, BuildingsType type) {
    if (type != BuildingsType::PRESET) {
        return BuildingsManager::GetFreeSlot(building);
    }
    const auto index = base::ParseInt64(Design().buildingData->GetBuildingData(building)->slot);
    return index ? CitySceneListener::Current()->GetSlot(static_cast<int>(*index)) : nullptr;
}

}  // namespace

void KingdomUserActionManager::ShowResearchPanel(const ParametersRef& nextPanel) {
    ReturnToCity();
    Screens().ShowNextPanel(
        "ResearchTreePanel",
        OrEmpty(nextPanel)
            ->AddParameter("BuildingData", Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY))
            ->AddParameter("Category", Design().researchData->GetReserachCategory("RSCH_SCOUTING")));
}

void KingdomUserActionManager::ShowResourcePanel(const ParametersRef& nextPanel) {
    Screens().ShowPanel("AddResourcesPanel", OrEmpty(nextPanel)->AddParameter("tabIndex", RSS::RESOURCE4));
}

void KingdomUserActionManager::ShowResearchUpgradePanel(const std::string& researchId, const ParametersRef& nextPanel) {
    // The requirement is read from the research's next level, not the one already reached. Without
    // such a level, 0 is passed on.
    const auto level =
        Design().researchData->GetResearchLevel(researchId, Game().research->GetResearchNextLevel(researchId));
    const int requiredLevel = level ? static_cast<int>(level->extradata.ValueOr("BLDACADEMY")) : 0;
    const BuildingsType type = Design().buildingData->GetBuildingData(BuildingId::BLDACADEMY)->GetBuildingType();
    GoToSlotToBuild(BuildingId::BLDACADEMY, type, requiredLevel, nextPanel);
}

void KingdomUserActionManager::GoToSlotToBuild(BuildingId building, BuildingsType type, int requiredLevel,
                                               const ParametersRef& nextPanel) {
    const base::Ref<Slot> slot = SlotFor(building, type);
    // The slot is settled before the state changes, so a player without one sees the message and
    // stays where they are.
    if (!slot) {
        return Prompts::ShowLocalizedMessage(NO_EMPTY_SLOT_LK);
    }
    ReturnToCity();
    Guidance::Current().CenterCityOn(slot);
    Screens().ShowPanel("UpgradePanel", OrEmpty(nextPanel)
                                            ->AddParameter("Slot", CitySceneListener::Current()->SlotObject(slot))
                                            ->AddParameter("BuildingID", static_cast<int>(building))
                                            ->AddParameter("ConstructDependency", requiredLevel));
}

}  // namespace tidecrown
