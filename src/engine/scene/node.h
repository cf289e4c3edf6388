#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/inline_vector.h"

namespace engine {

/// What stays the same when a node gets another parent.
enum class Keep { Local, World };
/// Whether a search looks into inactive descendants.
enum class Search { Active, All };

/// A behaviour that works out its node's position from something else, as a canvas rectangle does.
/// A node has one at most.
class Placer : public Behaviour {
public:
    /// Somebody has set the node's position directly.
    virtual void WhenPositionSet() = 0;
    /// Works out a placement that was left for later (see `PlaceLater`).
    virtual void Settle() = 0;

protected:
    /// Moves the node without `WhenPositionSet`.
    void Place(Vec3 localPosition);
    /// The node's position is out of date until `Settle`, which the node asks for before it is read.
    void PlaceLater(bool later);
};

/// A named place in the scene's tree, with ordered children and behaviours. The scene keeps a node
/// until it is destroyed; using it afterwards is harmless.
class Node final : public base::Object {
public:
    /// An active node: the last child of `parent`, or a root of the active scene.
    static base::Ref<Node> Create(std::string name = "Node", const base::Ref<Node>& parent = nullptr);
    /// The first active node of that name, or at that path, in any scene.
    static base::Ref<Node> FindInScenes(std::string_view path);
    /// The first behaviour of a class on an active node of any scene.
    template <class T>
    static base::Ref<T> FindInScenes();
    /// Of every loaded scene, survivors included.
    static std::vector<base::Ref<Node>> Roots();

    /// Use `Create`.
    explicit Node(std::string name);
    ~Node() override;

    /// Carved from a block where a row is copied.
    static void* operator new(std::size_t size) { return base::ObjectMemory::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { base::ObjectMemory::Give(memory, size); }

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Child/Name", for messages.
    [[nodiscard]] std::string Path() const;

    /// 0 to 31; cameras and rays choose by it. Not inherited.
    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] bool IsActive() const { return _active; }
    /// Active with all its ancestors, and no part of a template.
    [[nodiscard]] bool IsActiveInScene() const { return _activeInScene; }
    void SetActive(bool active);

    /// Deactivates the node and all below it, runs their `WhenDestroyed` and takes it from its
    /// parent, all at once. The memory stays until the frame ends.
    void Destroy();
    void DestroyChildren();
    /// Lets this node's root outlive every scene.
    void SurviveSceneLoads();

    /// A deep copy with the described fields of its behaviours; references into the copied tree lead
    /// into the copy. This is how templates are used. It wakes under its parent.
    base::Ref<Node> Clone(const base::Ref<Node>& parent = nullptr, Keep keep = Keep::Local) const;

    [[nodiscard]] base::Ref<Node> Parent() const { return _parent; }
    [[nodiscard]] Node* RawParent() const { return _parent; }
    [[nodiscard]] Node& Root();
    /// Makes it the last child; null makes it a root. Throws for a parent below this node.
    void SetParent(const base::Ref<Node>& parent, Keep keep = Keep::World);
    /// True for the node itself too.
    [[nodiscard]] bool IsWithin(const Node& ancestor) const;

    [[nodiscard]] int ChildCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] base::Ref<Node> Child(int index) const { return _children.at(static_cast<size_t>(index)); }
    /// A copy, safe to walk while the tree changes.
    [[nodiscard]] std::vector<base::Ref<Node>> Children() const { return {_children.begin(), _children.end()}; }
    /// For walks that change nothing.
    [[nodiscard]] std::span<const base::Ref<Node>> ChildrenView() const { return {_children.data(), _children.size()}; }
    [[nodiscard]] int SiblingIndex() const;
    /// Clamped to the siblings that there are.
    void SetSiblingIndex(int index);
    void MoveToFirst() { SetSiblingIndex(0); }
    void MoveToLast();

    /// "Child/Grandchild", where "." and ".." work as in folders; inactive nodes count. Null when absent.
    [[nodiscard]] base::Ref<Node> Find(std::string_view path) const;
    /// At any depth, depth first.
    [[nodiscard]] base::Ref<Node> FindDescendant(std::string_view name) const;

    [[nodiscard]] Vec3 LocalPosition() const {
        SettlePlacement();
        return _position;
    }
    [[nodiscard]] Quat LocalRotation() const { return _rotation; }
    [[nodiscard]] Vec3 LocalEuler() const { return ToEuler(_rotation); }
    [[nodiscard]] Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    /// These are in the world.
    [[nodiscard]] Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    [[nodiscard]] Quat Rotation() const;
    [[nodiscard]] Vec3 WorldScale() const;
    [[nodiscard]] Vec3 Right() const { return Rotation() * RIGHT; }
    [[nodiscard]] Vec3 Up() const { return Rotation() * UP; }
    [[nodiscard]] Vec3 Forward() const { return Rotation() * FORWARD; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    [[nodiscard]] const Mat4& LocalToWorld() const {
        SettlePlacement();
        if (_worldStale) {
            RefreshWorld();
        }
        return _world;
    }
    /// An axis scaled to nothing maps to 0.
    [[nodiscard]] Mat4 WorldToLocal() const;
    [[nodiscard]] Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(LocalToWorld(), localPoint); }
    [[nodiscard]] Vec3 ToLocal(Vec3 worldPoint) const { return TransformPoint(WorldToLocal(), worldPoint); }
    /// Changes whenever `LocalToWorld` does, for caches.
    [[nodiscard]] std::uint32_t PlacementVersion() const { return _placementVersion; }
    [[nodiscard]] Placer* GetPlacer() const { return _placer; }

    /// On an active node the behaviour wakes inside this call.
    template <class T, class... Args>
    base::Ref<T> Add(Args&&... args);
    /// These give null, or nothing, when there is none. `T` may be an interface for the raw forms.
    template <class T>
    [[nodiscard]] T* GetRaw() const;
    template <class T>
    [[nodiscard]] base::Ref<T> Get() const {
        return GetRaw<T>();
    }
    template <class T>
    base::Ref<T> GetOrAdd() {
        T* found = GetRaw<T>();
        return found ? base::Ref<T>(found) : Add<T>();
    }
    template <class T>
    [[nodiscard]] std::vector<base::Ref<T>> GetAll() const;
    /// These start with the node itself.
    template <class T>
    [[nodiscard]] base::Ref<T> GetInParents() const;
    template <class T>
    [[nodiscard]] base::Ref<T> GetInChildren(Search search = Search::Active) const;
    template <class T>
    [[nodiscard]] std::vector<base::Ref<T>> GetAllInChildren(Search search = Search::Active) const;
    /// For walks that change nothing.
    [[nodiscard]] std::span<const base::Ref<Behaviour>> BehavioursView() const {
        return {_behaviours.data(), _behaviours.size()};
    }

private:
    friend class Behaviour;
    friend class Placer;
    friend class NodeAccess;

    class Remains;

    using Match = bool (*)(const Behaviour*);
    template <class T>
    static bool Is(const Behaviour* behaviour) {
        return CastTo<T>(behaviour) != nullptr;
    }
    static Behaviour* FirstInScenes(Match match);
    [[nodiscard]] Behaviour* FirstBelow(Match match, Search search) const;
    void CollectBelow(Match match, Search search, std::vector<Behaviour*>& found) const;

    void Attach(const base::Ref<Behaviour>& behaviour, Behaviour::Factory factory);
    void Hold(const base::Ref<Behaviour>& behaviour, Behaviour::Factory factory);
    void Detach(Behaviour& behaviour);
    void Link(Node* parent);
    void Unlink();
    void RefreshActivity();
    void SpreadActivity(bool aboveIsActive, std::vector<base::Ref<Behaviour>>& affected);
    void Notify(void (Behaviour::*hook)());
    void NotifyParentChanged();
    void EndBehaviours();
    void MarkTreeDestroyed();
    void InvalidateWorld();
    void RefreshWorld() const;
    void SettlePlacement() const {
        if (_placementDue) [[unlikely]] {
            SettleNow();
        }
    }
    void SettleNow() const;

    mutable Mat4 _world{1};
    mutable bool _worldStale = true;
    bool _placementDue = false;
    bool _active = true;
    bool _activeInScene = false;
    bool _isSceneRoot = false;
    bool _ending = false;
    int _layer = 0;
    int _scene = 0;  // of a root
    std::uint32_t _placementVersion = 1;
    Vec3 _position{0};
    Quat _rotation = NO_ROTATION;
    Vec3 _scale{1};
    Node* _parent = nullptr;
    Placer* _placer = nullptr;
    std::string _name;
    // Most nodes have a rectangle and one other part, and no child or one; a copy reserves what its original has.
    InlineVector<base::Ref<Node>, 1> _children;
    InlineVector<base::Ref<Behaviour>, 2> _behaviours;
};

/// Clones the node of a behaviour, mostly a template's, and gives the copy's behaviour of that class.
template <class T>
base::Ref<T> Clone(const base::Ref<T>& original, const base::Ref<Node>& parent = nullptr, Keep keep = Keep::Local) {
    if constexpr (std::is_same_v<T, Node>) {
        return original->Clone(parent, keep);
    } else {
        return original->GetNode().Clone(parent, keep)->template Get<T>();
    }
}

template <class T>
base::Ref<T> Node::FindInScenes() {
    return CastTo<T>(FirstInScenes(&Is<T>));
}

template <class T, class... Args>
base::Ref<T> Node::Add(Args&&... args) {
    base::Ref<T> behaviour = base::Make<T>(std::forward<Args>(args)...);
    if constexpr (std::is_default_constructible_v<T>) {
        Attach(behaviour, &MakeBehaviour<T>);
    } else {
        Attach(behaviour, nullptr);  // clones leave it out
    }
    return behaviour;
}

template <class T>
T* Node::GetRaw() const {
    for (const base::Ref<Behaviour>& behaviour : _behaviours) {
        if (T* found = CastTo<T>(behaviour.Get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<base::Ref<T>> Node::GetAll() const {
    std::vector<base::Ref<T>> all;
    for (const base::Ref<Behaviour>& behaviour : _behaviours) {
        if (T* found = CastTo<T>(behaviour.Get())) {
            all.emplace_back(found);
        }
    }
    return all;
}

template <class T>
base::Ref<T> Node::GetInParents() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (T* found = node->GetRaw<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
base::Ref<T> Node::GetInChildren(Search search) const {
    return CastTo<T>(FirstBelow(&Is<T>, search));
}

template <class T>
std::vector<base::Ref<T>> Node::GetAllInChildren(Search search) const {
    std::vector<Behaviour*> found;
    CollectBelow(&Is<T>, search, found);
    std::vector<base::Ref<T>> all;
    for (Behaviour* behaviour : found) {
        all.emplace_back(CastTo<T>(behaviour));
    }
    return all;
}

}  // namespace engine
