/*
 * Keeps the map's elements and their pooled views in step: callers queue elements for creation or
 * removal, and `Update` works through both queues in batches. A view stays in the registry of its
 * kind from `AddView`, which takes it from its pool, until `DropView` gives it back. The current
 * zoom and level of detail are stored, so that views made later start with them, and are passed on
 * to the views that exist. Timer updates move the march views through a second index, whose size
 * is compared with the march registry to tell whether a view is still waiting for its first
 * update.
 */
#include "view/kingdom/kingdom_visual_objects.h"

#include "base/clock.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/generation/map_saved_data.h"
#include "model/kingdom/tiles/island_data.h"
#include "view/kingdom/bookmarks/bookmark_controller.h"
#include "view/kingdom/bookmarks/bookmark_visual_data.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/map_objects.h"
#include "view/kingdom/march/march_visual_data.h"
#include "view/kingdom/march/march_visual_info.h"
#include "view/kingdom/march/ship_visual_data.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/kingdom/npc/npc_visual_info.h"
#include "view/kingdom/sea_layers.h"
#include "view/kingdom/sites/encampment_visuals.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/kingdom/sites/gather_visual_info.h"
#include "view/kingdom/village/village_visual_data.h"
#include "view/kingdom/village/village_visual_info.h"

namespace tidecrown {

namespace {

constexpr int OCEAN_TILES_PER_SIDE = 9;
constexpr float OCEAN_MARGIN = 56.112F;
constexpr float OCEAN_SPACING = 25 * 512 + 2 * OCEAN_MARGIN;
constexpr int ISLANDS_ORDER = -40;

// Reuses a child that is already there, so setting up twice under one parent gives no second
// container of the same name.
base::Ref<engine::Node> ChildNamed(const base::Ref<engine::Node>& parent, const std::string& name) {
    const base::Ref<engine::Node> child = parent->Find(name);
    return child ? child : engine::Node::Create(name, parent);
}

// `type_identity_t` leaves the map alone to decide `Key`, so an argument that merely converts to
// the key type is accepted too.
template <class Key, class View>
base::Ref<View> ViewOf(const std::unordered_map<Key, base::Ref<View>>& views, const std::type_identity_t<Key>& key) {
    const auto found = views.find(key);
    return found == views.end() ? nullptr : found->second;
}

// Does nothing for a key that already has a view: the arguments are then ignored and the old view
// is not set up again.
template <class Key, class View, class... Args>
void AddView(std::unordered_map<Key, base::Ref<View>>& views, const std::type_identity_t<Key>& key,
             const Args&... args) {
    if (!views.contains(key)) {
        const auto view = PoolManager::Instance().GetFromPool<View>();
        // Registered before `Init`, so a lookup made while the view sets itself up already finds
        // it.
        views[key] = view;
        view->Init(args...);
    }
}

// The entry leaves the registry before `UnInit` runs, so a lookup made meanwhile no longer finds
// the view, while the extracted node keeps it alive until it is back in its pool. A key without a
// view is ignored.
template <class Views>
void DropView(Views& views, const typename Views::key_type& key) {
    if (const auto entry = views.extract(key)) {
        entry.mapped()->UnInit();
        PoolManager::Instance().AddToPool(entry.mapped());
    }
}

template <class Views>
void DropAll(Views& views) {
    while (!views.empty()) {
        // The key is copied because a reference would point into the very entry being taken out.
        // Starting from `begin()` each time avoids holding an iterator that the removal
        // invalidates.
        DropView(views, typename Views::key_type(views.begin()->first));
    }
}

// Visits the registries in the order given. The action must not add or drop views in the registry
// being walked, as that can invalidate the loop's iterator.
void ForEachView(const auto& action, const auto&... registries) {
    const auto visit = [&](const auto& views) {
        for (const auto& entry : views) {
            action(*entry.second);
        }
    };
    (visit(registries), ...);
}

}  // namespace

KingdomVisualObjects::KingdomVisualObjects(base::Ref<KingdomVisualData> visualData,
                                           const base::Ref<engine::Node>& mainContainer,
                                           const std::vector<SerializableIslandData>& islands)
    : kingdomVisualData(std::move(visualData)) {
    // The parameter has been moved from, so everything below goes through `kingdomVisualData`. The
    // containers are found in `LoadPrefabData`, which therefore has to precede the sea and the
    // islands, both of which use `container`.
    Game().timers->SubscribeToTimerUpdates(this, &KingdomVisualObjects::OnTimerUpdate);
    Game().statistics->SubscribeToStatisticsChange(this, &KingdomVisualObjects::OnNPCLevelLimitChanged);
    CreateMaterials();
    LoadPrefabData(mainContainer);
    LayOutOcean();
    GenerateIslandsMesh(islands);
    BookmarkController::Instance().Init(kingdomVisualData->bookmarkVisualData);
}

void KingdomVisualObjects::CreateMaterials() {
    kingdomVisualData->villageVisualData->CreateMaterialVariations();
    kingdomVisualData->marchVisualData->CreateMaterialVariations();
    kingdomVisualData->gatheringVisualData->CreateMaterialVariations();
    kingdomVisualData->shipVisualData->CreateMaterialVariations();
    kingdomVisualData->bookmarkVisualData->CreateMaterialVariations();
    kingdomVisualData->npcVisualData->LoadMaterials();
}

void KingdomVisualObjects::LoadPrefabData(const base::Ref<engine::Node>& mainContainer) {
    container = ChildNamed(mainContainer, "PoolContainer");
    containerHUD = ChildNamed(mainContainer, "PoolHUDContainer");
    kingdomVisualData->villageVisualData->RegisterPrefabs(container);
    kingdomVisualData->marchVisualData->RegisterPrefabs(container, containerHUD);
    kingdomVisualData->gatheringVisualData->RegisterPrefabs(container);
    kingdomVisualData->npcVisualData->RegisterPrefabs(container);
    kingdomVisualData->shipVisualData->RegisterPrefabs(container);
    kingdomVisualData->encampmentVisualData->RegisterPrefabs(container);
    kingdomVisualData->bookmarkVisualData->RegisterPrefabs(container);

    // `AddView` draws the five registered kinds of view from these pools. Bookmarks have a pool
    // here as well, though no registry of this class holds them.
    PoolManager& pools = PoolManager::Instance();
    pools.AddPool<VillageVisualInfo>();
    pools.AddPool<MarchVisualInfo>();
    pools.AddPool<GatherVisualInfo>();
    pools.AddPool<NPCVisualInfo>();
    pools.AddPool<EncampmentVisualInfo>();
    pools.AddPool<BookmarkVisualInfo>();
}

void KingdomVisualObjects::LayOutOcean() {
    const auto pool = PoolManager::Instance().AddPool(kingdomVisualData->KingdomWaterPrefab, container);
    // The spacing is 25 * 512 + 2 * 56.112 = 12912.224, so step 0 lands at about -58161.1 and step
    // 8 at about 45136.7. Half the count must be the float 4.5: integer division would give 4 and
    // shift the whole sheet by half a spacing.
    const auto along = [](int step) {
        return (static_cast<float>(step) - OCEAN_TILES_PER_SIDE / 2.0F) * OCEAN_SPACING - OCEAN_MARGIN;
    };
    for (int across = 0; across < OCEAN_TILES_PER_SIDE; ++across) {
        for (int deep = 0; deep < OCEAN_TILES_PER_SIDE; ++deep) {
            kingdomWaterMeshes.emplace_back(pool->GetObject())->GetNode().SetPosition({along(across), 0, along(deep)});
        }
    }
}

void KingdomVisualObjects::GenerateIslandsMesh(const std::vector<SerializableIslandData>& islands) {
    // The layer is shared through a static weak reference. While it exists, a later instance takes
    // it over and ignores its own `islands`; once the scene has destroyed it, the reference is
    // null and it is built anew.
    if (!islandsGenerated) {
        std::vector<base::Ref<IslandData>> placed;
        for (const SerializableIslandData& island : islands) {
            // The id is the island's position in the list, as `placed` has not grown yet when it
            // is read: three islands get 0, 1 and 2.
            placed.push_back(base::Make<IslandData>(static_cast<int>(placed.size()), island));
        }
        islandsGenerated = engine::Node::Create("IslandsObject", container.Lock())->Add<KingdomMapLowMesh>();
        islandsGenerated->SetOrder(ISLANDS_ORDER);
        islandsGenerated->GenerateData(placed, kingdomVisualData);
    }
    islandMesh = islandsGenerated;
}

void KingdomVisualObjects::Update() {
    kingdomVisualData->villageVisualData->Update();
    BookmarkController::Instance().Update();
    // Removal goes first because NPC, encampment and gathering views are keyed by tile. When one
    // element replaces another on a tile within a frame, the other order would have `AddView` find
    // the key still taken.
    Process(removeQueue, &KingdomVisualObjects::RemoveView);
    Process(addQueue, &KingdomVisualObjects::CreateView);
}

// Takes up to `processCount` elements and leaves the rest for later frames: 50 queued elements
// take three, with 20, 20 and 10. The set is unordered, so they do not come out in the order they
// were queued.
void KingdomVisualObjects::Process(Queue& queue, void (KingdomVisualObjects::*step)(const base::Ref<TileData>&)) {
    std::vector<base::Ref<TileData>> processList;
    while (!queue.empty() && processList.size() < processCount) {
        processList.push_back(std::move(queue.extract(queue.begin()).value()));
    }
    // The batch has left the queue by now, so a step may queue or unqueue elements without
    // disturbing this loop.
    for (const base::Ref<TileData>& element : processList) {
        (this->*step)(element);
    }
}

void KingdomVisualObjects::Reset() {
    DropAll(villageDict);
    DropAll(encampmentDict);
    DropAll(marchDict);
    // `DropAll` bypasses `DropMarchView`, so the index by timer has to be emptied separately.
    marchByTimer.clear();
    DropAll(gatheringTileDict);
    DropAll(npcDict);
    BookmarkController::Instance().Reset();
    addQueue.clear();
    removeQueue.clear();
    // The tiles go back under the prefab that their pool was made from. The island layer is left
    // standing for a later instance.
    for (const auto& tile : std::exchange(kingdomWaterMeshes, {})) {
        PoolManager::Instance().AddToPool(tile, kingdomVisualData->KingdomWaterPrefab);
    }
    MarkDestroyed();  // which ends its subscriptions
}

// An element is in at most one of the two queues. If its view was only waiting to be removed, that
// view stays, and `AddView` later finds it in place.
void KingdomVisualObjects::ActivateView(const base::Ref<TileData>& element) {
    removeQueue.erase(element);
    addQueue.insert(element);
}

void KingdomVisualObjects::DeactivateView(const base::Ref<TileData>& element, bool immediate) {
    addQueue.erase(element);
    if (immediate) {
        // A removal left in the queue would run again in `Update`, and for the kinds keyed by tile
        // it could then hit the view of a newer element there.
        removeQueue.erase(element);
        RemoveView(element);
    } else {
        removeQueue.insert(element);
    }
}

// The keys used here must match those in `RemoveView`, so an element's tile index or timer id has
// to stay the same while it has a view.
void KingdomVisualObjects::CreateView(const base::Ref<TileData>& element) {
    const KingdomVisualData& looks = *kingdomVisualData;
    const int tile = element->TileIndex();
    switch (element->elementType) {
        case MapElementType::VILLAGE:
            return AddView(villageDict, element, element, looks.villageVisualData, currentZoom);
        case MapElementType::NPC:
            return AddView(npcDict, tile, element, looks.npcVisualData, currentZoom, currentLOD);
        case MapElementType::ENCAMPMENT:
            return AddView(encampmentDict, tile, element, kingdomVisualData, currentZoom);
        case MapElementType::GATHERING:
            return AddView(gatheringTileDict, tile, element, looks.gatheringVisualData, currentZoom, currentLOD);
        case MapElementType::MARCH:
            return CreateMarchVisual(element.As<MarchData>(), false);
        default:
            return;
    }
}

// A second call for the same timer id changes nothing, not even the importance of the existing
// view.
void KingdomVisualObjects::CreateMarchVisual(const base::Ref<MarchData>& march, bool highImportance) {
    AddView(marchDict, march->timerId, march, kingdomVisualData, highImportance, currentZoom);
}

void KingdomVisualObjects::RemoveView(const base::Ref<TileData>& element) {
    switch (element->elementType) {
        case MapElementType::VILLAGE:
            return DropView(villageDict, element);
        case MapElementType::NPC:
            return DropView(npcDict, element->TileIndex());
        case MapElementType::ENCAMPMENT:
            return DropView(encampmentDict, element->TileIndex());
        case MapElementType::GATHERING:
            return DropView(gatheringTileDict, element->TileIndex());
        case MapElementType::MARCH:
            return DropMarchView(element.As<MarchData>()->timerId);
        default:
            return;
    }
}

void KingdomVisualObjects::DropMarchView(const std::string& timerId) {
    // Without this the index would keep a stale entry and its size would mislead `MayLeaveOut`:
    // with three marches, two of them heard from, one stale entry makes 3 == 3, and the third
    // would miss its first update.
    if (const auto view = TryGetMarchView(timerId)) {
        marchByTimer.erase(view->TimerKey());
    }
    DropView(marchDict, timerId);
}

void KingdomVisualObjects::OnTimerUpdate(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::march || !container || !container->IsActiveInScene()) {
        return;
    }
    if (MayLeaveOut(*timer)) {
        viewsBehind = true;
    } else if (const base::Ref<MarchVisualInfo> view = FollowTimer(timer)) {
        view->UpdatePosition(*timer);
    }
}

bool KingdomVisualObjects::MayLeaveOut(const TimerCalv& timer) {
    // Worked out at the first march timer of a frame and reused for the others. If three frames
    // see ticks 5, 5 and 6, and tick 4 came before, `betweenTicks` is false, true and false. A new
    // tick also clears `viewsBehind`, since updates are not left out in that frame.
    if (const std::int64_t frame = base::Clock::FrameCount(); std::exchange(frameSeen, frame) != frame) {
        const std::int64_t tick = SeaTick();
        betweenTicks = std::exchange(tickSeen, tick) == tick;
        viewsBehind = viewsBehind && betweenTicks;
    }
    const base::Ref<KingdomCamera> camera = KingdomCamera::Instance();
    // Every view that has heard from a timer follows one, so all of them have while there are as many.
    return betweenTicks && marchByTimer.size() == marchDict.size() && !MarchVisualInfo::MayArriveSoon(timer) &&
           !(camera && camera->IsFollowingTarget());
}

base::Ref<MarchVisualInfo> KingdomVisualObjects::FollowTimer(const base::Ref<TimerCalv>& timer) {
    base::Ref<MarchVisualInfo> view;
    if (const auto known = marchByTimer.find(timer.Get()); known != marchByTimer.end()) {
        // The key is a bare address, which a new timer may have taken over from a freed one, so a
        // hit counts only if the view confirms it.
        if (known->second->Follows(*timer)) {
            view = known->second;
        } else {
            marchByTimer.erase(known);
        }
    }
    if (!view) {
        view = TryGetMarchView(timer->TimerId());
        if (!view) {
            return nullptr;
        }
        // Drops the entry for the timer followed so far, while `TimerKey` still names it. A view
        // thus keeps a single entry, as the size comparison in `MayLeaveOut` requires.
        marchByTimer.erase(view->TimerKey());
        view->Follow(timer);
        marchByTimer[timer.Get()] = view;
    }
    return view;
}

// Asks for each timer by id and skips the checks of `OnTimerUpdate`. A view whose timer is gone
// stays where it is.
void KingdomVisualObjects::PlaceMarches() {
    for (const auto& [timerId, view] : marchDict) {
        if (const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerId)) {
            view->UpdatePosition(*timer);
        }
    }
}

void KingdomVisualObjects::OnNPCLevelLimitChanged() {
    ForEachView([](NPCVisualInfo& view) { view.OnNPCLevelLimitChanged(); }, npcDict);
}

void KingdomVisualObjects::ChangeZoom(ZoomLevelMask zoom, ZoomLevelMask /*oldZoom*/) {
    currentZoom = zoom;
    // Progress has to be caught up before `OnZoomChanged` below, which places the ships by it.
    // `FollowTimer` alters only `marchByTimer`, so walking `marchDict` meanwhile is sound.
    if (std::exchange(viewsBehind, false)) {
        for (const auto& [timerId, view] : marchDict) {
            if (const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerId); timer && FollowTimer(timer)) {
                view->TakeProgress(*timer);
            }
        }
    }
    BookmarkController::Instance().OnZoomChanged(zoom);
    ForEachView([zoom](auto& view) { view.OnZoomChanged(zoom); }, villageDict, marchDict, encampmentDict,
                gatheringTileDict, npcDict);
    islandMesh->GetNode().SetActive(!Has(zoom, ZoomLevelMask::NOCULLING));
}

// Only NPC and gathering views take a level of detail, the same two kinds that receive it in
// `CreateView`.
void KingdomVisualObjects::ChangeLOD(LODLevelMask lod, LODLevelMask /*oldLod*/) {
    currentLOD = lod;
    ForEachView([lod](auto& view) { view.OnLODChanged(lod); }, npcDict, gatheringTileDict);
}

base::Ref<VillageVisualInfo> KingdomVisualObjects::TryGetVillageView(const base::Ref<TileData>& village) const {
    return ViewOf(villageDict, village);
}

base::Ref<MarchVisualInfo> KingdomVisualObjects::TryGetMarchView(const std::string& timerId) const {
    return ViewOf(marchDict, timerId);
}

base::Ref<GatherVisualInfo> KingdomVisualObjects::TryGetGatheringView(int tileIndex) const {
    return ViewOf(gatheringTileDict, tileIndex);
}

base::Ref<EncampmentVisualInfo> KingdomVisualObjects::TryGetEncampmentView(int tileIndex) const {
    return ViewOf(encampmentDict, tileIndex);
}

// Villages, encampments and marches are not looked up, so a tile with nothing else gives null.
base::Ref<KingdomVisualInfo> KingdomVisualObjects::GetVisualInfo(int tileIndex) const {
    if (const auto raider = ViewOf(npcDict, tileIndex)) {
        return raider;
    }
    return TryGetGatheringView(tileIndex);
}

}  // namespace tidecrown
