/*
 * Shows an anchored ship on an encampment's tile while the zoom level calls for one. Init stores
 * the visual data and position, then runs the same zoom check that later changes use.
 */
#include "kingdom/visuals/sites/encampment_visuals.h"

#include "engine/scene/fields.h"
#include "kingdom/map/map_info.h"
#include "kingdom/visuals/kingdom_visual_data.h"
#include "kingdom/visuals/march/ship_visual_data.h"

namespace tidecrown {

void EncampmentVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("objectZoomMask", objectZoomMask);
}

void EncampmentVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<KingdomVisualData> visualData,
                                ZoomLevelMask zoom) {
    _visualData = std::move(visualData);
    _position = Grid().GetWorldPosition(tileData->TileIndex());
    // Must stay last, as it reads both members set above.
    OnZoomChanged(zoom);
}

void EncampmentVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    const bool needed = Has(zoom, _visualData->encampmentVisualData->objectZoomMask);
    // True only when a ship has just been taken, so one already held is not placed again.
    if (_visualData->shipVisualData->GetIfNeeded(encampObject, needed, ShipKind::Anchored, TINTED.neutral)) {
        encampObject->GetNode().SetPosition(_position);
        // The ship does not travel; the point one step forward only gives it a heading.
        encampObject->UpdateTrajectory(_position, _position + engine::FORWARD);
    }
}

}  // namespace tidecrown
