#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "view/kingdom/kingdom_visual_info.h"

namespace tidecrown {

class EncampmentVisualInfo;
class GatherVisualInfo;
class IslandData;
class KingdomMapLowMesh;
class KingdomVisualData;
class KingdomVisualRenderer;
class MarchVisualInfo;
class NPCVisualInfo;
class VillageVisualInfo;
struct SerializableIslandData;

/// Gives the map's elements their views as they come into sight, a few each frame, and lays out the sea
/// and the islands.
class KingdomVisualObjects final : public base::Object {
public:
    /// How many views a frame removes, and how many it creates.
    static constexpr size_t processCount = 20;

    KingdomVisualObjects(base::Ref<KingdomVisualData> visualData, const base::Ref<engine::Node>& mainContainer,
                         const std::vector<SerializableIslandData>& islands);

    void Update();
    void Reset();

    /// Of the calls for one element between two frames, the last one counts.
    void ActivateView(const base::Ref<TileData>& element);
    void DeactivateView(const base::Ref<TileData>& element, bool immediate);
    void CreateView(const base::Ref<TileData>& element);
    void RemoveView(const base::Ref<TileData>& element);
    void CreateMarchVisual(const base::Ref<MarchData>& march, bool highImportance);

    void ChangeZoom(ZoomLevelMask zoom, ZoomLevelMask oldZoom);
    void ChangeLOD(LODLevelMask lod, LODLevelMask oldLod);
    /// Ships move only while the sea is shown; showing it puts each one where its timer has it now.
    void PlaceMarches();

    /// These give null for what has no view.
    [[nodiscard]] base::Ref<VillageVisualInfo> TryGetVillageView(const base::Ref<TileData>& village) const;
    [[nodiscard]] base::Ref<MarchVisualInfo> TryGetMarchView(const std::string& timerId) const;
    [[nodiscard]] base::Ref<GatherVisualInfo> TryGetGatheringView(int tileIndex) const;
    [[nodiscard]] base::Ref<EncampmentVisualInfo> TryGetEncampmentView(int tileIndex) const;
    /// Of the raider on the tile, or else of the gathering spot.
    [[nodiscard]] base::Ref<KingdomVisualInfo> GetVisualInfo(int tileIndex) const;

    const base::Ref<KingdomVisualData> kingdomVisualData;
    /// The island layer is built once, and lives as long as the scene that holds it.
    static inline base::Weak<KingdomMapLowMesh> islandsGenerated;

private:
    using Queue = std::unordered_set<base::Ref<TileData>>;

    void CreateMaterials();
    void LoadPrefabData(const base::Ref<engine::Node>& mainContainer);
    void LayOutOcean();
    void GenerateIslandsMesh(const std::vector<SerializableIslandData>& islands);
    void Process(Queue& queue, void (KingdomVisualObjects::*step)(const base::Ref<TileData>&));
    void OnTimerUpdate(const base::Ref<TimerCalv>& timer);
    /// Whether a march's view may leave out its timer's update in this frame: between the sea's ticks a ship stays
    /// where it was shown, so only a fleet that the camera follows, one about to arrive and one whose view has not
    /// heard from its timer yet need theirs. Their progress is caught up with where the zoom places them.
    bool MayLeaveOut(const TimerCalv& timer);
    /// The view of the timer's march, which it then follows; null for a march without one.
    base::Ref<MarchVisualInfo> FollowTimer(const base::Ref<TimerCalv>& timer);
    void DropMarchView(const std::string& timerId);
    void OnNPCLevelLimitChanged();

    std::unordered_map<base::Ref<TileData>, base::Ref<VillageVisualInfo>> villageDict;
    std::unordered_map<int, base::Ref<EncampmentVisualInfo>> encampmentDict;  // these three by tile
    std::unordered_map<int, base::Ref<GatherVisualInfo>> gatheringTileDict;
    std::unordered_map<int, base::Ref<NPCVisualInfo>> npcDict;
    std::unordered_map<std::string, base::Ref<MarchVisualInfo>> marchDict;  // by timer id
    /// The views that have heard from their timers, by timer, so that a timer's update asks no timer id. A view
    /// checks that the timer is the one that it follows, so that one made where a freed one was is not taken for it.
    std::unordered_map<const TimerCalv*, base::Ref<MarchVisualInfo>> marchByTimer;
    Queue addQueue;
    Queue removeQueue;
    std::int64_t frameSeen = -1;
    std::int64_t tickSeen = -1;
    bool betweenTicks = false;  // in this frame
    bool viewsBehind = false;   // some march views have left out their timers' updates since the last tick

    base::Weak<engine::Node> container;
    base::Weak<engine::Node> containerHUD;  // of the labels that ride with the ships
    base::Weak<KingdomMapLowMesh> islandMesh;
    std::vector<base::Ref<KingdomVisualRenderer>> kingdomWaterMeshes;
    ZoomLevelMask currentZoom = ZoomLevelMask::VISUAL;
    LODLevelMask currentLOD = LODLevelMask::LOD0;
};

}  // namespace tidecrown
