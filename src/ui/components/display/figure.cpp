/*
 * Puts a scaled copy of a figure under a holder, centred on the holder's rectangle when it has
 * one.
 */
#include "ui/components/display/figure.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"

namespace tidecrown {

base::Ref<engine::Node> PlaceFigure(const base::Ref<engine::Node>& figure, engine::Node& holder, engine::Vec3 scale) {
    const base::Ref<engine::Node> copy = figure->Clone(&holder);
    // A holder without a rectangle leaves the copy where cloning put it.
    if (const engine::RectTransform* rect = engine::RectTransform::Find(holder)) {
        copy->SetLocalPosition(engine::Vec3(rect->LocalRect().Center(), 0));
    }
    copy->SetLocalScale(scale);
    return copy;
}

}  // namespace tidecrown
