#pragma once

#include <vector>

#include "model/city/building_info.h"
#include "view/visuals/visual_object.h"

namespace engine {
class Animator;
}

namespace tidecrown {

class BuildingData;
class CustomRenderer;
class LevelIndicator;
class MaterialBuilder;

/// One building as it stands on its slot, with its level badge and its demolition icon. A tap brings
/// the camera to it and opens its screen. Fields: indicatorOffset, _buildingRenderer (every
/// `CustomRenderer` below unless set), and the nodes lockedLook and builtLook, of which one is shown.
class BuildingVisual : public VisualObject {
public:
    /// The recipe for the looks that the operations below choose between.
    [[nodiscard]] static base::Ref<MaterialBuilder> CreateMaterialBuilder(engine::Color transparent,
                                                                          engine::Color normal);

    virtual void InitBuilding(const base::Ref<BuildingInfo>& info, const base::Ref<LevelIndicator>& indicatorPrefab,
                              const base::Ref<VisualObject>& destroyIconPrefab,
                              const base::Ref<MaterialBuilder>& materialBuilder, bool isLocked,
                              const BuildingData& buildingData);
    virtual void Reset();
    virtual void EnableInput(bool enable);
    /// `onOpened` is called once the camera has arrived and the screen is asked for.
    virtual void TapAction(base::Action<> onOpened);

    [[nodiscard]] const base::Ref<BuildingInfo>& buildingInfo() const { return _buildingInfo; }
    void UpdateInfo(const base::Ref<BuildingInfo>& info) { _buildingInfo = info; }
    /// A building under construction shows as level 1.
    void UpdateLevel();
    /// Null for a building that never moves.
    [[nodiscard]] base::Ref<engine::Animator> animator() const;

    /// It stands for a preset building that the player does not own yet.
    [[nodiscard]] bool locked() const { return _locked; }
    void Lock(const base::Ref<BuildingInfo>& info);
    void Unlock(const base::Ref<BuildingInfo>& info);

    void EnableTap(bool enable) { tapEnabled = enable; }
    void OnClick() { OnTap(false); }
    void OnTap(bool ignoreLock);

    /// A preset building has no icon.
    void ShowDestroyIcon(bool show);
    /// Asks for confirmation, or tells why the building is needed.
    void OnClickedDestroyButton();
    void DestroyBuilding();

    void AddTransparancy();
    void RemoveTransparancy();
    void AddHighlight();
    void RemoveHighlight();
    void EnableDisolve(bool enable);
    /// From 0, not seen, to 1, whole.
    void DisolveFade(float amount);

    void DescribeFields(engine::Fields& fields) override;

private:
    void Activate();
    void Deactivate();
    void SetLocked(bool locked);
    void UpdateEnoughResources();
    void StopWatchingResources();
    void SetMaterialFlag(int flag);
    void PlaceAbove(engine::Node& marker, float sidewaysShare) const;
    base::Task FixColliderWorkaround();

    std::vector<base::Weak<CustomRenderer>> _buildingRenderer;
    float indicatorOffset = 3;  // above the collider
    base::Weak<engine::Node> lockedLook;
    base::Weak<engine::Node> builtLook;

    base::Ref<BuildingInfo> _buildingInfo;
    base::Weak<LevelIndicator> leveIndicator;  // of a building that has levels
    base::Weak<VisualObject> destroyIcon;      // of one that can be demolished
    bool _isClickSubscribed = false;
    bool tapEnabled = true;
    bool _locked = false;
};

}  // namespace tidecrown
