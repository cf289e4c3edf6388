/*
 * Gives a building its looks, markers and taps. `InitBuilding` collects the renderers, clones the
 * markers and ends in `Lock` or `Unlock`, which set the building data, the visible look and the
 * watch on resources. A tap goes through the tutorial lock to `TapAction`, which picks a screen,
 * moves the camera and then opens it. Changes of look are flags that the shared `MaterialBuilder`
 * turns into material settings.
 */
#include "view/city/scene/building_visual.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/world/box_collider.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_panels.h"
#include "view/city/scene/buildings.h"
#include "view/city/scene/demolition_rules.h"
#include "view/city/scene/level_indicator.h"
#include "view/city/scene/slot.h"
#include "view/ui/components/material_variants.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

// Single bits, so that a pair can be joined into one exclusive group: 1 | 2 = 3 for the colour, 4
// | 8 = 12 for the highlight, 16 | 32 = 48 for the dissolve.
enum MaterialFlag {
    TRANSPARENT_COLOR = 1,
    DEFAULT_COLOR = 2,
    HIGHLIGHT_ON = 4,
    HIGHLIGHT_OFF = 8,
    DISSOLVE_ON = 16,
    DISSOLVE_OFF = 32,
};

// The operations keep the pointer, not the text, so `keyword` must outlive the builder. String
// literals do.
void AddKeywordSwitch(MaterialBuilder& builder, const char* keyword, int on, int off) {
    builder.AddOperation(on, [keyword](engine::Material& material) { material.EnableKeyword(keyword); });
    builder.AddOperation(off, [keyword](engine::Material& material) { material.DisableKeyword(keyword); });
    builder.AddExclusiveFlag(on | off);
}

/// None for a building without levels whose function has no panel.
std::optional<ControllerSettings> ScreenFor(const base::Ref<BuildingInfo>& building, bool locked) {
    const ParametersRef parameters = ControllerParameters::Empty();
    const bool hasLevels = Design().buildingData->GetBuildingData(building->building_code)->upgradeable;
    // A locked building, or one with levels that is not built yet, goes to the upgrade panel. One
    // without levels skips the built test and goes on to its function panel.
    if (locked || (hasLevels && !building->AlreadyBuilt())) {
        parameters->AddParameter("Slot", CityController::Instance()->GetSlot(building->slot_id))
            ->AddParameter("BuildingID", static_cast<int>(building->building_code));
        return ControllerSettings(PaxUINames::UPGRADE_PANEL, {}, parameters);
    }
    parameters->AddParameter("BuildingData", building);
    if (hasLevels) {
        return ControllerSettings(PaxUINames::WELCOME_PANEL, {}, parameters);
    }
    const std::vector<ControllerSettings> panels = BuildingPanels::Of(building->building_code);
    if (panels.empty()) {
        return std::nullopt;
    }
    // Only the first tab is opened, with the building's data in place of the entry's own
    // parameters.
    return ControllerSettings(panels.front(), parameters, false);
}

}  // namespace

base::Ref<MaterialBuilder> BuildingVisual::CreateMaterialBuilder(engine::Color transparent, engine::Color normal) {
    const auto tint = [](engine::Color color) {
        // The colour is captured by value, because the operation runs after this call has ended.
        return [color](engine::Material& material) { material.SetColor("_Color", color); };
    };
    const auto builder = base::Make<MaterialBuilder>();
    builder->AddOperation(TRANSPARENT_COLOR, tint(transparent));
    builder->AddOperation(DEFAULT_COLOR, tint(normal));
    builder->AddExclusiveFlag(TRANSPARENT_COLOR | DEFAULT_COLOR);
    AddKeywordSwitch(*builder, "HIGHLIGHT", HIGHLIGHT_ON, HIGHLIGHT_OFF);
    AddKeywordSwitch(*builder, "_DISOLVEFEATURE_ON", DISSOLVE_ON, DISSOLVE_OFF);
    return builder;
}

void BuildingVisual::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("_buildingRenderer", _buildingRenderer);
    fields.Add("indicatorOffset", indicatorOffset);
    fields.Add("lockedLook", lockedLook);
    fields.Add("builtLook", builtLook);
}

void BuildingVisual::InitBuilding(const base::Ref<BuildingInfo>& info, const base::Ref<LevelIndicator>& indicatorPrefab,
                                  const base::Ref<VisualObject>& destroyIconPrefab,
                                  const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                                  const BuildingData& buildingData) {
    // Renderers set as a field win over the search. The search runs before the markers are cloned
    // below, which keeps theirs out of the list.
    if (_buildingRenderer.empty()) {
        const auto all = GetNode().GetAllInChildren<CustomRenderer>(engine::Search::All);
        _buildingRenderer.assign(all.begin(), all.end());
    }
    for (const auto& renderer : _buildingRenderer) {
        renderer->AddMaterialBuilder(materialBuilder);
    }
    if (buildingData.upgradeable) {
        leveIndicator = engine::Clone(indicatorPrefab, &GetNode(), engine::Keep::World);
        PlaceAbove(leveIndicator->GetNode(), 0);
    }
    if (buildingData.GetBuildingType() != BuildingsType::PRESET) {
        destroyIcon = engine::Clone(destroyIconPrefab, &GetNode(), engine::Keep::World);
        PlaceAbove(destroyIcon->GetNode(), 0.5F);
        destroyIcon->SubscribeToEvent<VisualEventClick>(this, &BuildingVisual::OnClickedDestroyButton);
    }
    CoroutineManager::Instance().StartCoroutine(FixColliderWorkaround());
    EnableInput(true);
    // Comes last, since `Activate` and `Deactivate` act on the level badge only if it has been
    // made.
    isLocked ? Lock(info) : Unlock(info);
}

/// Hidden, over the collider, turned to the camera, and aside by a share of the collider's depth.
void BuildingVisual::PlaceAbove(engine::Node& marker, float sidewaysShare) const {
    const auto collider = GetNode().Get<engine::BoxCollider>();
    // For a collider 4 high and an offset of 3, the marker sits 4 / 2 + 3 = 5 above the centre.
    // With a depth of 2 and a share of 0.5 it also moves 1 to the right; the level badge has share
    // 0 and stays in the middle.
    marker.SetLocalPosition(collider->center + engine::UP * (collider->size.y / 2 + indicatorOffset) +
                            engine::RIGHT * (collider->size.z * sidewaysShare));
    marker.SetRotation(engine::LookRotation(-VillageCamera::Instance()->mainCamera->GetNode().Forward()));
    marker.SetActive(false);
}

/// Lifts the building clear of the ground, so that a ray never has to choose between the two.
base::Task BuildingVisual::FixColliderWorkaround() {
    for (int frame = 0; frame < 3; ++frame) {
        co_await base::NextFrame();
    }
    GetNode().SetPosition(GetNode().Position() + GetNode().Up() * 0.01F);
}

void BuildingVisual::Reset() {
    EnableInput(false);
    Deactivate();
    // Set directly, so the nodes for the locked and built looks stay as they are until the next
    // `Lock` or `Unlock`.
    _locked = false;
}

base::Ref<engine::Animator> BuildingVisual::animator() const {
    return GetNode().Get<engine::Animator>();
}

void BuildingVisual::Lock(const base::Ref<BuildingInfo>& info) {
    UpdateInfo(info);
    Deactivate();
    SetLocked(true);
}

void BuildingVisual::Unlock(const base::Ref<BuildingInfo>& info) {
    // The data goes in first, because the resource handler that `Activate` subscribes reads it.
    UpdateInfo(info);
    Activate();
    SetLocked(false);
}

void BuildingVisual::SetLocked(bool locked) {
    _locked = locked;
    // Either look may be absent; the flag holds without them.
    if (lockedLook) {
        lockedLook->SetActive(locked);
    }
    if (builtLook) {
        builtLook->SetActive(!locked);
    }
}

void BuildingVisual::Activate() {
    if (leveIndicator) {
        Game().resources->SubscribeToResourceUpdates(this, &BuildingVisual::UpdateEnoughResources);
        leveIndicator->GetNode().SetActive(true);
    }
}

void BuildingVisual::Deactivate() {
    if (leveIndicator) {
        StopWatchingResources();
        leveIndicator->GetNode().SetActive(false);
    }
}

void BuildingVisual::UpdateLevel() {
    if (!leveIndicator) {
        return;
    }
    // Level 0, a first construction, is shown as 1, while the comparison below uses the real
    // level.
    leveIndicator->SetLevel(std::max(_buildingInfo->level, 1));
    if (_buildingInfo->level == Buildings::MaxLevel(*_buildingInfo)) {
        leveIndicator->SetMaxLevelMaterial();
        // At the top level there is no upgrade left to afford. A later `Activate` would subscribe
        // again.
        StopWatchingResources();
    }
}

// Uses the badge without a check: the subscription is made only where there is one.
void BuildingVisual::UpdateEnoughResources() {
    leveIndicator->SetUpgradeAvailable(Buildings::EnoughResourcesToUpgrade(*_buildingInfo));
}

void BuildingVisual::StopWatchingResources() {
    Game().resources->UnsubscribeFromResourceUpdates(this, &BuildingVisual::UpdateEnoughResources);
}

void BuildingVisual::EnableInput(bool enable) {
    // Stores the new state and compares the old one, so that repeated calls neither subscribe
    // twice nor unsubscribe twice.
    if (std::exchange(_isClickSubscribed, enable) == enable) {
        return;
    }
    if (enable) {
        SubscribeToEvent<VisualEventClick>(this, &BuildingVisual::OnClick);
    } else {
        UnsubscribeToEvent<VisualEventClick>(this, &BuildingVisual::OnClick);
    }
}

void BuildingVisual::OnTap(bool ignoreLock) {
    // Holds the building itself, so the click names the one that was tapped even if the view's
    // data changes while the camera moves.
    const auto announce = [building = _buildingInfo] { CityController::Instance()->SendBuildingClicked(building); };
    if (ignoreLock || (tapEnabled && Game().tutorial->IsNotLocked(CityController::BUILDINGS_LOCK))) {
        TapAction(announce);
    } else {
        // A tap that may not open the screen is still announced.
        announce();
    }
}

void BuildingVisual::TapAction(base::Action<> onOpened) {
    const std::optional<ControllerSettings> screen = ScreenFor(_buildingInfo, _locked);
    if (!screen) {
        const std::string name = LM::_(Design().buildingData->GetBuildingData(_buildingInfo->building_code)->name);
        PaxUIManager::ShowMessage(name, "Function panel for this building is not implemented yet.");
        // Without a screen the camera stays put and `onOpened` is not called.
        return;
    }
    // The callback owns copies of the screen and the action and does not use the view, which may
    // have gone by the time the camera arrives.
    VillageCamera::Instance()->FocusAt(GetNode().Position(), true, [screen, onOpened = std::move(onOpened)] {
        UI().ShowPanel(*screen);
        base::CallIfSet(onOpened);
    });
}

void BuildingVisual::ShowDestroyIcon(bool show) {
    if (destroyIcon) {
        destroyIcon->SetActive(show);
    }
}

void BuildingVisual::OnClickedDestroyButton() {
    // True means refused, with the player already told why.
    if (!DemolitionRules::ExplainRefusal(_buildingInfo->building_code)) {
        const base::Action<> destroy = base::Bind(this, &BuildingVisual::DestroyBuilding);
        UI().ShowPopUp(PaxUINames::DESTROY_CONFIRMATION_POPUP,
                       ControllerParameters::Empty()->AddParameter("DestroyAction", destroy));
    }
}

void BuildingVisual::DestroyBuilding() {
    ShowDestroyIcon(false);
    // Blocks further taps while the request is out. A failure turns input on again; the icon stays
    // hidden.
    EnableInput(false);
    // The answer counts even if another view has taken this one's place by then.
    Requests().SendDestroyBuildingAction({.slot_id = _buildingInfo->slot_id},
                                         Retained([this](const DeconstructResponseData&) {
                                             Game().buildings->InstantDeconstructBuilding(_buildingInfo);
                                         }),
                                         Guarded([this](int) { EnableInput(true); }));
}

void BuildingVisual::AddTransparancy() {
    SetMaterialFlag(TRANSPARENT_COLOR);
}

void BuildingVisual::RemoveTransparancy() {
    SetMaterialFlag(DEFAULT_COLOR);
}

void BuildingVisual::AddHighlight() {
    SetMaterialFlag(HIGHLIGHT_ON);
}

void BuildingVisual::RemoveHighlight() {
    // A look is taken off by setting its opposite flag, not by clearing the first one; the
    // exclusive pairs rely on this.
    SetMaterialFlag(HIGHLIGHT_OFF);
}

// Switches the shader feature only; how far the dissolve has gone is set by `DisolveFade`.
void BuildingVisual::EnableDisolve(bool enable) {
    SetMaterialFlag(enable ? DISSOLVE_ON : DISSOLVE_OFF);
}

void BuildingVisual::SetMaterialFlag(int flag) {
    for (const auto& renderer : _buildingRenderer) {
        renderer->SetFlag(flag);
        renderer->ApplyFlags();
    }
}

void BuildingVisual::DisolveFade(float amount) {
    for (const auto& renderer : _buildingRenderer) {
        // Written straight to the material, outside the flags, so it can change every frame
        // without applying them again.
        renderer->sharedMaterial()->SetFloat("_Disolve", amount);
    }
}

}  // namespace tidecrown
