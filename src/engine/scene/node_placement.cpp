/*
 * Keeps a node's position, rotation and scale relative to its parent, and derives its world matrix
 * from them on demand. The setters compare first and, on a real change, mark the node and its
 * descendants stale; RefreshWorld later rebuilds one matrix from the parent's. A placer may own
 * the position: it writes through Place, and a due placement is settled before the position is
 * compared or inverted.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"
#include "engine/scene/scene_changes.h"

namespace engine {

void Placer::Place(Vec3 localPosition) {
    Node& node = GetNode();
    if (node._position != localPosition) {
        node._position = localPosition;
        node.InvalidateWorld();
    }
}

void Placer::PlaceLater(bool later) {
    GetNode()._placementDue = later;
}

void Node::SettleNow() const {
    auto& self = const_cast<Node&>(*this);
    // Cleared before the placer runs, so that a PlaceLater(true) made during Settle is kept.
    self._placementDue = false;
    if (_placer) {
        _placer->Settle();
    }
}

void Node::SetLocalPosition(Vec3 position) {
    // Settled first, so that the comparison below sees the placer's latest position and not an
    // outdated one.
    SettlePlacement();
    if (position == _position) {
        return;
    }
    _position = position;
    InvalidateWorld();
    if (_placer) {
        _placer->WhenPositionSet();
    }
}

void Node::SetLocalRotation(Quat rotation) {
    // Compared as it is kept, at unit length: a turn that a clip sets again in every frame, from the same angles,
    // changes nothing.
    rotation = glm::normalize(rotation);
    if (rotation != _rotation) {
        _rotation = rotation;
        InvalidateWorld();
    }
}

void Node::SetLocalScale(Vec3 scale) {
    if (scale != _scale) {
        _scale = scale;
        InvalidateWorld();
    }
}

Quat Node::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

void Node::SetRotation(Quat rotation) {
    // The conjugate undoes the parent's rotation because rotations are kept at unit length.
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

Mat4 Node::WorldToLocal() const {
    SettlePlacement();
    Mat4 shrink(1);
    for (int axis = 0; axis < 3; ++axis) {
        // An axis scaled to 0 has no inverse; 0 keeps infinities out of the matrix.
        shrink[axis][axis] = _scale[axis] == 0 ? 0 : 1 / _scale[axis];
    }
    Mat4 fromParent = shrink * glm::mat4_cast(glm::conjugate(_rotation));
    // With position x = 3, scale 2 and no turn, the offset is -1.5, so x = 5 in the parent becomes
    // 2.5 - 1.5 = 1.
    fromParent[3] = Vec4(-TransformPoint(fromParent, _position), 1);
    return _parent ? fromParent * _parent->WorldToLocal() : fromParent;
}

void Node::InvalidateWorld() {
    SceneChanges::Mark();
    // Below a stale node everything is stale already.
    if (!std::exchange(_worldStale, true)) {
        ++_placementVersion;
        for (const base::Ref<Node>& child : _children) {
            child->InvalidateWorld();
        }
    }
}

void Node::RefreshWorld() const {
    Mat4 local = _rotation == NO_ROTATION ? Mat4(1) : glm::mat4_cast(_rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // Scaling the columns applies the scale before the rotation, along the node's own axes.
        local[axis] *= _scale[axis];
    }
    local[3] = Vec4(_position, 1);
    _world = _parent ? _parent->LocalToWorld() * local : local;
    _worldStale = false;
}

}  // namespace engine
