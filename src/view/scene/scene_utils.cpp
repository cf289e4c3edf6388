/*
 * Helpers for scene nodes, for stretching rectangles and for converting positions between world
 * and canvas. The overloads of Stretch funnel into the last one, and the two position conversions
 * each build on a simpler offset or viewport calculation.
 */
#include "view/scene/scene_utils.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/control.h"
#include "engine/render/camera.h"
#include "engine/text/world_text.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

base::Ref<Node> Utils::GetOrCreateSceneObject(const base::Ref<Node>& parent, const std::string& name) {
    base::Ref<Node> child = parent->Find(name);
    if (!child) {
        child = Node::Create(name);
        // Keeping the world pose means that a moved or scaled parent does not carry the new child
        // along at this point.
        child->SetParent(parent, engine::Keep::World);
    }
    return child;
}

void Utils::DestroyCustom(Node& node) {
    node.SetActive(false);
    node.Destroy();
}

void Utils::DestroyCustom(engine::Behaviour& behaviour) {
    behaviour.Destroy();
}

Vec3 Utils::TextMeshArea(const engine::WorldText& textmesh) {
    return textmesh.MeasuredSize();
}

void Extensions::Stretch(Node& node, int stretch, const base::Ref<Node>& parent) {
    if (parent) {
        node.SetParent(parent, engine::Keep::Local);
    }
    // The signs turn one margin into an inset: with 10, a parent of 200 by 100 leaves 180 by 80. A
    // negative value reaches beyond the parent.
    Stretch(node, RectOffset{stretch, -stretch, -stretch, stretch});
}

void Extensions::Stretch(Node& node, const RectOffset& rectOffset) {
    Stretch(engine::RectTransform::Of(node), rectOffset);
}

void Extensions::Stretch(engine::RectTransform& rectTransform, const RectOffset& rectOffset) {
    // The anchors sit on the parent's opposite corners, so the rectangle keeps its margins when
    // the parent changes size.
    rectTransform.SetAnchors(Vec2(0), Vec2(1));
    rectTransform.SetOffsets(Vec2(rectOffset.left, rectOffset.bottom), Vec2(rectOffset.right, rectOffset.top));
}

void Extensions::ResetTransformation(Node& node) {
    node.SetPosition(Vec3(0));
    node.SetLocalRotation(engine::NO_ROTATION);
    node.SetLocalScale(Vec3(1));
}

void Extensions::SetColor(engine::Control& button, engine::Color color) {
    button.SetColors({.normal = color, .pressed = color, .disabled = color});
}

Vec2 UIUtils::GetCenterPositionOffset(const engine::RectTransform& rectTrans) {
    const Vec2 scale(UI().Canvas()->GetNode().Parent()->WorldScale());
    // A pivot of (0, 0), a size of 200 by 100 and a scale of 0.5 give (50, 25); a centred pivot
    // gives zero.
    return (Vec2(0.5F) - rectTrans.Pivot()) * rectTrans.Size() * scale;
}

Vec3 UIUtils::CenterPositionToWorldPosition(const engine::RectTransform& rectTrans) {
    return rectTrans.GetNode().Position() + Vec3(GetCenterPositionOffset(rectTrans), 0);
}

Vec2 UIUtils::GetCanvasPositionFromWorldPosition(const engine::Camera& camera, Vec3 worldPosition) {
    return GetViewportToCanvasPosition(camera.WorldToViewport(worldPosition));
}

Vec2 UIUtils::GetViewportToCanvasPosition(Vec3 viewportPoint) {
    const engine::RectTransform& canvas = UI().Canvas()->GetRect();
    // On a canvas of 1000 by 600 with a centred pivot, the viewport point (0.75, 0.5) becomes
    // (250, 0). The depth is dropped.
    return canvas.Size() * (Vec2(viewportPoint) - canvas.Pivot());
}

}  // namespace tidecrown
