/*
 * Keeps one scene camera current, runs it each frame and switches it off or holds it as panels
 * ask. SetCamera hands over from the previous camera, Update forwards the frame, and the two panel
 * handlers turn flags in a panel's parameters into calls on the current camera. Panels without
 * parameters, or with no camera set, change nothing.
 */
#include "view/scene/camera_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "view/scene/camera_controller.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

CameraManager::CameraManager() {
    UI().OnPanelOpened.Add(this, &CameraManager::OnPanelOpened);
    UI().OnPanelClosed.Add(this, &CameraManager::OnPanelClosed);
}

// The subscriptions are made in the constructor alone, so after this the instance no longer hears
// of panels.
void CameraManager::Reset() {
    if (CurrentCamera) {
        CurrentCamera->Deactivate();
    }
    UI().OnPanelOpened.RemoveAll(this);
    UI().OnPanelClosed.RemoveAll(this);
}

void CameraManager::Update(float /*deltaTime*/) {
    if (CurrentCamera) {
        CurrentCamera->OnUpdate();
    }
}

void CameraManager::SetCamera(const base::Ref<CameraController>& camera) {
    if (CurrentCamera) {
        CurrentCamera->Deactivate();
    }
    // The node is on and `CurrentCamera` is set before Activate runs, so that the camera wakes as
    // the current one.
    EnableSceneCamera(camera, true);
    CurrentCamera = camera;
    camera->Activate();
}

void CameraManager::EnableSceneCamera(const base::Ref<CameraController>& camera, bool enable) {
    camera->GetNode().SetActive(enable);
    if (const auto uiCamera = UI().GetUICamera()) {
        // The screens are drawn over the scene, so clearing here would wipe it; with the scene
        // off, nothing else would paint over the last frame.
        uiCamera->clear = enable ? engine::ClearMode::Nothing : engine::ClearMode::Color;
    }
}

std::vector<base::Ref<engine::Camera>> CameraManager::GetActiveCameras() const {
    if (!CurrentCamera) {
        return {UI().GetUICamera()};
    }
    // The list is the same while a fullscreen panel has the scene's node switched off.
    return {CurrentCamera->mainCamera.Lock(), CurrentCamera->textCamera.Lock(), UI().GetUICamera()};
}

void CameraManager::OnPanelOpened(const ControllerType&, const std::string&, const ParametersRef& parameters) {
    if (!CurrentCamera || !parameters) {
        return;
    }
    if (parameters->IsTrue(BaseController::PARAMETER_FULLSCREEN)) {
        EnableSceneCamera(CurrentCamera, false);
    }
    if (parameters->IsTrue(BaseController::PARAMETER_LOCK)) {
        CurrentCamera->Lock();
    }
}

void CameraManager::OnPanelClosed(const ControllerType&, const std::string&, const ParametersRef& parameters) {
    if (!CurrentCamera || !parameters) {
        return;
    }
    if (parameters->IsTrue(BaseController::PARAMETER_FULLSCREEN)) {
        EnableSceneCamera(CurrentCamera, true);
    }
    if (parameters->IsTrue(BaseController::PARAMETER_LOCK)) {
        CurrentCamera->Unlock();
    }
    if (parameters->IsTrue(BaseController::PARAMETER_ZOOM)) {
        CurrentCamera->ZoomToDefaultZoom();
    }
}

}  // namespace tidecrown
