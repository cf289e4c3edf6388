#pragma once

#include "model/kingdom/tiles/village_data.h"
#include "view/kingdom/kingdom_visual_info.h"
#include "view/kingdom/village/village_objects.h"

namespace tidecrown {

/// The view of a port: the port itself, its label, its marker and the flame of a defeat.
class VillageVisualInfo final : public KingdomVisualInfo,
                                public IZoomObject,
                                public IVillageDataListener,
                                public ITileDataListener {
public:
    void Init(const base::Ref<TileData>& tileData, base::Ref<VillageVisualData> visualData, ZoomLevelMask zoom);
    void UnInit();

    void OnZoomChanged(ZoomLevelMask zoom) override;
    /// A march from or to the port has begun or ended.
    void UpdateMarchVisibility();

    void OnShieldActivate(bool active) override;
    void OnBattleStateChange(BattleState state) override;
    void OnLevelChange(int level) override;
    void OnStatusChange(UserStatus status) override;
    void OnNameChange(const std::string& fullName) override;
    void OnTileIndexChanged(TileData& element, int newIndex, int oldIndex) override;

private:
    void UpdateObjectsZoom();
    void UpdateBookmarkMask();
    void Place() const;
    /// True of the player's and the allies' ports, and of those with a fleet from or towards one of them.
    [[nodiscard]] bool IsBookmarkVisible() const;
    /// The flame burns over a port that has lost its last battle.
    [[nodiscard]] bool IsBookmarkFireVisible() const { return villageData->VillageState() == BattleState::DEFEAT; }
    void UpdateBookmarkType();

    base::Ref<VillageVisualData> villageVisualData;
    base::Ref<VillageData> villageData;
    base::Weak<VillageMapObject> vilObject;
    base::Weak<KingdomVillageHUD> vilHUD;
    base::Weak<KingdomVillageBookmark> vilBookmark;
    base::Weak<VisualObject> vilBookmarkFire;
    ZoomLevelMask vilBookmarkZoomLayer{};
    ZoomLevelMask vilBookmarkFireZoomLayer{};
    ZoomLevelMask currentZoom{};
    VillageBookmarkType bookmarkType = VillageBookmarkType::Default;
};

}  // namespace tidecrown
