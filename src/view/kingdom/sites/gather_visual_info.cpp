/*
 * Keeps a gathering tile's map object and bookmark in step with zoom, level of detail and
 * occupant. The inputs are stored as they arrive, and OnZoomChanged is the one place that brings
 * the two views in or out, so changes of occupant or status end by running it again with the
 * stored zoom. It needs the tile data, and so may run only between Init and UnInit.
 */
#include "view/kingdom/sites/gather_visual_info.h"

#include "model/kingdom/users/user_data.h"

namespace tidecrown {

void GatherVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<GatherVisualData> visualData,
                            ZoomLevelMask zoom, LODLevelMask lod) {
    // The tile must be a GatherData, as the result of the cast is used at once.
    gatheringTileData = tileData.As<GatherData>();
    gatheringTileData->gatherDataListener = this;
    gatheringVisualData = std::move(visualData);
    GetGatherPrefab();
    currentZoom = zoom;
    CurrentLOD = lod;
    // This comes last because it goes on to OnZoomChanged, which needs the prefab, zoom and level
    // of detail stored above.
    OnOccupantChanged(gatheringTileData->OwnerUser);
}

void GatherVisualInfo::UnInit() {
    // The empty zoom must be applied before the tile data is dropped, since OnZoomChanged reads
    // the tile's index.
    OnZoomChanged({});
    gatheringTileData->gatherDataListener = nullptr;
    gatheringTileData = nullptr;
}

void GatherVisualInfo::GetGatherPrefab() {
    gatherPrefab = gatheringVisualData->gatheringPrefab.ValueOr(gatheringTileData->resource);
}

void GatherVisualInfo::OnOccupantChanged(const base::Ref<UserData>& occupant) {
    _occupant = occupant ? std::optional(occupant->Status()) : std::nullopt;
    if (gatheringObject) {
        gatheringObject->ChangeOccupant(_occupant);
    }
    _occupant ? UpdateBookmarkLayerMask(*_occupant) : UpdateBookmarkLayerMaskNeutral();
    // The bookmark's mask may just have changed, so the same zoom can now call for a different
    // result.
    OnZoomChanged(currentZoom);
}

void GatherVisualInfo::OnStatusChange(UserStatus status) {
    _occupant = status;
    UpdateBookmarkLayerMask(status);
    OnZoomChanged(currentZoom);
    if (gatheringObject) {
        gatheringObject->SetColor(status);
    }
}

void GatherVisualInfo::UpdateBookmarkLayerMask(UserStatus status) {
    const ZoomLevelMask mask = gatheringVisualData->bookmarkZoomMask;
    // An enemy's bookmark loses the BOOKMARK level and keeps the rest: a mask of BOOKMARK and NAME
    // becomes NAME alone, while other statuses keep both. A free spot is cut down the same way.
    gatheringBookmarkMask = status == UserStatus::Enemy ? Without(mask, ZoomLevelMask::BOOKMARK) : mask;
    if (gatheringBookmark) {
        gatheringBookmark->SetColor(status);
    }
}

void GatherVisualInfo::UpdateBookmarkLayerMaskNeutral() {
    gatheringBookmarkMask = Without(gatheringVisualData->bookmarkZoomMask, ZoomLevelMask::BOOKMARK);
}

void GatherVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    currentZoom = zoom;
    const GatherVisualData& looks = *gatheringVisualData;
    if (CheckActiveObject(gatheringObject, zoom & looks.visualZoomMask, gatherPrefab)) {
        gatheringObject->Init(*gatheringTileData, looks);
        // An object just brought in has missed earlier events, so the stored occupant and level of
        // detail are replayed to it.
        gatheringObject->ChangeOccupant(_occupant);
        gatheringObject->OnLODChanged(CurrentLOD);
    }
    if (CheckActiveObject(gatheringBookmark, zoom & gatheringBookmarkMask, looks.gatheringBookmarkPrefab)) {
        gatheringBookmark->Init(looks.materialBuilder);
        if (_occupant) {
            gatheringBookmark->SetColor(*_occupant);
        }
    }
    // This stands outside the branch above so that the level badge follows every zoom change, not
    // just the one that brings the object in.
    if (gatheringObject) {
        gatheringObject->OnZoomChanged(zoom);
    }
    PlaceOnTile(gatheringTileData->TileIndex(), {gatheringObject.Get(), gatheringBookmark.Get()});
}

void GatherVisualInfo::OnLODChanged(LODLevelMask lod) {
    CurrentLOD = lod;
    if (gatheringObject) {
        gatheringObject->OnLODChanged(lod);
    }
}

}  // namespace tidecrown
