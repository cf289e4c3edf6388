#pragma once

#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "view/kingdom/camera/zoom_masks.h"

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

/// One layer of a mask, as the layer controller keeps it.
struct HudLayer {
    [[nodiscard]] bool IsInBounds(float zoom) const {
        return static_cast<float>(minValue) <= zoom && zoom <= static_cast<float>(maxValue);
    }

    int enumValue = 0;  // the flags that the layer adds
    int minValue = 0;
    int maxValue = 0;
};

/// Turns a zoom into the mask of the layers that cover it.
template <LayerMask Mask>
class KingdomLayerController {
public:
    KingdomLayerController() = default;
    explicit KingdomLayerController(const std::vector<LayerObject<Mask>>& layers) { SetLayers(layers); }

    void SetLayers(const std::vector<LayerObject<Mask>>& layers) {
        zoomLayers.clear();
        for (const LayerObject<Mask>& layer : layers) {
            zoomLayers.push_back({static_cast<int>(layer.zoomType), layer.MIN_ZOOM, layer.MAX_ZOOM});
        }
    }

    void OnCameraZoom(float zoom) {
        int mask = 0;
        for (const HudLayer& layer : zoomLayers) {
            if (layer.IsInBounds(zoom)) {
                mask |= layer.enumValue;
            }
        }
        if (static_cast<Mask>(mask) != layerMask) {
            onStateChange.Raise(static_cast<Mask>(mask), layerMask);
            layerMask = static_cast<Mask>(mask);
        }
    }

    [[nodiscard]] Mask GetCurrentLayerMask() const { return layerMask; }

    /// The method takes the new mask and the old one.
    void RegisterToLayerChange(auto* owner, auto method) { onStateChange.Add(owner, method); }
    void UnregisterFromZoomLevel(auto* owner, auto method) { onStateChange.Remove(owner, method); }

    std::vector<HudLayer> zoomLayers;

private:
    base::Event<Mask, Mask> onStateChange;
    Mask layerMask{};
};

/// The width of the row of arrows that a route shows at a zoom, in world units: about as large on the screen at
/// every zoom, in steps of a doubling. Route shaders read it as `_RouteArrows`.
[[nodiscard]] float RouteArrowsWidth(float zoom);

/// Tells the map when the camera's zoom changes what is shown, or in how much detail.
class KingdomZoomController final : public base::Object {
public:
    void Init(CameraController& camera, const std::vector<ZoomLayerObject>& layerZoom,
              const std::vector<LODLayerObject>& layersLOD);

    /// A method takes the new mask and the old one, and is called at once with the current mask as both.
    template <class Owner, class Method>
    void RegisterForZoomChange(Owner* owner, Method method) {
        zoomChangedEvent.Add(owner, method);
        (owner->*method)(zoomController.GetCurrentLayerMask(), zoomController.GetCurrentLayerMask());
    }
    void UnregisterFromZoomChange(auto* owner, auto method) { zoomChangedEvent.Remove(owner, method); }
    template <class Owner, class Method>
    void RegisterForLODChange(Owner* owner, Method method) {
        LODChangedEvent.Add(owner, method);
        (owner->*method)(lodController.GetCurrentLayerMask(), lodController.GetCurrentLayerMask());
    }
    void UnregisterFromLODChange(auto* owner, auto method) { LODChangedEvent.Remove(owner, method); }

    base::Event<ZoomLevelMask, ZoomLevelMask> zoomChangedEvent;
    base::Event<LODLevelMask, LODLevelMask> LODChangedEvent;

private:
    void OnCameraZoom(float zoom);
    void OnZoomChanged(ZoomLevelMask mask, ZoomLevelMask old) { zoomChangedEvent.Raise(mask, old); }
    void OnLODChanged(LODLevelMask mask, LODLevelMask old) { LODChangedEvent.Raise(mask, old); }

    KingdomLayerController<ZoomLevelMask> zoomController;
    KingdomLayerController<LODLevelMask> lodController;
};

}  // namespace tidecrown
