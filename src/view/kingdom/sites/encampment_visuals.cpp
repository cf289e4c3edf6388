/*
 * Shows an encampment on the map as a neutral anchored ship and, if a flag prefab is set, a flag
 * in the colour of the owner's status. Init stores the tile's position and data, then every zoom
 * change runs through UpdateObjectsZoom, which asks for ship and flag separately by their own zoom
 * masks. Status changes recolour a flag already up; a new one reads its status from the encampment
 * data.
 */
#include "view/kingdom/sites/encampment_visuals.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "model/kingdom/map/map_info.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "view/kingdom/camera/kingdom_design.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/march/ship_visual_data.h"

namespace tidecrown {

void KingdomEncampHUD::Init(const EncampData& encampment) {
    SetColor(StatusOf(encampment));
    SetPositionRef(KingdomVisualInfo::Grid().GetWorldPosition(encampment.TileIndex()));
}

void KingdomEncampHUD::SetColor(UserStatus status) {
    color = KingdomDesign::Instance()->GetUserColor(status).MainColor;
    uiFlag->SetColor(color);
}

void KingdomEncampHUD::BookMarkState(bool shown) const {
    uiFlag->GetNode().SetActive(shown);
}

void KingdomEncampHUD::DescribeFields(engine::Fields& fields) {
    KingdomHUD::DescribeFields(fields);
    fields.Add("uiFlag", uiFlag);
}

void EncampmentVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer) const {
    hudPrefab.CreatePool(objectContainer);
}

void EncampmentVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("objectZoomMask", objectZoomMask);
    fields.Add("hudZoomMask", hudZoomMask);
    fields.Add("hudPrefab", hudPrefab);
}

// The visual data, position and encampment must be set before OnZoomChanged at the end, since that
// call already reads all three.
void EncampmentVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<KingdomVisualData> visualData,
                                ZoomLevelMask zoom) {
    _visualData = std::move(visualData);
    _position = Grid().GetWorldPosition(tileData->TileIndex());
    encampData = tileData.As<EncampData>();
    if (encampData) {
        encampData->RegisterForDataChange(this);
    }
    OnZoomChanged(zoom);
}

void EncampmentVisualInfo::UnInit() {
    // An empty zoom gives up the ship and the flag first, while the encampment is still held.
    UpdateObjectsZoom({});
    // The exchange empties the member before unregistering, so a second call finds null and does
    // not unregister twice.
    if (const base::Ref<EncampData> encampment = std::exchange(encampData, nullptr)) {
        encampment->UnregisterFroDataChange();
    }
}

void EncampmentVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    UpdateObjectsZoom(zoom);
}

void EncampmentVisualInfo::UpdateObjectsZoom(ZoomLevelMask zoom) {
    const EncampmentVisualData& looks = *_visualData->encampmentVisualData;
    const bool needed = Has(zoom, looks.objectZoomMask);
    if (_visualData->shipVisualData->GetIfNeeded(encampObject, needed, ShipKind::Anchored, BoatColorType::Neutral)) {
        encampObject->GetNode().SetPosition(_position);
        // The trajectory ends one FORWARD from its start rather than on it, which gives the
        // anchored ship a direction to face.
        encampObject->UpdateTrajectory(_position, _position + engine::FORWARD);
    }
    // Testing encampData here is what lets the branch below dereference it; a tile of another kind
    // gets the ship but no flag.
    const bool flagged = encampData && looks.hudPrefab.GetPrefab() && Has(zoom, looks.hudZoomMask);
    if (looks.hudPrefab.GetIfNeeded(encampHUD, flagged)) {
        encampHUD->Init(*encampData);
    }
}

void EncampmentVisualInfo::OnStatusChange(UserStatus status) {
    // Without a flag nothing needs keeping, because Init asks for the status afresh when one
    // appears.
    if (encampHUD) {
        encampHUD->SetColor(status);
    }
}

}  // namespace tidecrown
