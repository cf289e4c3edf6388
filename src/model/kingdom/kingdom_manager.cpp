#include "model/kingdom/kingdom_manager.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/generation/map_design.h"
#include "model/kingdom/generation/map_saved_data.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/tile_requests.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/tiles/kingdom_enchamps_controller.h"
#include "model/kingdom/tiles/kingdom_gatherings_controller.h"
#include "model/kingdom/tiles/kingdom_npcs_controller.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/kingdom_input_events.h"
#include "view/kingdom/kingdom_fx_manager.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/village/village_objects.h"
#include "view/scene/camera_manager.h"

namespace tidecrown {
namespace {

constexpr float CULLING_BORDER = 150;  // world units

}  // namespace

KingdomManager::KingdomManager()
    : UsersData(base::Make<KingdomUsersData>()),
      MarchController(base::Make<KingdomMarchesController>()),
      RallyController(base::Make<KingdomRalliesController>()),
      UserActionController(base::Make<KingdomUserActionManager>()),
      VillagesController(base::Make<KingdomVillagesController>()),
      ReinforceController(base::Make<KingdomReinforceController>()),
      EnchampsController(base::Make<KingdomEnchampsController>()),
      GatheringsController(base::Make<KingdomGatheringsController>()),
      NPCsController(base::Make<KingdomNPCsController>()),
      zoomController(base::Make<KingdomZoomController>()),
      _tileRequests(base::Make<TileRequests>(
          [self = base::Weak<KingdomManager>(this)](const std::vector<int>& tiles) {
              return Requests().GetTilesInfo(TilesRequestData(tiles),
                                             base::Bind(self.Get(), &KingdomManager::CacheTileData));
          },
          [self = base::Weak<KingdomManager>(this)] { return self->MapController; })) {}

void KingdomManager::Init(const GetAllRalliesResponseData& rallies, const std::vector<TimerData>& timers) {
    BuildMap();
    MapController->AddData(GetUserData(Game().user->serverUserId())->village);
    MarchController->Init();
    ReinforceController->Init();
    NPCsController->Init();
    _homeSector = MapController->GetSector(Game().user->tileIndex());
    MapController->PreloadSector(_homeSector);
    Game().alliance->TryGetAlianceData(base::Bind(this, &KingdomManager::OnAlianceMemberDataUpdated));
    Game().alliance->onAllianceDataUpdated.Add(this, &KingdomManager::OnAlianceMemberDataUpdated);
    RallyController->Init(rallies);
    PreloadUserItems(timers);
    UsersData->userDeletedEvent.Add(this, &KingdomManager::OnUserDeleted);
}

void KingdomManager::BuildMap() {
    const base::Ref<KingdomDesign> scene = KingdomDesign::Instance();
    kingdomContainer = scene->GetNode().Child(0);
    kingdomCamera = scene->kingdomCamera;
    kingdomCamera->Init();

    const auto design = engine::Resources::Require<MapDesign>("Map/MapDesign");
    const base::Ref<MapSavedData> map = design->LoadMap();
    VisualObjects = base::Make<KingdomVisualObjects>(design->kingdomVisualData, kingdomContainer, map->Islands);
    MapController = base::Make<KingdomMapController>(std::move(map->MapData), design->mapInfo,
                                                     design->sectorTilesNumber, CULLING_BORDER);
    MapController->mapElementActivatedEvent.Add(VisualObjects.Get(), &KingdomVisualObjects::ActivateView);
    MapController->mapElementDeactiveEvent.Add(VisualObjects.Get(), &KingdomVisualObjects::DeactivateView);
    MapController->undiscoveredSectorsFound.Add(this, &KingdomManager::OnSectorsDiscovered);
    MapController->SetCamera(kingdomCamera->mainCamera);

    const ZoomVisualData& layers = design->kingdomVisualData->zoomDataHighEnd;  // the engine needs OpenGL ES 3
    zoomController->Init(*kingdomCamera, layers.layerZoom, layers.layersLOD);
    zoomController->RegisterForZoomChange(this, &KingdomManager::OnZoomChanged);
    zoomController->RegisterForZoomChange(VisualObjects.Get(), &KingdomVisualObjects::ChangeZoom);
    zoomController->RegisterForLODChange(VisualObjects.Get(), &KingdomVisualObjects::ChangeLOD);

    kingdomInputEvents = base::Make<KingdomInputEvents>(MapController, kingdomCamera);
    FXManager = base::Make<KingdomFXManager>(kingdomContainer, kingdomCamera->mainCamera);
}

void KingdomManager::Reset() {
    RallyController->Reset();
    NPCsController->Reset();
    ReinforceController->Reset();
    MarchController->Reset();
    _tileRequests->Stop();
    UsersData->userDeletedEvent.Remove(this, &KingdomManager::OnUserDeleted);
    Game().alliance->onAllianceDataUpdated.Remove(this, &KingdomManager::OnAlianceMemberDataUpdated);
    zoomController->UnregisterFromZoomChange(this, &KingdomManager::OnZoomChanged);
    if (VisualObjects) {
        VisualObjects->Reset();
    }
    kingdomInputEvents = nullptr;
    MapController = nullptr;
}

void KingdomManager::EnterKingdom() {
    kingdomContainer->SetActive(true);
    VisualObjects->PlaceMarches();
    Game().inputController->RegisterListener(kingdomInputEvents.Get());
    Game().cameraManager->SetCamera(kingdomCamera);
    kingdomCamera->CenterOnPlayerVillage();
}

void KingdomManager::LeaveKingdom() {
    if (kingdomContainer) {
        kingdomContainer->SetActive(false);
    }
    Game().inputController->UnregisterLisnter(kingdomInputEvents.Get());
}

void KingdomManager::Update() {
    kingdomCamera->OnUpdate();
    MapController->Update();
    VisualObjects->Update();
    if (kingdomCamera->mainCamera) {
        KingdomVillageHUD::Declutter(*kingdomCamera->mainCamera);
    }
}

void KingdomManager::OnZoomChanged(ZoomLevelMask zoom, ZoomLevelMask /*oldZoom*/) {
    Has(zoom, ZoomLevelMask::NOCULLING) ? MapController->DisableCulling() : MapController->EnableCulling();
}

MapElementType KingdomManager::GetMapElementType(const RawTile& tile) {
    return static_cast<MapElementType>(base::ParseInt64(tile.ValueOr("type")).value_or(0));
}

base::Ref<UserData> KingdomManager::GetUserByTile(int tileIndex) const {
    const base::Ref<TileData> element = MapController ? MapController->GetTileData(tileIndex) : nullptr;
    return element ? element->OwnerUser.Lock() : nullptr;
}

base::Ref<UserData> KingdomManager::GetUserData(const std::string& userId) {
    return UsersData->GetUser(userId);
}

std::string KingdomManager::GetUserIdByTile(int tileIndex) const {
    const base::Ref<UserData> owner = GetUserByTile(tileIndex);
    return owner ? owner->UserId : "";
}

void KingdomManager::SetTileHighlight(int tileIndex) {
    kingdomInputEvents->SetSelectedTile(tileIndex);
}

void KingdomManager::OnUserDeleted(const base::Ref<UserData>& user) {
    if (user->village) {
        VillagesController->RemoveVillageData(user->village);
    }
    for (const base::Ref<MarchData>& march : user->marches.Values()) {
        MarchController->RemoveMarch(march);
    }
    for (const base::Ref<EncampData>& encampment : user->encampments.Values()) {
        EnchampsController->RemoveEncampmentData(encampment, true);
    }
    for (const base::Ref<GatherData>& spot : user->gatherings.Values()) {
        GatheringsController->OnReleaseGather(spot, false);
    }
}

}  // namespace tidecrown
