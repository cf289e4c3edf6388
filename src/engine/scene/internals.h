#pragma once

#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"

/// What the engine's own files share about the scene. Not for the game.
namespace engine {

/// The roots of every scene.
struct SceneTree {
    static constexpr int SURVIVORS = -1;

    struct Scene {
        std::string name;
        int id = 0;
    };

    static SceneTree& Current();

    std::vector<base::Ref<Node>> roots;
    std::vector<Scene> scenes;
    int activeScene = 0;
    int lastSceneId = 0;
    base::TaskHolder loads;
};

/// Calls the per-frame hooks of the live behaviours that have them.
class Scheduler {
public:
    enum Phase : std::uint8_t { START, FRAME, AFTER_FRAME, PHASE_COUNT };

    static void Enlist(Behaviour& behaviour);
    /// Takes a behaviour off one phase for good.
    static void Excuse(Behaviour& behaviour, Phase phase);
    /// Starts whoever is new, then runs the phase.
    static void Run(Phase phase);

private:
    static void RunList(Phase phase);
    static void Call(Behaviour& behaviour, Phase phase);
};

class BehaviourAccess {
public:
    /// The first behaviour of a node that the factory made; null when there is none.
    static Behaviour* FindMadeBy(const Node& node, Behaviour::Factory factory);
    static void FieldsChanged(Behaviour& behaviour);
};

/// The fields of each behaviour of a tree that a copy makes again, in the order of the copy's walk, found once for
/// trees that are copied many times.
struct ClonePlan {
    std::vector<Fields> fields;
    size_t objects = 0;                // nodes and behaviours
    std::vector<std::uint32_t> order;  // of the copy's pairs by their originals (see `CloneMap::Arrange`)
};

/// Builds trees outside the scene, where nothing wakes.
class NodeAccess {
public:
    /// `plan`, when given, is `PlanClone` of the same tree, whose shape has not changed since.
    static base::Ref<Node> CloneOutside(const Node& original, const ClonePlan* plan = nullptr);
    static ClonePlan PlanClone(const Node& original);
    /// Whether every behaviour of the tree has a factory, so that a clone leaves none out.
    static bool IsCloneable(const Node& original);
    static void Append(Node& parent, Node& child) { child.Link(&parent); }
    /// Adds behaviours that may look for one another, so none is told until all are there.
    static void AttachTogether(Node& node, const std::vector<Behaviour::Factory>& factories);

    /// Moves the children of `container` into a scene and wakes them.
    static void Plant(Node& container, int scene);
    static int SceneOf(const Node& root) { return root._scene; }

private:
    struct Cloning;
    static base::Ref<Node> CloneShape(const Node& original, Node* parent, Cloning& cloning);
};

}  // namespace engine
