/*
 * Holds a weak reference to a camera controller without keeping it alive; updating is not built
 * yet.
 */
#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class CameraController;

class CameraManager final : public BaseManager {
public:
    void Update(float /*deltaTime*/) { NotBuiltYet("CameraManager::Update"); }

    base::Weak<CameraController> CurrentCamera;
};

}  // namespace tidecrown
