/*
 * Copies the first child of a holder node as often as asked. The first copy works out a clone
 * plan, later ones reuse it, and each is cloned outside the scene before it is planted under its
 * parent.
 */
#include "engine/scene/node_pattern.h"

#include "base/object_blocks.h"
#include "engine/scene/internals.h"

namespace engine {

struct NodePattern::Plan {
    ClonePlan clone;
};

NodePattern::NodePattern() : _holder(base::Make<Node>("Pattern")) {}

NodePattern::~NodePattern() {
    _holder->Destroy();
}

bool NodePattern::IsCopyable() const {
    return _holder->ChildCount() > 0 && NodeAccess::IsCloneable(*_holder->Child(0));
}

base::Ref<Node> NodePattern::CopyInto(const base::Ref<Node>& parent) {
    // A copy's nodes, parts and their lifetimes side by side, as they are walked.
    const base::ObjectBlockScope blocks;
    // Child 0 must exist by now, which IsCopyable checks.
    const Node& original = *_holder->Child(0);
    if (!_plan) {
        _plan = std::make_unique<Plan>(Plan{NodeAccess::PlanClone(original)});
    }
    base::Ref<Node> copy = NodeAccess::CloneOutside(original, &_plan->clone);
    NodeAccess::PlantNew(*copy, parent, _plan->clone.parts.size());
    return copy;
}

}  // namespace engine
