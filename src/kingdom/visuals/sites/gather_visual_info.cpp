/*
 * Shows a gathering tile as an object and a bookmark, fetched or given up as the zoom changes.
 * Init makes this the listener of the tile data; a change of occupant runs through
 * OnOccupantChanged and ShowOccupant into OnZoomChanged, which draws from the stored occupant,
 * zoom and LOD. Each Init needs its UnInit, since the tile data refers to this object until then.
 */
#include "kingdom/visuals/sites/gather_visual_info.h"

#include "kingdom/users/user_data.h"

namespace tidecrown {

void GatherVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<GatherVisualData> visualData,
                            ZoomLevelMask zoom, LODLevelMask lod) {
    gatheringTileData = tileData.As<GatherData>();
    gatheringTileData->gatherDataListener = this;
    gatheringVisualData = std::move(visualData);
    gatherPrefab = gatheringVisualData->gatheringPrefab.ValueOr(gatheringTileData->resource);
    currentZoom = zoom;
    CurrentLOD = lod;
    OnOccupantChanged(gatheringTileData->OwnerUser);
}

void GatherVisualInfo::UnInit() {
    // The empty mask has to go through while the tile data is still held, because OnZoomChanged
    // reads the tile index from it.
    OnZoomChanged({});
    gatheringTileData->gatherDataListener = nullptr;
    gatheringTileData = nullptr;
}

void GatherVisualInfo::OnOccupantChanged(const base::Ref<UserData>& occupant) {
    ShowOccupant(occupant ? std::optional(occupant->Status()) : std::nullopt);
}

void GatherVisualInfo::ShowOccupant(std::optional<UserStatus> occupant) {
    _occupant = occupant;
    const ZoomLevelMask mask = gatheringVisualData->bookmarkZoomMask;
    // An empty or enemy tile loses only the BOOKMARK bit; other zoom bits of the mask still bring
    // up the bookmark.
    gatheringBookmarkMask = occupant && occupant != UserStatus::Enemy ? mask : Without(mask, ZoomLevelMask::BOOKMARK);
    OnZoomChanged(currentZoom);
}

void GatherVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    currentZoom = zoom;
    const GatherVisualData& looks = *gatheringVisualData;
    if (gatherPrefab.GetIfNeeded(gatheringObject, Has(zoom, looks.visualZoomMask))) {
        gatheringObject->Init(*gatheringTileData, looks);
        gatheringObject->OnLODChanged(CurrentLOD);
    }
    if (gatheringObject) {
        // Outside the branch above, so that an object already on show also follows a new occupant.
        gatheringObject->ChangeOccupant(_occupant);
        gatheringObject->OnZoomChanged(zoom);
    }
    if (looks.gatheringBookmarkPrefab.GetIfNeeded(gatheringBookmark, Has(zoom, gatheringBookmarkMask))) {
        gatheringBookmark->Init(looks.materialBuilder);
    }
    if (gatheringBookmark && _occupant) {
        gatheringBookmark->SetColor(*_occupant);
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
