/*
 * Keeps a building place's occupied flag and collider in step, and turns a click on it into the
 * panel for choosing a building. Setting, removing and resetting a building go through Occupy,
 * which changes both together. A click is checked against the tutorial lock first; the panel is
 * then opened from the camera's callback.
 */
#include "view/city/scene/slot.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/world/box_collider.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

bool Slot::IsDrawn() const {
    return std::ranges::any_of(GetNode().GetAllInChildren<engine::Renderer>(),
                               [](const base::Ref<engine::Renderer>& renderer) { return renderer->IsEnabled(); });
}

void Slot::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("slotIndex", slotIndex);
    fields.Add("slotCollider", slotCollider);
    fields.Add("buildingType", buildingType);
    fields.Add("available", available);
}

void Slot::WhenWoken() {
    // Occupy uses the collider without a check, so it must be set in the fields or found here
    // before the first call.
    if (!slotCollider) {
        slotCollider = GetNode().Get<engine::BoxCollider>();
    }
    SubscribeToEvent<VisualEventClick>(this, &Slot::OnClick);
}

void Slot::Occupy(bool occupied) {
    slotCollider->SetEnabled(!occupied);
    _isOccupied = occupied;
}

void Slot::SetBuilding(const base::Ref<BuildingVisual>& visual) {
    buildingVisual = visual;
    Occupy(true);
}

void Slot::RemoveBuilding() {
    buildingVisual = nullptr;
    Occupy(false);
}

void Slot::Reset() {
    // The slot lets go of the view before resetting and destroying it. A view that is already gone
    // is skipped.
    if (const auto visual = std::exchange(buildingVisual, nullptr).Lock()) {
        visual->Reset();
        visual->GetNode().Destroy();
    }
    // A slot that is not available keeps its flag and collider as they were.
    if (available) {
        Occupy(false);
    }
}

void Slot::OnTap(bool ignoreLock) {
    // Under the lock the controller still hears of the tap, but the camera stays and no panel
    // opens.
    if (!ignoreLock && Game().tutorial->IsLocked(CityController::SLOTS_LOCK)) {
        CityController::Instance()->SendSlotClicked(this);
        return;
    }
    VillageCamera::Instance()->FocusAt(GetNode().Position(), true, Guarded([this] {
                                           const base::Ref<Slot> slot(this);
                                           UI().ShowPanel(PaxUINames::CHOOSE_BUILDING_PANEL,
                                                          ControllerParameters::Empty()->AddParameter("Slot", slot));
                                           CityController::Instance()->SendSlotClicked(slot);
                                       }));
}

}  // namespace tidecrown
