#include "engine/scene/internals.h"

#include <algorithm>
#include <cstring>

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
    std::vector<std::pair<Behaviour*, Behaviour*>> behaviours;  // original and copy; a planned copy leaves it out
    const ClonePlan* plan = nullptr;
    base::Ref<Node> copy;  // the root, as soon as it is made
};

namespace {

/// What the scheduler has learned of the classes' idle phases since the plan last asked.
void RefreshIdle(ClonePlan& plan) {
    if (plan.idleKnown == Scheduler::IdleLearned()) {
        return;
    }
    plan.idleKnown = Scheduler::IdleLearned();
    for (ClonePlan::Part& part : plan.parts) {
        const base::Object& original = *plan.index.Original(part.place);
        part.idle = Scheduler::IdlePhasesOf(typeid(original));
    }
}

/// A described run of bytes, most of them a few words, copied in place: a call of `memcpy` costs more than such a
/// copy. The two halves may overlap, which reads and writes the bytes between twice.
void CopyRun(char* to, const char* from, std::uint32_t bytes) {
    const auto halves = [&]<std::size_t HALF>() {
        char head[HALF];
        char tail[HALF];
        std::memcpy(head, from, HALF);
        std::memcpy(tail, from + bytes - HALF, HALF);
        std::memcpy(to, head, HALF);
        std::memcpy(to + bytes - HALF, tail, HALF);
    };
    if (bytes < 4) {  // a flag or two, half of the runs of a list's row
        for (std::uint32_t index = 0; index < bytes; ++index) {
            to[index] = from[index];
        }
    } else if (bytes > 32) {
        std::memcpy(to, from, bytes);
    } else if (bytes >= 16) {
        halves.template operator()<16>();
    } else if (bytes >= 8) {
        halves.template operator()<8>();
    } else {
        halves.template operator()<4>();
    }
}

ClonePlan::Part PlanPart(const Behaviour& original, std::uint32_t place) {
    ClonePlan::Part part{.place = place};
    const Fields fields = Fields::Of(const_cast<Behaviour&>(original));
    for (const Fields::Field& field : fields.All()) {
        if (field.type->plainBytes == 0) {
            part.others.push_back(field);
            continue;
        }
        const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(field.address) -
                                                       reinterpret_cast<const char*>(&original));
        const auto bytes = static_cast<std::uint32_t>(field.type->plainBytes);
        if (!part.plain.empty() && part.plain.back().offset + part.plain.back().bytes == offset) {
            part.plain.back().bytes += bytes;
        } else {
            part.plain.push_back({offset, bytes});
        }
    }
    return part;
}

}  // namespace

base::Ref<Node> NodeAccess::CloneOutside(const Node& original, ClonePlan* plan) {
    if (plan) {
        RefreshIdle(*plan);
    }
    Cloning cloning{.clones = plan ? CloneMap(plan->index) : CloneMap(), .plan = plan};
    try {
        CloneShape(original, nullptr, cloning);
        cloning.clones.CheckComplete();
    } catch (...) {
        if (cloning.copy) {
            cloning.copy->Destroy();  // its parts hold it until then
        }
        throw;
    }
    const base::Ref<Node> copy = cloning.copy;
    if (plan) {
        CopyParts(*plan, cloning.clones);
        return copy;
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenAttached();
    }
    for (const auto& [from, to] : cloning.behaviours) {
        Fields::Of(*to).CopyFrom(Fields::Of(*from), cloning.clones);
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenFieldsChanged();
    }
    for (const auto& [from, to] : cloning.behaviours) {
        to->WhenCopied(*from, cloning.clones);
    }
    return copy;
}

/// What `CloneOutside` does for the behaviours of a tree without a plan, in the same steps.
void NodeAccess::CopyParts(const ClonePlan& plan, const CloneMap& clones) {
    const auto originalOf = [&](const ClonePlan::Part& part) {
        return static_cast<const Behaviour*>(plan.index.Original(part.place));
    };
    const std::span<base::Object* const> copies = clones.Copies();
    const auto copyOf = [&](const ClonePlan::Part& part) { return static_cast<Behaviour*>(copies[part.place]); };
    for (const ClonePlan::Part& part : plan.parts) {
        Behaviour& copy = *copyOf(part);
        Scheduler::Preset(copy, part.idle);
        copy.WhenAttached();
    }
    for (const ClonePlan::Part& part : plan.parts) {
        const auto* from = reinterpret_cast<const char*>(originalOf(part));
        auto* to = reinterpret_cast<char*>(copyOf(part));
        for (const ClonePlan::Run& run : part.plain) {
            CopyRun(to + run.offset, from + run.offset, run.bytes);
        }
        for (const Fields::Field& field : part.others) {
            field.type->copy(field.address, to + (static_cast<const char*>(field.address) - from), clones);
        }
    }
    for (const ClonePlan::Part& part : plan.parts) {
        copyOf(part)->WhenFieldsChanged();
    }
    for (const ClonePlan::Part& part : plan.parts) {
        copyOf(part)->WhenCopied(*originalOf(part), clones);
    }
}

ClonePlan NodeAccess::PlanClone(const Node& original) {
    ClonePlan plan;
    std::vector<const base::Object*> walk;  // the originals in the order in which a copy pairs them
    const auto visit = [&](const auto& self, const Node& node) -> void {
        walk.push_back(&node);
        for (const base::Ref<Behaviour>& behaviour : node._behaviours) {
            if (behaviour->_factory) {
                plan.parts.push_back(PlanPart(*behaviour, static_cast<std::uint32_t>(walk.size())));
                walk.push_back(behaviour.Get());
            }
        }
        for (const base::Ref<Node>& child : node._children) {
            self(self, *child);
        }
    };
    visit(visit, original);
    plan.index = CloneMap::Index(std::move(walk));
    plan.idleKnown = Scheduler::IdleLearned() - 1;  // not asked yet
    return plan;
}

bool NodeAccess::IsCloneable(const Node& original) {
    return std::ranges::all_of(original._behaviours, [](const auto& behaviour) { return behaviour->_factory; }) &&
           std::ranges::all_of(original._children, [](const auto& child) { return IsCloneable(*child); });
}

base::Ref<Node> NodeAccess::CloneShape(const Node& original, Node* parent, Cloning& cloning) {
    original.SettlePlacement();
    base::Ref<Node> copy = base::Make<Node>(original._name);
    // The new node and the original's parts are alive throughout, so they are reached without a handle's checks.
    Node& made = *copy;
    made._active = original._active;
    made._layer = original._layer;
    made._position = original._position;
    made._rotation = original._rotation;
    made._scale = original._scale;
    if (parent) {
        made.Link(parent);
    } else {
        cloning.copy = copy;
    }
    cloning.clones.Add(&original, &made);
    // Each list at once the size that it will have.
    made._behaviours.reserve(original._behaviours.size());
    made._children.reserve(original._children.size());
    for (const base::Ref<Behaviour>& behaviour : original._behaviours) {
        const Behaviour& part = *behaviour;
        if (part._factory) {
            Behaviour& twin = *made._behaviours.emplace_back(part._factory());
            twin._node = &made;
            twin._factory = part._factory;
            twin._enabled = part._enabled;
            if (&part == original._placer) {
                made._placer = static_cast<Placer*>(&twin);
            }
            cloning.clones.Add(&part, &twin);
            if (!cloning.plan) {
                cloning.behaviours.emplace_back(behaviour.Get(), &twin);
            }
        }
    }
    for (const base::Ref<Node>& child : original._children) {
        CloneShape(*child, &made, cloning);
    }
    return copy;
}

void NodeAccess::PlantNew(Node& tree, const base::Ref<Node>& parent, size_t behaviours) {
    if (!parent || parent->_ending) {
        tree.SetParent(parent, Keep::Local);
        return;
    }
    tree.Link(parent.Get());
    std::vector<base::Ref<Behaviour>> affected;
    affected.reserve(behaviours);
    Spread(tree, parent->_activeInScene, affected);
    parent->Notify(&Behaviour::WhenChildrenChanged);
    // The whole tree has its new state before any hook sees it.
    for (const base::Ref<Behaviour>& behaviour : affected) {
        behaviour->Refresh();
    }
}

/// `NotifyParentChanged` and `SpreadActivity` in one walk. Nothing below a new tree has woken, so no hook of its own
/// can have seen what either changes.
void NodeAccess::Spread(Node& node, bool aboveIsActive, std::vector<base::Ref<Behaviour>>& affected) {
    node.Notify(&Behaviour::WhenParentChanged);
    const bool active = aboveIsActive && node._active && !node._ending;
    if (std::exchange(node._activeInScene, active) != active) {
        // One or two a node, into room reserved for all: a range's insert costs several times a plain append.
        for (const base::Ref<Behaviour>& behaviour : node._behaviours) {
            affected.push_back(behaviour);
        }
    }
    for (size_t index = 0; index < node._children.size(); ++index) {
        Spread(*base::Ref(node._children[index]), active, affected);
    }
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
