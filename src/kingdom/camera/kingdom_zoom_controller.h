#pragma once

#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "kingdom/camera/zoom_masks.h"

namespace tidecrown {

class CameraController;

/// Flags that are on within a range of the zoom, both ends included.
template <LayerMask Mask>
struct LayerObject {
    Mask zoomType{};
    int MIN_ZOOM = 0;
    int MAX_ZOOM = 8000;
};
using ZoomLayerObject = LayerObject<ZoomLevelMask>;
using LODLayerObject = LayerObject<LODLevelMask>;
JSON_FIELDS(ZoomLayerObject, zoomType, MIN_ZOOM, MAX_ZOOM);
JSON_FIELDS(LODLayerObject, zoomType, MIN_ZOOM, MAX_ZOOM);

struct ZoomVisualData {
    std::vector<LODLayerObject> layersLOD;
    std::vector<ZoomLayerObject> layerZoom;
};
JSON_FIELDS(ZoomVisualData, layersLOD, layerZoom);

/// Turns a zoom into the mask of the layers that cover it.
template <LayerMask Mask>
class KingdomLayerController {
public:
    void OnCameraZoom(float zoom) {
        Mask mask{};
        for (const LayerObject<Mask>& layer : zoomLayers) {
            if (static_cast<float>(layer.MIN_ZOOM) <= zoom && zoom <= static_cast<float>(layer.MAX_ZOOM)) {
                mask = mask | layer.zoomType;
            }
        }
        if (mask != layerMask) {
            onStateChange.Raise(mask, layerMask);
            layerMask = mask;
        }
    }

    [[nodiscard]] Mask GetCurrentLayerMask() const { return layerMask; }

    /// The method takes the new mask and the old one, and is called at once as well.
    template <class Owner, class Method>
    void RegisterToLayerChange(Owner* owner, Method method) {
        onStateChange.Add(owner, method);
        (owner->*method)(layerMask, layerMask);
    }
    void UnregisterFromZoomLevel(auto* owner, auto method) { onStateChange.Remove(owner, method); }

    std::vector<LayerObject<Mask>> zoomLayers;

private:
    base::Event<Mask, Mask> onStateChange;
    Mask layerMask{};
};

/// Tells the map when the camera's zoom changes what is shown, or in how much detail.
class KingdomZoomController final : public base::Object {
public:
    void Init(CameraController& camera, std::vector<ZoomLayerObject> layerZoom, std::vector<LODLayerObject> layersLOD);

    /// A method takes the new mask and the old one, and is called at once as well.
    void RegisterForZoomChange(auto* owner, auto method) { zoomController.RegisterToLayerChange(owner, method); }
    void UnregisterFromZoomChange(auto* owner, auto method) { zoomController.UnregisterFromZoomLevel(owner, method); }
    void RegisterForLODChange(auto* owner, auto method) { lodController.RegisterToLayerChange(owner, method); }
    void UnregisterFromLODChange(auto* owner, auto method) { lodController.UnregisterFromZoomLevel(owner, method); }

private:
    void OnCameraZoom(float zoom);

    KingdomLayerController<ZoomLevelMask> zoomController;
    KingdomLayerController<LODLevelMask> lodController;
};

}  // namespace tidecrown
