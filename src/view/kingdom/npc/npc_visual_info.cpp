/*
 * Creates and removes a raider's figure and level display as the zoom changes, and passes events
 * on to whichever is present. Init has to come first, since the handlers rely on the data it
 * stores.
 */
#include "view/kingdom/npc/npc_visual_info.h"

#include "model/kingdom/tiles/npc_data.h"
#include "view/kingdom/npc/npc_visual_data.h"

namespace tidecrown {

void NPCVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<NPCVisualData> visualData, ZoomLevelMask zoom,
                         LODLevelMask lod) {
    npcData = tileData.As<NPCData>();
    npcVisualData = std::move(visualData);
    // Set before the zoom is applied, which may create the figure at this level at once.
    currentLOD = lod;
    OnZoomChanged(zoom);
}

void NPCVisualInfo::UnInit() {
    // An empty zoom matches neither mask, so both objects are released. The data is cleared only
    // afterwards, as OnZoomChanged still reads the tile's index.
    OnZoomChanged({});
    npcData = nullptr;
}

void NPCVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    const NPCVisualData& looks = *npcVisualData;
    if (CheckActiveObject(npcObject, zoom & looks.npcZoomMask, looks.npcPrefab)) {
        npcObject->Init(*npcData, npcVisualData, currentLOD);
    }
    if (CheckActiveObject(npcHUDObject, zoom & looks.npcHUDZoomMask, looks.npcHUDPrefab)) {
        npcHUDObject->Init(*npcData);
    }
    PlaceOnTile(npcData->TileIndex(), {npcObject.Get(), npcHUDObject.Get()});
}

void NPCVisualInfo::OnLODChanged(LODLevelMask lod) {
    // Remembered even with no figure showing, so that one created by a later zoom starts at the
    // right level.
    currentLOD = lod;
    if (npcObject) {
        npcObject->OnLODChanged(lod);
    }
}

void NPCVisualInfo::OnNPCLevelLimitChanged() {
    if (npcHUDObject) {
        npcHUDObject->UpdateLevelLimit(*npcData);
    }
    if (npcObject) {
        npcObject->UpdateLevelLimit(*npcData);
    }
}

void NPCVisualInfo::OnMarchCloasingToDestination(const base::Ref<MarchData>& march) {
    if (npcObject) {
        npcObject->StartBattleAnimation(march);
    }
}

void NPCVisualInfo::OnMarchReachedDestination(const base::Ref<MarchData>& march) {
    if (npcObject) {
        npcObject->WaitForBattleResult(march);
    }
}

}  // namespace tidecrown
