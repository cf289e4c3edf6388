#pragma once

#include <vector>

#include "base/ref.h"
#include "model/city/building_info.h"

namespace tidecrown {

class Slot;

/// What the buildings manager tells the city's scene. The scene registers itself while it is loaded; without it
/// the buildings change all the same, and nothing shows them.
class CitySceneListener {
public:
    /// Null while no scene has registered, or once it is gone.
    [[nodiscard]] static base::Ref<CitySceneListener> Current() { return _current.Lock(); }
    static void Register(const base::Weak<CitySceneListener>& scene) { _current = scene; }

    /// Ends the job that the slot has, if any. For an instant change the level is the new one already.
    virtual void Build(const base::Ref<BuildingInfo>& building, BuildAction action, bool instant) = 0;
    /// Shows the preset buildings that the player does not own yet.
    virtual void BuildUnlockablePresets() = 0;
    virtual void OnCompleteUpgrading(const base::Ref<BuildingInfo>& building) = 0;
    virtual void OnUpgradeCanceled(const base::Ref<BuildingInfo>& building) = 0;
    virtual void DeconstructBuilding(int slotIndex) = 0;
    virtual void GameDataLoaded() = 0;
    virtual void Reset() = 0;

    /// Both give null when there is none. A building with a slot of its own ignores `slotsToSkip`.
    [[nodiscard]] virtual base::Ref<Slot> GetSlot(int slotIndex) const = 0;
    [[nodiscard]] virtual base::Ref<Slot> GetFreeSlot(BuildingId code, const std::vector<int>& slotsToSkip) const = 0;
    /// The slot as a screen's parameters must hold it: as an object, which only a side that knows the slot's
    /// class can make. Handed over where the class is only declared, it would be kept as a value of its own.
    [[nodiscard]] virtual base::Ref<base::Object> SlotObject(const base::Ref<Slot>& slot) const = 0;

protected:
    CitySceneListener() = default;
    CitySceneListener(const CitySceneListener&) = default;
    CitySceneListener& operator=(const CitySceneListener&) = default;
    ~CitySceneListener() = default;

private:
    static inline base::Weak<CitySceneListener> _current;
};

}  // namespace tidecrown
