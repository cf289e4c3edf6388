/*
 * Shows the buildings' changes as views placed in slots. A finished building gets its view at
 * once, other changes run as jobs, and a demolition plays a pooled effect whose callbacks remove
 * the view and give the effect back. Before new work starts at a slot, whatever runs there is
 * finished. The animation manager lives from `Init` to `Reset`, and the methods that build,
 * destroy or enter the city rely on it.
 */
#include "view/city/city_controller.h"

#include <algorithm>

#include "base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "view/audio/audio_manager.h"
#include "view/city/animation/buildings_animation_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/city/camera/village_input_events.h"
#include "view/city/jobs/build_visual_actions.h"
#include "view/city/jobs/building_animation_controller.h"
#include "view/city/jobs/destroy_building_animation.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/city_visual_data.h"
#include "view/city/scene/level_indicator.h"
#include "view/city/scene/slot.h"
#include "view/scene/camera_manager.h"
#include "view/ui/components/material_variants.h"

namespace tidecrown {
namespace {

using engine::Resources;

// Compared as text with a building definition's `slot`; such a building goes to a slot chosen by
// type.
constexpr std::string_view NO_FIXED_SLOT = "-1";

}  // namespace

// The strings are the names under which the scene's data fills these members, so renaming a member
// must leave its string alone.
void CityController::DescribeFields(engine::Fields& fields) {
    Singleton::DescribeFields(fields);
    fields.Add("visualData", visualData);
    fields.Add("slotIndicatorPrefab", slotIndicatorPrefab);
    fields.Add("destroyIconPrefab", destroyIconPrefab);
    fields.Add("buildingTransparentColor", buildingTransparentColor);
    fields.Add("buildingDefaultColor", buildingDefaultColor);
    fields.Add("slots", slots);
    fields.Add("npcSlots", npcSlots);
}

// The base call can leave this object destroyed, and a destroyed one must not register as the
// city.
void CityController::WhenWoken() {
    Singleton::WhenWoken();
    if (!IsDestroyed()) {
        Register(base::Ref<CityController>(this));
    }
}

// The scene is set up only while `cityContainer` is empty. It is a weak reference, so a later
// login in the same scene skips that step, while a scene whose container is gone is set up again.
// The pools and the animation manager are renewed at each call.
void CityController::Init() {
    Register(base::Ref<CityController>(this));  // a scene that has not yet woken is the city all the same
    if (!cityContainer) {
        SetUpScene();
    }
    AddEffectPools();
    _workingAnimationManager = base::Make<BuildingsAnimationManager>();
}

// The scene must hold a node `CityContainer` with a child, and the camera must be loaded, since
// the tap listener reads its planes. The first child, not the node itself, is what is shown,
// hidden and used as parent of the pools.
void CityController::SetUpScene() {
    cityContainer = engine::Node::FindInScenes("CityContainer")->Child(0);
    materialBuilder = BuildingVisual::CreateMaterialBuilder(buildingTransparentColor, buildingDefaultColor);
    villageInputEvents = base::Make<VillageInputEvents>(VillageCamera::Instance());
    _upgradeFX = Resources::Require<BuildingAnimationController>(R"(Buildings\Animations\Building_Upgrade_FX)");
    _constructFX = Resources::Require<BuildingAnimationController>(R"(Buildings\Animations\Building_Upgrade_FX_Blue)");
    // Required as a node, because the controller is looked for among its children.
    _destroyFX = Resources::Require<engine::Node>(R"(Buildings\buildingsFX\destroyBuildingFX)")
                     ->GetInChildren<DestroyBuildingAnimationController>(engine::Search::All);
}

void CityController::AddEffectPools() {
    PoolManager& pools = PoolManager::Instance();
    pools.AddPool(_upgradeFX, cityContainer.Lock());
    pools.AddPool(_constructFX, cityContainer.Lock());
    pools.AddPool(_destroyFX, cityContainer.Lock());
}

// Needs the manager made by `Init`. The two audio listeners added here are taken off in `Reset`,
// so a new login does not add them twice.
void CityController::GameDataLoaded() {
    _workingAnimationManager->Init();
    onSlotClicked.Add(Game().audio.Get(), &AudioManager::PlayOnSlotClick);
    onBuildingClicked.Add(Game().audio.Get(), &AudioManager::PlayOnBuildingClick);
}

// The order matters: a demolition's callbacks use the slots and the animation manager, so
// demolitions are finished before the slots are reset and the manager is dropped.
void CityController::Reset() {
    TellJobs(&BuildVisualAction::OnReset);
    FinishDemolitions();
    for (const auto& slot : slots) {
        slot->Reset();
    }
    _workingAnimationManager = nullptr;
    destroyBuildingState = false;  // its icons and its locks go with the views and the managers
    onSlotClicked.RemoveAll(Game().audio.Get());
    onBuildingClicked.RemoveAll(Game().audio.Get());
    ListenToTaps(false);
}

void CityController::EnterCity() {
    cityContainer->SetActive(true);
    ListenToTaps(true);
    Game().cameraManager->SetCamera(VillageCamera::Instance());
    _workingAnimationManager->OnEnable();
    Game().cityFights->OnEnable();
    TellJobs(&BuildVisualAction::OnEnterCity);
}

// Demolitions are brought to their end, but jobs are only told of the leaving and stay in their
// map unless they end themselves, so `EnterCity` can tell them of the return.
void CityController::LeaveCity() {
    cityContainer->SetActive(false);
    ListenToTaps(false);
    Game().cityFights->OnDisable();
    TellJobs(&BuildVisualAction::OnLeaveCity);
    FinishDemolitions();
}

// `std::exchange` stores the new state and returns the old one, so a request that changes nothing
// stops here. When `Reset` follows `LeaveCity`, for example, the flag is already false and the
// listener is not removed a second time.
void CityController::ListenToTaps(bool listen) {
    if (std::exchange(_listenerRegistered, listen) == listen) {
        return;
    }
    if (listen) {
        Game().inputController->RegisterListener(villageInputEvents.Get());
    } else {
        Game().inputController->UnregisterLisnter(villageInputEvents.Get());
    }
}

// The copied map also holds a reference to each job, so one that takes itself out of
// `buildVisualActions` stays alive until its operation returns.
void CityController::TellJobs(void (BuildVisualAction::*operation)()) {
    for (const auto& [slotIndex, job] : std::map(buildVisualActions)) {  // a job that ends removes itself
        (job.Get()->*operation)();
    }
}

void CityController::FinishDemolitions() {
    // The member map is emptied before the first effect is finished, so the `erase` in an effect's
    // end callback finds nothing and cannot upset this loop.
    for (const auto& [slotIndex, effect] : std::exchange(destroyAnimations, {})) {
        effect->FinishInstantly();
    }
}

// The job is held by a local reference while it may remove itself from its map. The demolition's
// entry is extracted first, so its callback's `erase` has nothing left to remove.
void CityController::FinishWorkAt(int slotIndex) {
    if (const auto job = JobAt(slotIndex)) {
        job->FinishInstantly();
    }
    if (const auto demolition = destroyAnimations.extract(slotIndex)) {
        demolition.mapped()->FinishInstantly();
    }
}

// The building's `slot_id` must name an existing slot. Without a path, as for an upgrade that
// keeps its look, the work still goes to `BuildVisualAction::Create`, which gets the empty
// optional; if it returns null, nothing is stored or started.
void CityController::Build(const base::Ref<BuildingInfo>& building, BuildAction action, bool instant) {
    Slot& slot = *GetSlot(building->slot_id);
    FinishWorkAt(slot.slotIndex);
    const std::optional<std::string> path = GetPrefabForNextLevel(*building, action, instant);
    if (action == BuildAction::AlreadyBuilt && path) {
        const auto visual = CreateVisual(*path, slot, building);
        visual->UpdateLevel();
        slot.SetBuilding(visual);
        _workingAnimationManager->AddBuilding(visual);
    } else if (const auto job = BuildVisualAction::Create(slot, building, action, path, instant)) {
        // Stored before `Start`, so that a job which ends at once can find and erase its own
        // entry. Stored afterwards, it would stay in the map as finished work.
        buildVisualActions[slot.slotIndex] = job;
        job->Start();
    }
}

// Puts a locked view in the fixed slot of each preset building, but leaves a slot that already has
// a view as it is. The look is the first prefab of the entry, whatever the level.
void CityController::BuildUnlockablePresets() {
    for (const auto& preset : Design().buildingData->GetBuildingsByBuildingType(BuildingsType::PRESET)) {
        const auto slot = GetSlot(ParseIntegerText(preset->slot));
        if (!slot) {
            base::Log::Warning("[CityController] The city has no slot {} for {}", preset->slot, preset->code);
        } else if (!slot->buildingVisual) {
            const auto building = base::Make<BuildingInfo>(preset->GetBuildingId(), slot->slotIndex);
            const std::string& path = visualData->EntryFor(preset->code).preafabData.at(0).prefabPath;
            slot->SetBuilding(CreateVisual(path, *slot, building, true));
        }
    }
}

// A running job is told and does the rest. Only a slot with neither job nor view gets a new view
// here; a view without a job is left untouched.
void CityController::OnCompleteUpgrading(const base::Ref<BuildingInfo>& building) {
    if (const auto job = JobAt(building->slot_id)) {
        job->TimerFinished(building);
    } else if (!VisualAt(building->slot_id)) {
        Build(building, BuildAction::AlreadyBuilt, true);
    }
}

// Without a job at the slot there is nothing to undo, and the call has no effect.
void CityController::OnUpgradeCanceled(const base::Ref<BuildingInfo>& building) {
    if (const auto job = JobAt(building->slot_id)) {
        job->Cancel(building);
    }
}

void CityController::DeconstructBuilding(int slotIndex) {
    FinishWorkAt(slotIndex);
    const auto effect = PoolManager::Instance().GetFromPool(_destroyFX);
    effect->GetNode().SetPosition(GetSlot(slotIndex)->GetNode().Position());
    // Recorded so that new work at the slot, leaving the city or a reset can finish the effect
    // early.
    destroyAnimations[slotIndex] = effect;
    // The first callback removes the building, the second forgets the effect and returns it to its
    // pool. The second refers to the effect weakly, because the effect keeps the callback and a
    // strong reference would make the two hold each other.
    effect->SetCallbacks(Guarded([this, slotIndex] { DestroyBuilding(slotIndex); }),
                         Guarded([this, slotIndex, effect = base::Weak<DestroyBuildingAnimationController>(effect)] {
                             destroyAnimations.erase(slotIndex);
                             PoolManager::Instance().AddToPool(effect.Lock(), _destroyFX);
                         }));
}

// The view is fetched before the slot lets go of it, since `VisualAt` finds it through the slot.
void CityController::DestroyBuilding(int slotIndex) {
    const auto visual = VisualAt(slotIndex);
    GetSlot(slotIndex)->RemoveBuilding();
    if (visual) {
        DestroyVisual(visual);
    }
}

base::Ref<BuildingVisual> CityController::CreateVisual(const std::string& prefabPath, Slot& slot,
                                                       const base::Ref<BuildingInfo>& building, bool locked) {
    const auto original = Resources::Require<BuildingVisual>(prefabPath);
    const auto visual = engine::Clone(original, &slot.GetNode(), engine::Keep::World);
    // The clone keeps its world placement when it is put under the slot, so it is moved to the
    // slot's origin here.
    visual->GetNode().SetLocalPosition(engine::Vec3(0));
    visual->InitBuilding(building, slotIndicatorPrefab, destroyIconPrefab, materialBuilder, locked,
                         *Design().buildingData->GetBuildingData(building->building_code));
    return visual;
}

// The manager forgets the view before its node is destroyed, so it does not go on working with a
// dead view.
void CityController::DestroyVisual(const base::Ref<BuildingVisual>& visual) {
    _workingAnimationManager->RemoveBuilding(visual);
    visual->Reset();
    visual->GetNode().Destroy();
}

// Takes the first range whose `maxLevel` reaches the target, so ranges must be in rising order.
// With ranges up to 3 and 6, an upgrade from 3 to 4 lands in the second range; the previous
// maximum 3 is not below 3, so its path is returned. From 4 to 5, 3 is below 4, the look stays and
// the result is empty. A target above the last range is logged and also gives an empty result.
std::optional<std::string> CityController::GetPrefabForNextLevel(const BuildingInfo& building, BuildAction action,
                                                                 bool instant) const {
    const int current = GetBuildingCurrentLevel(building, action, instant);
    const int target = GetBuildingTargetLevel(building, action, instant);
    int previousMaxLevel = -1;
    for (const BuildingPrefabData& range : visualData->EntryFor(building.codeName()).preafabData) {
        if (range.maxLevel >= target) {
            const bool keepsLook = action == BuildAction::Upgrade && previousMaxLevel < current;
            return keepsLook ? std::nullopt : std::optional(range.prefabPath);
        }
        previousMaxLevel = range.maxLevel;
    }
    base::Log::Error("[CityController] No prefab was defined for  {} {}", building.buildingName, target);
    return std::nullopt;
}

// An instant change finds the building already at its new level, so an instant upgrade with
// `level` 4 has target 4 and current 3. For `AlreadyBuilt` both are `level`.
int CityController::GetBuildingCurrentLevel(const BuildingInfo& building, BuildAction action, bool instant) {
    const bool rises = action == BuildAction::Construct || action == BuildAction::Upgrade;
    return GetBuildingTargetLevel(building, action, instant) - (rises ? 1 : 0);
}

int CityController::GetBuildingTargetLevel(const BuildingInfo& building, BuildAction action, bool instant) {
    if (action == BuildAction::Deconstruct) {
        base::Log::Error("[CityController] Unhandled buildAction {}", base::EnumName(action));
        return 1;
    }
    return action == BuildAction::AlreadyBuilt || instant ? building.level : building.nextLevel();
}

// An index outside the list gives null: with 20 slots, -1 and 20 both do. Callers that use the
// result directly must pass a valid index.
base::Ref<Slot> CityController::GetSlot(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < std::ssize(slots) ? slots[static_cast<size_t>(slotIndex)].Lock() : nullptr;
}

base::Ref<base::Object> CityController::SlotObject(const base::Ref<Slot>& slot) const {
    return slot;
}

base::Ref<Slot> CityController::GetFreeSlot(BuildingId code, const std::vector<int>& slotsToSkip) const {
    const auto definition = Design().buildingData->GetBuildingData(code);
    if (definition->slot != NO_FIXED_SLOT) {
        // A fixed slot is checked without regard to `slotsToSkip`. A locked view there, such as a
        // preset's, still counts as free, because the real building is meant to replace it.
        const auto slot = GetSlot(ParseIntegerText(definition->slot));
        return slot && (!slot->buildingVisual || slot->buildingVisual->locked()) ? slot : nullptr;
    }
    const BuildingsType type = definition->GetBuildingType();
    // The first match in list order wins. The slot must have the building's type, be unoccupied
    // and not skipped, and the design data must list this very building for it.
    for (const auto& slot : slots) {
        if (slot->buildingType == type && !slot->IsOccupied() &&
            std::ranges::count(slotsToSkip, slot->slotIndex) == 0 &&
            std::ranges::count(Design().buildingData->GetBuildingsByBuildingType(type, slot->slotIndex), definition) >
                0) {
            return slot;
        }
    }
    return nullptr;
}

// Null when no job runs there. The returned reference keeps the job alive even if it erases its
// entry meanwhile.
base::Ref<BuildVisualAction> CityController::JobAt(int slotIndex) const {
    const auto found = buildVisualActions.find(slotIndex);
    return found == buildVisualActions.end() ? nullptr : found->second;
}

base::Ref<BuildingVisual> CityController::VisualAt(int slotIndex) const {
    return GetSlot(slotIndex)->buildingVisual.Lock();
}

void CityController::Select(int slotIndex) const {
    if (const auto visual = VisualAt(slotIndex)) {
        visual->AddHighlight();
    }
}

void CityController::Deselect(int slotIndex) const {
    if (const auto visual = VisualAt(slotIndex)) {
        visual->RemoveHighlight();
    }
}

// A repeated call with the same value changes nothing, so each lock is added once on switching on
// and removed once on switching off.
void CityController::EnableDestroyMode(bool enable) {
    if (std::exchange(destroyBuildingState, enable) == enable) {
        return;
    }
    for (const auto& slot : slots) {
        if (slot->buildingVisual) {
            slot->buildingVisual->ShowDestroyIcon(enable);
        }
    }
    for (const char* lock : {SLOTS_LOCK, BUILDINGS_LOCK}) {
        enable ? Game().tutorial->AddLock(lock) : Game().tutorial->RemoveLock(lock);
    }
}

}  // namespace tidecrown
