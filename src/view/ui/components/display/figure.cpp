/*
 * Clones a figure beneath a holder, scales it and centres it, by anchors or by a local position.
 */
#include "view/ui/components/display/figure.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"

namespace tidecrown {

base::Ref<engine::Node> PlaceFigure(const base::Ref<engine::Node>& figure, engine::Node& holder, engine::Vec3 scale) {
    const base::Ref<engine::Node> copy = figure->Clone(&holder);
    copy->SetLocalScale(scale);
    if (engine::RectTransform* own = engine::RectTransform::Find(*copy)) {
        // A figure drawn as a picture.
        own->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
        own->SetAnchoredPosition({0, 0});
    } else if (const engine::RectTransform* rect = engine::RectTransform::Find(holder)) {
        // Without anchors of its own the copy is placed just once, so it does not follow a holder
        // that is resized later.
        copy->SetLocalPosition(engine::Vec3(rect->LocalRect().Center(), 0));
    }
    return copy;
}

}  // namespace tidecrown
