#pragma once

#include "base/event.h"
#include "view/scene/pool_manager.h"

namespace engine {
class Camera;
}

namespace tidecrown {

/// The light in which a port lands. Its clip ends by calling `OnTeleportAnimationFinished`.
class TeleportFX final : public engine::Behaviour, public IPoolMonoObject {
public:
    void SetActive(bool active) override { GetNode().SetActive(active); }
    void OnTeleportAnimationFinished() { animationFinishedEvent.Raise(this); }

    void DescribeFields(engine::Fields& fields) override;

    base::Event<base::Ref<TeleportFX>> animationFinishedEvent;
};

/// The effects that play on the sea map.
class KingdomFXManager final : public base::Object {
public:
    KingdomFXManager(const base::Ref<engine::Node>& poolParent, const base::Ref<engine::Camera>& camera);

    /// Nothing plays for a tile that is not on the screen.
    void Teleport(int tileIndex);

private:
    void OnTeleportFinished(const base::Ref<TeleportFX>& effect);

    base::Ref<TeleportFX> teleportFXPrefab;
    base::Weak<engine::Camera> kingdomCamera;
};

}  // namespace tidecrown
