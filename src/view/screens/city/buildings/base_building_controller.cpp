/*
 * Runs the common life of a screen about one building or one empty slot, from choosing the record
 * and centring the camera to redrawing on updates. UseModel fills the model that InitObjects then
 * reads, so a derived screen has to call GetBuildingModel before InitObjects runs. Without a
 * model, the slot parameter supplies the position. Screens chain through their parameters:
 * CallBuilding passes on a required level and the slots already offered, and HandleBuildingUpdate
 * goes back once that level is met.
 */
#include "view/screens/city/buildings/base_building_controller.h"

#include "model/city/buildings_manager.h"
#include "model/game/game_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/screens/city/buildings/selection_model.h"
#include "view/screens/city/buildings/upgrade_panel_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr int MILESTONE_LEVEL = 5;

/// A job that ends puts a new record on its slot, so the one in the bag of an earlier screen may be stale.
base::Ref<BuildingInfo> Newest(const base::Ref<BuildingInfo>& building) {
    // The building code is compared too, so a slot that now holds another building doesn't change
    // the screen's subject. The given record, even a null one, is returned when the slot has no
    // match.
    const auto standing = building ? Game().buildings->GetBuildingAtSlot(building->slot_id) : nullptr;
    return standing && standing->building_code == building->building_code ? standing : building;
}

void DragCity() {
    UI().Close();
    VillageCamera::Instance()->StartMove();
}

}  // namespace

void BaseBuildingController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    // CenterCamera uses this model without a check, so it has to be fetched before InitObjects.
    selectionModel = GetModel<SelectionModel>();
}

void BaseBuildingController::UseModel(const base::Ref<BaseBuildingModel>& model) {
    buildingModel = model;
    // The data goes in before `Init`, so a model's `Init` can already read the building.
    model->SetData(Newest(Parameters()->GetObject<BuildingInfo>(PARAM_BUILDING_DATA)));
    model->Init();
}

void BaseBuildingController::InitObjects() {
    BreadcrumbsController::InitObjects();
    Game().buildings->SubscribeToBuildingUpdates(this, &BaseBuildingController::HandleBuildingUpdate);
    CenterCamera();
    OnBuildingUpdate();
    if (buildingModel) {
        CityController::Instance()->Select(buildingModel->buildingInfo()->slot_id);
    }
}

void BaseBuildingController::Destroy() {
    BreadcrumbsController::Destroy();
    // The member is cleared before OnDestroy runs, so code that checks `buildingModel` from then
    // on finds none. The local reference keeps the model usable for the deselection below.
    if (const base::Ref<BaseBuildingModel> model = std::exchange(buildingModel, nullptr)) {
        model->OnDestroy();
        if (const auto city = CityController::Instance(); city && model->buildingInfo()) {
            city->Deselect(model->buildingInfo()->slot_id);
        }
    }
}

void BaseBuildingController::CenterCamera() {
    // Saved only when none is held yet, so a further screen in a chain doesn't overwrite the
    // position from which the first one started.
    if (!selectionModel->DefaultPositionSaved()) {
        selectionModel->SaveDefaultPosition();
    }
    const int slot =
        buildingModel ? buildingModel->buildingInfo()->slot_id : Parameters()->GetObject<Slot>(PARAM_SLOT)->slotIndex;
    const engine::Vec3 position = CityController::Instance()->GetSlot(slot)->GetNode().Position();
    // A screen that opens on the position already centred leaves the camera alone.
    if (!selectionModel->IsCurrentPosition(position)) {
        selectionModel->SaveCurrentPosition(position);
        VillageCamera::Instance()->SetPositionCentered(position);
    }
}

void BaseBuildingController::HandleBuildingUpdate(const base::Ref<BuildingInfo>& building, BuildAction action,
                                                  BuildEvent event) {
    if (building->level == MILESTONE_LEVEL) {
        Game().tracking->OnCustomFlyer(CustomFlyerEventName::HQ_LEVEL_5);
    }
    // Model and parameters both take the new record before the redraw below. Otherwise
    // OnBuildingUpdate would draw the old level, and a later read of the parameters would bring
    // the old record back.
    if (buildingModel && buildingModel->buildingInfo()->slot_id == building->slot_id) {
        buildingModel->SetData(building);
        Parameters()->OverwriteParameter(PARAM_BUILDING_DATA, building);
        CityController::Instance()->Select(building->slot_id);
    }
    // Redraws for a change to another building as well, since what a screen shows may depend on
    // it.
    OnBuildingUpdate();
    const bool isNewLevel = action == BuildAction::Construct || action == BuildAction::Upgrade;
    // Only work that finishes at once leads back by itself. A job that merely starts, or one that
    // ends later, leaves the screen open.
    if (isNewLevel && event == BuildEvent::Instant && HasMetDependency()) {
        PreviousPanel();
    }
}

// The levels must be equal: if the previous screen asked for 7, an upgrade from 6 to 7 meets it.
// Without a model or the parameter the answer is false.
bool BaseBuildingController::HasMetDependency() const {
    return buildingModel && Parameters()->HasInteger(PARAM_CONSTRUCT_DEPENDENCY) &&
           Parameters()->GetInteger(PARAM_CONSTRUCT_DEPENDENCY) == buildingModel->BuildingLevel();
}

// Needs a building model, so a screen about an empty slot can't call it.
ParametersRef BaseBuildingController::BuildingParameters() const {
    return ControllerParameters::Empty()->AddParameter(PARAM_BUILDING_DATA, buildingModel->buildingInfo());
}

void BaseBuildingController::CallBuilding(BuildingId code, int requiredLevel) {
    auto ignoredSlots = Parameters()->GetObject<std::vector<int>>(PARAM_IGNORED_SLOTS).value_or(std::vector<int>());
    ParametersRef next;
    // A building that already stands wins over a new one, so a free slot is sought only when there
    // is none of this kind.
    if (const auto building = Game().buildings->GetBuildingMaxLevelOfId(code)) {
        next = ControllerParameters::Empty()->AddParameter(PARAM_BUILDING_DATA, building);
    } else if (const base::Ref<Slot> slot = BuildingsManager::GetFreeSlot(code, ignoredSlots)) {
        // Adding the slot keeps a deeper requirement from being offered the same one: with slot 4
        // ignored and slot 7 found, the next screen receives 4 and 7.
        ignoredSlots.push_back(slot->slotIndex);
        next = UpgradePanelController::ConstructionParameters(slot, code);
    } else {
        PaxUIManager::ShowLocalizedMessage("We don't have such building, and no empty slot found to build it on.");
        return;
    }
    next->AddParameter(PARAM_CONSTRUCT_DEPENDENCY, requiredLevel)->AddParameter(PARAM_IGNORED_SLOTS, ignoredSlots);
    CallNextPanel(PaxUINames::UPGRADE_PANEL, next);
}

void BaseBuildingController::BindCityWindow(base::Action<> onInfo) {
    if (!onInfo) {
        // The parameters are built at the press, not at binding, so they carry the record of the
        // latest update.
        onInfo = [this] { CallNextPanel(PaxUINames::BUILDING_INFO_PANEL, BuildingParameters()); };
    }
    Find<ButtonComponent>("Building/Container/Info")->SubscribeOnPressEvent(this, std::move(onInfo));
    // Bound to the pointer going down, not to a click, so that the touch that closes the window
    // can go on to drag the city.
    Find("Building/Container/Map")->SubscribeToEvent<PaxEventPointerDownHandler>(this, [] { DragCity(); });
}

void BaseBuildingController::BindSection(std::string_view path, std::string_view titleKey, bool& isShown) {
    const auto header = Find<SpoilerComponent>(path);
    // The flag is captured by reference, so it has to outlive the header's subscription. A local
    // variable of the caller would dangle.
    const SpoilerComponent::SpoilerPressedDelegate remember = Guarded([&isShown](bool shown) { isShown = shown; });
    header->SubscribeOnPressEvent(remember)->SetShown(isShown)->GetChild("SpoilerText")->SetText(LM::_(titleKey));
}

}  // namespace tidecrown
