/*
 * Resolves a tap on the sea map in order: a clickable object under the finger, then the tile of a
 * tapped picture, then the tile at the tapped point. A tile with no local data opens the empty
 * popup at once, while for another the details are requested and the popup waits for the answer.
 * requestingTileInfo ties these steps together: it holds the one tile whose answer is still
 * wanted, so a late answer for an earlier tile is dropped.
 */
#include "view/kingdom/camera/kingdom_input_events.h"

#include "base/clock.h"
#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "model/game/helpers/math_utils.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/network/messages/world_messages.h"
#include "model/network/requests_manager.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/camera/map_popups.h"
#include "view/scene/camera_rays.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {

namespace {

constexpr float HIGHLIGHT_HEIGHT = 0.1F;

}  // namespace

// A call while the frame is still showing starts the time again from 0, so the frame stays for the
// full animTotalTime after the last tap.
void TileHighlight::Highlight() {
    GetNode().SetActive(true);
    timeCount = 0;
}

void TileHighlight::EachFrame() {
    timeCount += base::Clock::DeltaTime();
    if (timeCount >= animTotalTime) {
        GetNode().SetActive(false);
        base::CallIfSet(onHighlightFinieshed);
    }
}

KingdomInputEvents::KingdomInputEvents(const base::Ref<KingdomMapController>& map,
                                       const base::Ref<KingdomCamera>& camera)
    : mapController(map),
      kingdomCam(camera),
      tileObject(engine::Clone(engine::Resources::Require<TileHighlight>("Map/TileSelection"),
                               &KingdomDesign::Instance()->GetNode())) {}

// The clone hangs under the KingdomDesign node and would outlive this object if it were not
// destroyed here. The reference is weak, hence the check that the node is still there.
KingdomInputEvents::~KingdomInputEvents() {
    if (tileObject) {
        tileObject->GetNode().Destroy();
    }
}

void KingdomInputEvents::OnTap(glm::vec2 screenPosition) {
    // This comes before any lookup, so even a tap that finds nothing stops the camera from
    // following.
    kingdomCam->UnFollowTarget();
    const engine::Vec3 point =
        MathUtils::GetXOZPanePointAtHeight(screenPosition, *kingdomCam->mainCamera, mapController->mapInfo.cellsHeight);
    const auto hit = MathUtils::GetCamDirectionCollisionForWorldPoint(point, *kingdomCam->mainCamera, rayCastDistance);
    if (ClickObject(hit)) {
        return;
    }
    // Once something is hit, only its own tile counts: a hit with no VisualObject above it ends
    // the tap and does not fall back to the tile at the point.
    const int tileIndex = hit ? TileOfObject(*hit) : mapController->GetTileIndex(point);
    if (tileIndex == UNASSIGNED_TILE_INDEX) {
        return;
    }
    SetSelectedTile(tileIndex);
    if (!mapController->GetTileData(tileIndex)) {
        // Forgetting the awaited tile keeps its late answer from opening over this popup.
        requestingTileInfo = UNASSIGNED_TILE_INDEX;
        MapPopups::ShowEmptyTile(mapController->GetTileType(tileIndex), tileIndex);
    } else if (tileIndex != requestingTileInfo) {
        // A second tap on the tile already awaited moves the highlight again but sends no second
        // request.
        RequestTileInfo(tileIndex);
    }
}

bool KingdomInputEvents::ClickObject(const base::Ref<engine::Node>& node) {
    const auto click = node ? node->Get<VisualEventClick>() : nullptr;
    if (click) {
        click->OnPointerClick();
    }
    return static_cast<bool>(click);
}

int KingdomInputEvents::TileOfObject(const engine::Node& hit) const {
    const engine::Node* element = &hit;
    while (element && !element->GetRaw<VisualObject>()) {
        element = element->RawParent();
    }
    if (!element) {
        return UNASSIGNED_TILE_INDEX;
    }
    // An element's view hangs on its tile's visual pivot, half a tile from the tile's middle.
    const float half = mapController->mapInfo.cellSize / 2;
    // With a cellSize of 2, an element at (5, 0, 3) is looked up at (4, 0, 4).
    return mapController->GetTileIndex(element->Position() - engine::Vec3(half, 0, -half));
}

void KingdomInputEvents::SetSelectedTile(int tileIndex) {
    const engine::Vec3 pivot = mapController->mapInfo.GetVisualPivot(tileIndex);
    tileObject->GetNode().SetPosition({pivot.x, HIGHLIGHT_HEIGHT, pivot.z});
    tileObject->Highlight();
}

void KingdomInputEvents::RequestTileInfo(int tileIndex) {
    requestingTileInfo = tileIndex;
    Requests().GetTilesInfo(
        TilesRequestData({tileIndex}),
        Guarded([this, tileIndex](const std::vector<RawTile>& tiles) { OnTileInfo(tileIndex, tiles); }),
        Guarded([this, tileIndex](int) { EndRequest(tileIndex); }));
}

bool KingdomInputEvents::EndRequest(int tileIndex) {
    if (tileIndex != requestingTileInfo) {
        return false;
    }
    requestingTileInfo = UNASSIGNED_TILE_INDEX;
    return true;
}

void KingdomInputEvents::OnTileInfo(int tileIndex, const std::vector<RawTile>& tiles) {
    // EndRequest runs first, so the wait is cleared even when the map has gone in the meantime.
    if (!EndRequest(tileIndex) || !mapController) {
        return;
    }
    if (tiles.empty()) {
        MapPopups::ShowEmptyTile(mapController->GetTileType(tileIndex), tileIndex);
        return;
    }
    const MapElementType type = KingdomManager::GetMapElementType(tiles.front());
    // The local data must hold an element of the answer's type at this tile; otherwise no popup
    // opens.
    if (mapController->GetTileData(tileIndex, type)) {
        mapController->SendMapClickEvent(type, tileIndex, tiles.front());
        MapPopups::ShowElement(type, tiles.front(), tileIndex);
    }
}

}  // namespace tidecrown
