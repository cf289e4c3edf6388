#pragma once

#include "model/kingdom/tiles/gather_data.h"
#include "view/kingdom/kingdom_visual_info.h"
#include "view/kingdom/sites/gather_visual_data.h"

namespace tidecrown {

/// The view of a gathering spot. Only one that the player or an ally works has a marker.
class GatherVisualInfo final : public KingdomVisualInfo, public IGatherDataListener {
public:
    void Init(const base::Ref<TileData>& tileData, base::Ref<GatherVisualData> visualData, ZoomLevelMask zoom,
              LODLevelMask lod);
    void UnInit();

    void OnZoomChanged(ZoomLevelMask zoom);
    void OnLODChanged(LODLevelMask lod);
    void OnOccupantChanged(const base::Ref<UserData>& occupant) override;
    void OnStatusChange(UserStatus status) override;

private:
    /// The template of the spot's resource; a resource without one shows no object.
    void GetGatherPrefab();
    /// Only the player's and the allies' spots have markers from afar.
    void UpdateBookmarkLayerMask(UserStatus status);
    void UpdateBookmarkLayerMaskNeutral();

    base::Ref<GatherData> gatheringTileData;
    base::Ref<GatherVisualData> gatheringVisualData;
    AssetPoolReference<GatherMapObject> gatherPrefab;
    base::Weak<GatherMapObject> gatheringObject;
    base::Weak<KingdomGatheringBookmark> gatheringBookmark;
    std::optional<UserStatus> _occupant;
    ZoomLevelMask gatheringBookmarkMask{};
    ZoomLevelMask currentZoom{};
    LODLevelMask CurrentLOD{};
};

}  // namespace tidecrown
