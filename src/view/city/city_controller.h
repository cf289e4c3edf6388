/*
 * Ties a slot's number to what happens there: the view the slot refers to, at most one job and at
 * most one demolition. The model reaches it as a `CitySceneListener`, other code as the singleton.
 * A session runs `Init`, then `GameDataLoaded`, then visits between `EnterCity` and `LeaveCity`,
 * and last `Reset`, after which `Init` has to come again before the city is used.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/single_behaviour.h"
#include "model/city/building_info.h"
#include "model/city/city_scene_listener.h"

namespace tidecrown {

class BattleSlot;
class BuildingAnimationController;
class BuildingsAnimationManager;
class BuildingVisual;
class BuildVisualAction;
class CityVisualData;
class DestroyBuildingAnimationController;
class LevelIndicator;
class MaterialBuilder;
class Slot;
class VillageInputEvents;
class VisualObject;

/// The city's scene: its slots, and the views, jobs and demolitions that show the buildings' changes.
/// It goes on while the city is hidden. Fields: visualData, slotIndicatorPrefab, destroyIconPrefab,
/// buildingTransparentColor, buildingDefaultColor, slots, npcSlots.
class CityController final : public engine::Singleton<CityController>, public CitySceneListener {
public:
    /// The tutorial's locks on tapping, which demolition mode holds too.
    static constexpr const char* SLOTS_LOCK = "Slots";
    static constexpr const char* BUILDINGS_LOCK = "Buildings";

    /// At each login, before the buildings are shown.
    void Init();
    void GameDataLoaded() override;
    void Reset() override;
    void EnterCity();
    void LeaveCity();

    void Build(const base::Ref<BuildingInfo>& building, BuildAction action, bool instant) override;
    void BuildUnlockablePresets() override;
    void OnCompleteUpgrading(const base::Ref<BuildingInfo>& building) override;
    void OnUpgradeCanceled(const base::Ref<BuildingInfo>& building) override;
    // Drops the map's reference, which may be the last, so a job that calls this on itself must be
    // held elsewhere until it returns. A slot without a job is ignored.
    void OnVisualActionFinished(int slotIndex) { buildVisualActions.erase(slotIndex); }
    /// Plays the demolition, at whose peak the building goes.
    void DeconstructBuilding(int slotIndex) override;
    // Removes the view at once, without an effect; the demolition's first callback comes here. The
    // slot index must be valid.
    void DestroyBuilding(int slotIndex);

    /// The view stands at the slot, but is not yet the slot's own.
    base::Ref<BuildingVisual> CreateVisual(const std::string& prefabPath, Slot& slot,
                                           const base::Ref<BuildingInfo>& building, bool locked = false);
    // Does not clear the slot, which `DestroyBuilding` does before it calls this.
    void DestroyVisual(const base::Ref<BuildingVisual>& visual);
    /// None for an upgrade that keeps its look.
    [[nodiscard]] std::optional<std::string> GetPrefabForNextLevel(const BuildingInfo& building, BuildAction action,
                                                                   bool instant) const;
    [[nodiscard]] static int GetBuildingCurrentLevel(const BuildingInfo& building, BuildAction action, bool instant);
    [[nodiscard]] static int GetBuildingTargetLevel(const BuildingInfo& building, BuildAction action, bool instant);

    [[nodiscard]] base::Ref<Slot> GetSlot(int slotIndex) const override;
    // Null when no slot suits the building.
    [[nodiscard]] base::Ref<Slot> GetFreeSlot(BuildingId code, const std::vector<int>& slotsToSkip) const override;
    [[nodiscard]] base::Ref<base::Object> SlotObject(const base::Ref<Slot>& slot) const override;
    void Select(int slotIndex) const;
    void Deselect(int slotIndex) const;
    void EnableDestroyMode(bool enable);

    void SendSlotClicked(const base::Ref<Slot>& slot) const { onSlotClicked.Raise(slot); }
    void SendBuildingClicked(const base::Ref<BuildingInfo>& building) const { onBuildingClicked.Raise(building); }

    // Null until the first `Init` has set up the scene.
    [[nodiscard]] const base::Ref<BuildingAnimationController>& upgradeFX() const { return _upgradeFX; }
    [[nodiscard]] const base::Ref<BuildingAnimationController>& constructFX() const { return _constructFX; }
    // Valid only from `Init` to `Reset`; outside that span there is no manager to refer to.
    [[nodiscard]] BuildingsAnimationManager& workingAnimationManager() const { return *_workingAnimationManager; }

    void DescribeFields(engine::Fields& fields) override;

    /// Both by slot id.
    std::vector<base::Weak<Slot>> slots;
    std::vector<base::Weak<BattleSlot>> npcSlots;

    base::Event<const base::Ref<Slot>&> onSlotClicked;
    base::Event<const base::Ref<BuildingInfo>&> onBuildingClicked;

protected:
    void WhenWoken() override;

private:
    void SetUpScene();
    void AddEffectPools();
    void FinishWorkAt(int slotIndex);
    void TellJobs(void (BuildVisualAction::*operation)());
    void FinishDemolitions();
    void ListenToTaps(bool listen);
    [[nodiscard]] base::Ref<BuildVisualAction> JobAt(int slotIndex) const;
    [[nodiscard]] base::Ref<BuildingVisual> VisualAt(int slotIndex) const;

    base::Ref<CityVisualData> visualData;
    base::Ref<LevelIndicator> slotIndicatorPrefab;
    base::Ref<VisualObject> destroyIconPrefab;
    // `SetUpScene` hands both colours to the material builder, so the scene's data must be in
    // place by then.
    engine::Color buildingTransparentColor{1, 1, 1, 0.3F};
    engine::Color buildingDefaultColor;

    // Weak, because the scene owns the node; when it is empty, `Init` knows that a scene has yet
    // to be set up.
    base::Weak<engine::Node> cityContainer;
    base::Ref<VillageInputEvents> villageInputEvents;
    base::Ref<MaterialBuilder> materialBuilder;
    base::Ref<BuildingAnimationController> _upgradeFX;
    base::Ref<BuildingAnimationController> _constructFX;
    // Also the key of its pool: effects are taken out and given back by passing this original, so
    // it must be the same object both times.
    base::Ref<DestroyBuildingAnimationController> _destroyFX;
    // Made anew by each `Init` and dropped by `Reset`.
    base::Ref<BuildingsAnimationManager> _workingAnimationManager;

    // Keeps the jobs alive while they run, one for each slot at most.
    std::map<int, base::Ref<BuildVisualAction>> buildVisualActions;                   // by slot
    // Weak, since the effects are lent by the pool and go back there when they end.
    std::map<int, base::Weak<DestroyBuildingAnimationController>> destroyAnimations;  // by slot
    bool destroyBuildingState = false;
    // Mirrors whether the input controller knows the tap listener, so it should change only
    // through `ListenToTaps`.
    bool _listenerRegistered = false;
};

}  // namespace tidecrown
