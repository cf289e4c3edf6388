#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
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
    /// The phases that behaviours of that class leave to the base class, as far as that is known yet.
    static std::uint8_t IdlePhasesOf(const std::type_info& type);
    /// Changes whenever `IdlePhasesOf` gives more.
    static std::uint32_t IdleLearned();
    /// Lists a behaviour that has not been listed yet only for the phases that its class does not leave idle.
    static void Preset(Behaviour& behaviour, std::uint8_t idle);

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

/// What a copy of a tree that is copied many times takes from it, found once.
struct ClonePlan {
    /// Bytes that lie as far into the original as into the copy.
    struct Run {
        std::uint32_t offset = 0;
        std::uint32_t bytes = 0;
    };
    /// A behaviour that a copy makes again.
    struct Part {
        std::uint32_t place = 0;            // in `index`
        std::uint8_t idle = 0;              // the phases that its class leaves idle, as known at `idleKnown`
        std::vector<Run> plain;             // its described fields that copy as their bytes do, joined where they touch
        std::vector<Fields::Field> others;  // its other described fields, in the original
    };

    CloneMap::Index index;  // the nodes and behaviours, in the order of the copy's walk
    std::vector<Part> parts;
    std::uint32_t idleKnown = 0;
};

/// Builds trees outside the scene, where nothing wakes.
class NodeAccess {
public:
    /// `plan`, when given, is `PlanClone` of the same tree, whose shape has not changed since.
    static base::Ref<Node> CloneOutside(const Node& original, ClonePlan* plan = nullptr);
    static ClonePlan PlanClone(const Node& original);
    /// Makes a tree just built outside the scene the last child of `parent`, as `SetParent` would, telling its
    /// behaviours that their parent changed and waking them in one walk.
    static void PlantNew(Node& tree, const base::Ref<Node>& parent, size_t behaviours);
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
    static void Spread(Node& node, bool aboveIsActive, std::vector<base::Ref<Behaviour>>& affected);
    static void CopyParts(const ClonePlan& plan, const CloneMap& clones);
};

}  // namespace engine
