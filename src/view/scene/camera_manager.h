#pragma once

#include <string>
#include <vector>

#include "model/game/base_manager.h"

namespace engine {
class Camera;
}

namespace tidecrown {

class CameraController;
class ControllerParameters;
class ControllerType;

/// Drives the camera of the scene that is shown, and heeds the panels that cover or hold it.
class CameraManager final : public BaseManager {
public:
    CameraManager();
    void Reset() override;
    void Update(float deltaTime);

    /// The previous camera's node stays as it is.
    void SetCamera(const base::Ref<CameraController>& camera);
    /// While the scene's camera is off, the screens' camera clears the screen.
    static void EnableSceneCamera(const base::Ref<CameraController>& camera, bool enable);
    /// In the order of drawing.
    [[nodiscard]] std::vector<base::Ref<engine::Camera>> GetActiveCameras() const;

    base::Weak<CameraController> CurrentCamera;

private:
    void OnPanelOpened(const ControllerType&, const std::string&, const base::Ref<ControllerParameters>& parameters);
    void OnPanelClosed(const ControllerType&, const std::string&, const base::Ref<ControllerParameters>& parameters);
};

}  // namespace tidecrown
