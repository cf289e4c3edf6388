#pragma once

#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
}

namespace tidecrown {

/// Moves and zooms the camera of a scene.
class CameraController : public engine::Behaviour {
public:
    base::Weak<engine::Camera> mainCamera;
};

}  // namespace tidecrown
