/*
 * Builds and runs the sea map's views around a map that the model owns. LoadMap comes first and
 * keeps the visual data, OnMapBuilt uses it to create the views, zoom layers, input and effects,
 * and OnMapDropped undoes the subscriptions. Between those, EnterKingdom and LeaveKingdom show and
 * hide the container, and Update drives each frame. The model's march and village events arrive
 * through handlers that find the matching view and pass the change on.
 */
#include "view/kingdom/kingdom_scene.h"

#include <utility>

#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "model/game/game_manager.h"
#include "model/kingdom/generation/map_saved_data.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "view/input/input_controller.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/kingdom_input_events.h"
#include "view/kingdom/camera/kingdom_zoom_controller.h"
#include "view/kingdom/kingdom_fx_manager.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/map_design.h"
#include "view/kingdom/map_labels.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/march/march_visual_data.h"
#include "view/kingdom/village/village_objects.h"
#include "view/kingdom/village/village_visual_info.h"
#include "view/scene/camera_manager.h"

namespace tidecrown {
namespace {

// Gives the rays through the four corners of the view, each stored at the index of its
// CardinalPoints value, or nothing when the camera is gone.
std::optional<MapView> ViewOf(const base::Weak<engine::Camera>& camera) {
    if (!camera) {
        return std::nullopt;
    }
    MapView view;
    for (const CardinalPoints corner :
         {CardinalPoints::North, CardinalPoints::South, CardinalPoints::East, CardinalPoints::West}) {
        view.corners.at(static_cast<size_t>(corner)) = camera->ViewportRay(MapView::ViewportPoint(corner));
    }
    return view;
}

}  // namespace

// The zoom controller is made once here and not per map, so its subscriptions outlast a map unless
// they are removed.
KingdomScene::KingdomScene() : zoomController(base::Make<KingdomZoomController>()), _labels(base::Make<MapLabels>()) {
    Register(base::Weak<KingdomScene>(this));
}

LoadedMap KingdomScene::LoadMap() {
    const auto design = engine::Resources::Require<MapDesign>("Map/MapDesign");
    // Held until OnMapBuilt takes it, so each build needs a LoadMap before it.
    _looks = design->kingdomVisualData;
    return {.design = static_cast<const MapDesignData&>(*design), .saved = design->LoadMap()};
}

void KingdomScene::OnMapBuilt(const base::Ref<KingdomMapController>& map,
                              const std::vector<SerializableIslandData>& islands) {
    const base::Ref<KingdomDesign> scene = KingdomDesign::Instance();
    // The container must stay the first child of the design's node: the views and effects are
    // placed under it, and hiding it hides them.
    kingdomContainer = scene->GetNode().Child(0);
    kingdomCamera = scene->kingdomCamera;
    kingdomCamera->Init();
    // Must be set before the zoom registration below, which calls OnZoomChanged at once, and that
    // uses _map.
    _map = map;

    // The exchange hands the visual data over and leaves _looks null, so this scene keeps no
    // reference of its own to it.
    VisualObjects = base::Make<KingdomVisualObjects>(std::exchange(_looks, nullptr), kingdomContainer, islands);
    map->mapElementActivatedEvent.Add(VisualObjects.Get(), &KingdomVisualObjects::ActivateView);
    map->mapElementDeactiveEvent.Add(VisualObjects.Get(), &KingdomVisualObjects::DeactivateView);

    const ZoomVisualData& layers = VisualObjects->kingdomVisualData->zoomDataHighEnd;  // the engine needs OpenGL ES 3
    zoomController->Init(*kingdomCamera, layers.layerZoom, layers.layersLOD);
    // Registering calls the method straight away with the current mask, so culling and views start
    // out matching the zoom without waiting for a change.
    zoomController->RegisterForZoomChange(this, &KingdomScene::OnZoomChanged);
    zoomController->RegisterForZoomChange(VisualObjects.Get(), &KingdomVisualObjects::ChangeZoom);
    zoomController->RegisterForLODChange(VisualObjects.Get(), &KingdomVisualObjects::ChangeLOD);

    kingdomInputEvents = base::Make<KingdomInputEvents>(map, kingdomCamera);
    FXManager = base::Make<KingdomFXManager>(kingdomContainer, kingdomCamera->mainCamera);

    const KingdomManager& kingdom = *Game().kingdom;
    kingdom.MarchController->marchPlacedEvent.Add(this, &KingdomScene::OnMarchPlaced);
    kingdom.MarchController->marchRemovedEvent.Add(this, &KingdomScene::OnMarchRemoved);
    kingdom.MarchController->marchCanceledEvent.Add(this, &KingdomScene::OnMarchCanceled);
    kingdom.VillagesController->OnVillageTeleported.Add(this, &KingdomScene::OnVillageTeleported);
}

// The march and village controllers belong to the kingdom and not to this scene, so each handler
// added in OnMapBuilt is taken off here; otherwise the next build would add it a second time.
void KingdomScene::OnMapDropped() {
    const KingdomManager& kingdom = *Game().kingdom;
    kingdom.MarchController->marchPlacedEvent.RemoveAll(this);
    kingdom.MarchController->marchRemovedEvent.RemoveAll(this);
    kingdom.MarchController->marchCanceledEvent.RemoveAll(this);
    kingdom.VillagesController->OnVillageTeleported.RemoveAll(this);
    zoomController->UnregisterFromZoomChange(this, &KingdomScene::OnZoomChanged);
    if (VisualObjects) {
        VisualObjects->Reset();
    }
    // Destroys the tile marker as well, through the destructor, if this was the last reference.
    kingdomInputEvents = nullptr;
}

// Needs a built map, since the container, the views and the input object are all used unchecked.
void KingdomScene::EnterKingdom() {
    kingdomContainer->SetActive(true);
    VisualObjects->PlaceMarches();
    Game().inputController->RegisterListener(kingdomInputEvents.Get());
    Game().cameraManager->SetCamera(kingdomCamera);
    kingdomCamera->CenterOnPlayerVillage();
}

void KingdomScene::LeaveKingdom() {
    if (kingdomContainer) {
        kingdomContainer->SetActive(false);
    }
    Game().inputController->UnregisterLisnter(kingdomInputEvents.Get());
}

// The order matters: the camera moves first, so that culling works on this frame's view, and
// labels and route lines are fitted last, to views already updated.
void KingdomScene::Update() {
    kingdomCamera->OnUpdate();
    _map->SetView(ViewOf(kingdomCamera->mainCamera));
    Game().kingdom->Update();
    VisualObjects->Update();
    if (kingdomCamera->mainCamera) {
        _labels->GiveWay(*kingdomCamera->mainCamera);
        MarchLineObject::FollowTheCamera(*kingdomCamera->mainCamera);
    }
}

void KingdomScene::SetTileHighlight(int tileIndex) {
    kingdomInputEvents->SetSelectedTile(tileIndex);
}

// The number comes from the view's own OnTileDataRemoved. The result is empty when no map has been
// built or the tile has no view, so the caller can tell that nothing played.
std::optional<float> KingdomScene::PlayRaiderDefeat(int tileIndex) {
    const base::Ref<KingdomVisualInfo> view = VisualObjects ? VisualObjects->GetVisualInfo(tileIndex) : nullptr;
    return view ? std::optional(view->OnTileDataRemoved()) : std::nullopt;
}

void KingdomScene::OnZoomChanged(ZoomLevelMask zoom, ZoomLevelMask /*oldZoom*/) {
    // Tests one flag among several: a mask of 24 (ICON and NOCULLING) turns culling off, while 3
    // (NAME and VISUAL) turns it on.
    Has(zoom, ZoomLevelMask::NOCULLING) ? _map->DisableCulling() : _map->EnableCulling();
}

void KingdomScene::OnMarchPlaced(const base::Ref<MarchData>& march) {
    VisualObjects->CreateMarchVisual(march, MarchVisualData::HighImportanceMarch(*march));
    // A march affects the ports at both its ends, so they are refreshed when it is placed and
    // again when it is removed.
    RefreshPorts(*march);
}

void KingdomScene::OnMarchRemoved(const base::Ref<MarchData>& march) {
    VisualObjects->DeactivateView(march, false);
    RefreshPorts(*march);
}

void KingdomScene::OnMarchCanceled(const base::Ref<MarchData>& march) {
    // The view concerned is the one at the march's destination; if that tile has no view now,
    // there is nothing to update.
    if (const base::Ref<KingdomVisualInfo> view = VisualObjects->GetVisualInfo(march->DestinationTile())) {
        view->OnMarchCanceld(march);
    }
}

void KingdomScene::OnVillageTeleported(int tileIndex) {
    FXManager->Teleport(tileIndex);
}

// Either end may have no user, a user without a village, or a village without a view at the
// moment; such an end is skipped.
void KingdomScene::RefreshPorts(const MarchData& march) const {
    for (const base::Ref<UserData>& user : {march.sourceUser(), march.destinationUser()}) {
        if (const auto view = user && user->village ? VisualObjects->TryGetVillageView(user->village) : nullptr) {
            view->UpdateMarchVisibility();
        }
    }
}

}  // namespace tidecrown
