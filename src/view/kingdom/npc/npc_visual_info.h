/*
 * Declares the view that ties one raider's tile data to its pooled figure and level display. Zoom
 * decides which of the two exist, so either may be null at any time.
 */
#pragma once

#include "view/kingdom/kingdom_visual_info.h"
#include "view/kingdom/npc/npc_objects.h"

namespace tidecrown {

/// The view of a raider: the figure on its reef, and its level.
class NPCVisualInfo final : public KingdomVisualInfo {
public:
    void Init(const base::Ref<TileData>& tileData, base::Ref<NPCVisualData> visualData, ZoomLevelMask zoom,
              LODLevelMask lod);
    void UnInit();

    void OnZoomChanged(ZoomLevelMask zoom);
    void OnLODChanged(LODLevelMask lod);
    void OnNPCLevelLimitChanged();

    void OnMarchCloasingToDestination(const base::Ref<MarchData>& march) override;
    void OnMarchReachedDestination(const base::Ref<MarchData>& march) override;
    // A cancelled march counts as an arrival: if its duel is on stage, the raider wins after the
    // usual wait.
    void OnMarchCanceld(const base::Ref<MarchData>& march) override { OnMarchReachedDestination(march); }
    // Gives the seconds that the defeat needs on screen, 0 when no figure is shown.
    float OnTileDataRemoved() override { return npcObject ? npcObject->OnNPCDefeated() : 0; }

private:
    base::Ref<NPCData> npcData;
    base::Ref<NPCVisualData> npcVisualData;
    base::Weak<NPCMapObject> npcObject;
    base::Weak<KingdomNPCHUD> npcHUDObject;
    LODLevelMask currentLOD{};
};

}  // namespace tidecrown
