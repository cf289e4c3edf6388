#include "engine/scene/behaviour_table.h"

#include "base/globals.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world/box_collider.h"

namespace engine {
namespace {

struct EngineBehaviours : BehaviourTable {
    EngineBehaviours() {
        Add<Animator>("Animator");
        Add<AudioSource>("AudioSource");
        Add<BoxCollider>("BoxCollider");
        Add<Camera>("Camera");
        Add<MeshRenderer>("MeshRenderer");
        Add<SpriteRenderer>("SpriteRenderer");
    }
};

}  // namespace

BehaviourTable& BehaviourTable::Current() {
    return base::Global<EngineBehaviours>();
}

void BehaviourTable::Reset() {
    Current() = EngineBehaviours();
}

}  // namespace engine
