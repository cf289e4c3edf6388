/*
 * Plays the teleport light from a pool: Teleport takes an effect and subscribes to its end, and
 * the end of the clip hands it back. The pool is keyed by the prefab, so both calls must name the
 * same one.
 */
#include "view/kingdom/kingdom_fx_manager.h"

#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "model/kingdom/map/map_info.h"
#include "view/kingdom/kingdom_visual_info.h"

namespace tidecrown {

void TeleportFX::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    // The clip finds the method by this string, so it must match the name used in the animation
    // data.
    fields.Operation("OnTeleportAnimationFinished", this, &TeleportFX::OnTeleportAnimationFinished);
}

KingdomFXManager::KingdomFXManager(const base::Ref<engine::Node>& poolParent, const base::Ref<engine::Camera>& camera)
    : teleportFXPrefab(engine::Resources::Load<TeleportFX>("Map/teleportFX")), kingdomCamera(camera) {
    if (teleportFXPrefab) {
        const base::Ref<engine::Node> kept = poolParent->Find("FXContainer");  // from before a restart
        PoolManager::Instance().AddPool(teleportFXPrefab,
                                        kept ? kept : engine::Node::Create("FXContainer", poolParent));
    }
}

void KingdomFXManager::Teleport(int tileIndex) {
    const engine::Vec3 position = KingdomVisualInfo::Grid().GetWorldPosition(tileIndex);
    const engine::Vec3 seen = kingdomCamera->WorldToViewport(position);
    // Viewport coordinates run from 0 to 1 across the screen, and a negative z lies behind the
    // camera. A tile at x = 1.2 plays nothing.
    const bool onScreen = seen.z >= 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
    if (const auto effect = onScreen ? PoolManager::Instance().GetFromPool(teleportFXPrefab) : nullptr) {
        effect->GetNode().SetPosition(position);
        effect->animationFinishedEvent.Add(this, &KingdomFXManager::OnTeleportFinished);
    }
}

void KingdomFXManager::OnTeleportFinished(const base::Ref<TeleportFX>& effect) {
    // The effect is reused, and Teleport subscribes again each time, so a handler left on would
    // pile up.
    effect->animationFinishedEvent.Remove(this, &KingdomFXManager::OnTeleportFinished);
    PoolManager::Instance().AddToPool(effect, teleportFXPrefab);
}

}  // namespace tidecrown
