/*
 * Hangs a figure on its anchor node with a neutral local transform.
 */
#include "view/kingdom/npc/npc_base_object.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void NPCBaseObject::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    fields.Add("objectDummy", objectDummy);
}

// Both nodes must be set. The parent changes first, so that the values after it are relative to
// the anchor.
void NPCBaseObject::AdjustTransform() const {
    visualObject->SetParent(objectDummy, engine::Keep::Local);
    visualObject->SetLocalPosition(engine::Vec3(0));
    visualObject->SetLocalScale(engine::Vec3(1));
    visualObject->SetLocalRotation(engine::NO_ROTATION);
}

}  // namespace tidecrown
