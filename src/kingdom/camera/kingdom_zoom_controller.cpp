/*
 * Passes the camera's zoom on to the shaders and to two layer controllers, one for visibility and
 * one for detail. Init sets up the layers and listeners, after which OnCameraZoom handles each
 * change.
 */
#include "kingdom/camera/kingdom_zoom_controller.h"

#include "city/camera/camera_controller.h"
#include "engine/render/material.h"

namespace tidecrown {

void KingdomZoomController::Init(CameraController& camera, const std::vector<ZoomLayerObject>& layerZoom,
                                 const std::vector<LODLayerObject>& layersLOD) {
    std::vector<float> limits;
    for (const ZoomLayerObject& layer : layerZoom) {
        // One limit per layer, in the order of layerZoom.
        limits.push_back(static_cast<float>(layer.MAX_ZOOM));
    }
    engine::ShaderValues::Global().SetFloats("ZoomLevelMask", limits);

    zoomController.SetLayers(layerZoom);
    lodController.SetLayers(layersLOD);
    // Registering also calls the handler at once, so it runs during Init with the mask as it
    // stands.
    zoomController.RegisterToLayerChange(this, &KingdomZoomController::OnZoomChanged);
    lodController.RegisterToLayerChange(this, &KingdomZoomController::OnLODChanged);
    // Comes last, so that a zoom finds the layers and both handlers in place.
    camera.RegisterForZoomEvent(this, &KingdomZoomController::OnCameraZoom);
}

void KingdomZoomController::OnCameraZoom(float zoom) {
    // Set before the controllers run, so their listeners already see the new zoom in the shaders.
    engine::ShaderValues::Global().SetFloat("_MapZoom", zoom);
    zoomController.OnCameraZoom(zoom);
    lodController.OnCameraZoom(zoom);
}

}  // namespace tidecrown
