#include "engine/scene/internals.h"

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

base::Ref<Node> NodeAccess::CloneOutside(const Node& original) {
    Cloning cloning;
    base::Ref<Node> copy = CloneShape(original, nullptr, cloning);
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenAttached();
    }
    for (const auto& [from, to] : cloning.behaviours) {
        Fields::Of(*to).CopyFrom(Fields::Of(*from), cloning.clones);
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenFieldsChanged();
    }
    return copy;
}

base::Ref<Node> NodeAccess::CloneShape(const Node& original, Node* parent, Cloning& cloning) {
    original.SettlePlacement();
    base::Ref<Node> copy = base::Make<Node>(original._name);
    copy->_active = original._active;
    copy->_layer = original._layer;
    copy->_position = original._position;
    copy->_rotation = original._rotation;
    copy->_scale = original._scale;
    cloning.clones[&original] = copy.Get();
    if (parent) {
        copy->Link(parent);
    }
    for (const base::Ref<Behaviour>& behaviour : original._behaviours) {
        if (behaviour->_factory) {
            const base::Ref<Behaviour> twin = behaviour->_factory();
            twin->_enabled = behaviour->_enabled;
            copy->Hold(twin, behaviour->_factory);
            cloning.clones[behaviour.Get()] = twin.Get();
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
