#include "engine/scene/internals.h"

#include <algorithm>

#include "base/globals.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"

namespace engine {

SceneTree& SceneTree::Current() {
    static auto* tree = new SceneTree;  // emptied, not dropped: nodes use it while they are destroyed
    static bool endsWithTheRun = false;
    if (!std::exchange(endsWithTheRun, true)) {
        base::AtReset([] {
            Scenes::Clear();
            endsWithTheRun = false;
        });
    }
    return *tree;
}

struct NodeAccess::Cloning {
    CloneMap clones;
    std::vector<std::pair<Behaviour*, Behaviour*>> behaviours;  // original and copy
};

namespace {

/// The same field of another behaviour of the same class, which lies as far into it.
void* SameFieldOf(const Behaviour& original, const Fields::Field& field, Behaviour& copy) {
    const std::ptrdiff_t offset = static_cast<const char*>(field.address) - reinterpret_cast<const char*>(&original);
    return reinterpret_cast<char*>(&copy) + offset;
}

}  // namespace

base::Ref<Node> NodeAccess::CloneOutside(const Node& original, const ClonePlan* plan) {
    Cloning cloning;
    if (plan) {
        cloning.clones.Reserve(plan->objects);
        cloning.behaviours.reserve(plan->fields.size());
    }
    base::Ref<Node> copy = CloneShape(original, nullptr, cloning);
    if (plan) {
        cloning.clones.Arrange(plan->order);
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenAttached();
    }
    if (plan) {
        for (size_t index = 0; index < cloning.behaviours.size(); ++index) {
            const auto& [from, to] = cloning.behaviours[index];
            for (const Fields::Field& field : plan->fields.at(index).All()) {
                field.type->copy(field.address, SameFieldOf(*from, field, *to), cloning.clones);
            }
        }
    } else {
        for (const auto& [from, to] : cloning.behaviours) {
            Fields::Of(*to).CopyFrom(Fields::Of(*from), cloning.clones);
        }
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenFieldsChanged();
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenCopied(*from, cloning.clones);
    }
    return copy;
}

ClonePlan NodeAccess::PlanClone(const Node& original) {
    ClonePlan plan;
    CloneMap walk;  // the originals in the order in which a copy pairs them
    const auto visit = [&](const auto& self, const Node& node) -> void {
        walk.Add(&node, nullptr);
        for (const base::Ref<Behaviour>& behaviour : node._behaviours) {
            if (behaviour->_factory) {
                plan.fields.push_back(Fields::Of(*behaviour));
                walk.Add(behaviour.Get(), nullptr);
            }
        }
        for (const base::Ref<Node>& child : node._children) {
            self(self, *child);
        }
    };
    visit(visit, original);
    plan.order = walk.Order();
    plan.objects = plan.order.size();
    return plan;
}

bool NodeAccess::IsCloneable(const Node& original) {
    return std::ranges::all_of(original._behaviours, [](const auto& behaviour) { return behaviour->_factory; }) &&
           std::ranges::all_of(original._children, [](const auto& child) { return IsCloneable(*child); });
}

base::Ref<Node> NodeAccess::CloneShape(const Node& original, Node* parent, Cloning& cloning) {
    original.SettlePlacement();
    base::Ref<Node> copy = base::Make<Node>(original._name);
    copy->_active = original._active;
    copy->_layer = original._layer;
    copy->_position = original._position;
    copy->_rotation = original._rotation;
    copy->_scale = original._scale;
    cloning.clones.Add(&original, copy.Get());
    if (parent) {
        copy->Link(parent);
    }
    // Each list at once the size that it will have.
    copy->_behaviours.reserve(original._behaviours.size());
    copy->_children.reserve(original._children.size());
    for (const base::Ref<Behaviour>& behaviour : original._behaviours) {
        if (behaviour->_factory) {
            const base::Ref<Behaviour> twin = behaviour->_factory();
            twin->_enabled = behaviour->_enabled;
            copy->Hold(twin, behaviour->_factory);
            cloning.clones.Add(behaviour.Get(), twin.Get());
            cloning.behaviours.emplace_back(behaviour.Get(), twin.Get());
        }
    }
    for (const base::Ref<Node>& child : original._children) {
        CloneShape(*child, copy.Get(), cloning);
    }
    return copy;
}

void NodeAccess::AttachTogether(Node& node, const std::vector<Behaviour::Factory>& factories) {
    std::vector<base::Ref<Behaviour>> added;
    for (const Behaviour::Factory factory : factories) {
        node.Hold(added.emplace_back(factory()), factory);
    }
    for (const base::Ref<Behaviour>& behaviour : added) {
        behaviour->WhenAttached();
    }
}

void NodeAccess::Plant(Node& container, int scene) {
    std::vector<base::Ref<Behaviour>> affected;
    for (const base::Ref<Node>& root : std::exchange(container._children, {})) {
        root->Link(nullptr);
        root->_scene = scene;
        root->NotifyParentChanged();
        root->SpreadActivity(true, affected);
    }
    for (const base::Ref<Behaviour>& behaviour : affected) {
        behaviour->Refresh();
    }
}

}  // namespace engine
