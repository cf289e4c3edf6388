/*
 * Passes each camera zoom to the shaders first and then to the two layer controllers, so listeners
 * to a mask change run with the shader values already up to date. The controllers raise an event
 * only when their mask changes, and this class passes it on to its own subscribers.
 */
#include "view/kingdom/camera/kingdom_zoom_controller.h"

#include <cmath>

#include "engine/render/material.h"
#include "view/scene/camera_controller.h"

namespace tidecrown {

// Zooms of 600 and 1000 both round down to 512 and give 23.04, while 1024 would give 46.08 and is
// capped at 30. Zero and below have no usable logarithm and take the cap.
float RouteArrowsWidth(float zoom) {
    constexpr float SHARE = 0.045F;  // of the zoom
    constexpr float MOST = 30;
    return zoom > 0 ? std::min(std::exp2(std::floor(std::log2(zoom))) * SHARE, MOST) : MOST;
}

void KingdomZoomController::Init(CameraController& camera, const std::vector<ZoomLayerObject>& layerZoom,
                                 const std::vector<LODLayerObject>& layersLOD) {
    std::vector<float> limits;
    for (const ZoomLayerObject& layer : layerZoom) {
        limits.push_back(static_cast<float>(layer.MAX_ZOOM));
    }
    engine::ShaderValues::Global().SetFloats("ZoomLevelMask", limits);

    zoomController.SetLayers(layerZoom);
    lodController.SetLayers(layersLOD);
    zoomController.RegisterToLayerChange(this, &KingdomZoomController::OnZoomChanged);
    lodController.RegisterToLayerChange(this, &KingdomZoomController::OnLODChanged);
    camera.RegisterForZoomEvent(this, &KingdomZoomController::OnCameraZoom);
}

void KingdomZoomController::OnCameraZoom(float zoom) {
    engine::ShaderValues::Global().SetFloat("_MapZoom", zoom);
    engine::ShaderValues::Global().SetFloat("_RouteArrows", RouteArrowsWidth(zoom));
    zoomController.OnCameraZoom(zoom);
    lodController.OnCameraZoom(zoom);
}

}  // namespace tidecrown
