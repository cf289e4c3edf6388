#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/object_blocks.h"
#include "base/ref.h"
#include "base/task.h"

namespace engine {

class CloneMap;
class Fields;
class Node;

/// What gives a node its looks or its conduct. Made by `Node::Add`, or by name from a scene or a
/// template (see `BehaviourTable`). The constructor runs before there is a node: use `WhenWoken`.
/// An exception that leaves a hook is logged.
class Behaviour : public base::Object {
public:
    using Factory = base::Ref<Behaviour> (*)();

    Behaviour();
    ~Behaviour() override;

    /// Carved from a block where a row is copied.
    static void* operator new(std::size_t size) { return base::ObjectMemory::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { base::ObjectMemory::Give(memory, size); }

    /// Still there after the behaviour or the node is destroyed.
    [[nodiscard]] Node& GetNode() const { return *_node; }

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active in the scene.
    [[nodiscard]] bool IsLive() const { return _live; }

    /// Removes this behaviour alone.
    void Destroy();

    /// The task ends when the node is deactivated or the behaviour destroyed. On an inactive node it does not start.
    base::TaskHandle StartTask(base::Task task);
    void StopAllTasks() {
        if (_ownTasks) {
            _ownTasks->StopAll();
        }
    }

    /// Lists what files can set, copies take over and clips can drive or call (see `Fields`).
    /// An override calls its base class's first.
    virtual void DescribeFields(Fields& fields);

protected:
    /// Once, when the node is first active in the scene, enabled or not. Fields are set by then.
    virtual void WhenWoken() {}
    virtual void WhenEnabled() {}
    /// Once, before the first `EachFrame`. An override does not call this one.
    virtual void WhenStarted();
    virtual void WhenDisabled() {}
    /// Only if it woke. Weak handles to it still work during the call.
    virtual void WhenDestroyed() {}

    /// At once when put on a node, active or not, before its fields are read or copied.
    virtual void WhenAttached() {}
    /// A file, a copy or a clip has written to the fields directly.
    virtual void WhenFieldsChanged() {}
    /// In a copy of a tree, after every copied behaviour's fields: takes over what the original holds beyond its
    /// fields. `clones` leads from the original tree's objects to the copy's. Nothing in the copy is awake yet.
    virtual void WhenCopied(const Behaviour& /*original*/, const CloneMap& /*clones*/) {}
    /// The node, or one above it, has another parent. Also on inactive nodes.
    virtual void WhenParentChanged() {}
    /// The node has gained, lost or reordered children. Also on inactive nodes.
    virtual void WhenChildrenChanged() {}

private:
    friend class Node;
    friend class Scheduler;
    friend class BehaviourAccess;
    friend class NodeAccess;

    // Override these two freely. They are private because the default takes the behaviour off the
    // frame's list, so an override must not call it.
    virtual void EachFrame();
    /// After every `EachFrame`, the tasks and the animators.
    virtual void AfterFrame();

    void Refresh();
    void End();

    base::Ref<Node> _node;                        // a ring, which destroying the node opens
    std::unique_ptr<base::TaskHolder> _ownTasks;  // made with the first task: few behaviours start any
    Factory _factory = nullptr;
    std::uint8_t _wantedPhases = 0xFF;
    std::uint8_t _listedPhases = 0;
    bool _enabled = true;
    bool _woken = false;
    bool _live = false;
    bool _ending = false;
};

/// A number for each class of behaviour, by the class's type. What a class is never changes, so what costs a
/// walk or a comparison of names is worked out once for each class and kept here.
class ClassTable {
public:
    /// Null for a class not seen yet.
    [[nodiscard]] const std::ptrdiff_t* Find(const std::type_info& type) const;
    void Set(const std::type_info& type, std::ptrdiff_t value);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t value = 0;
    };

    [[nodiscard]] size_t SlotOf(const std::type_info& type) const;

    std::vector<Slot> _slots = std::vector<Slot>(64);  // open addressing; a power of two
    size_t _used = 0;
};

/// Where each class of behaviour keeps its part of one class `T`, if it has one. Parts are looked up by class
/// all the time, and `dynamic_cast` compares the names of the classes on its way up, which made it a third of
/// the cost of building a list's rows.
class CastTable {
public:
    using Cast = void* (*)(Behaviour*);

    /// `cast` is `dynamic_cast` to `T`, asked once for each class of behaviour.
    void* Apply(Behaviour& behaviour, Cast cast);

private:
    static constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;

    ClassTable _offsets;
};

/// What `dynamic_cast<T*>` gives, also for an interface, read from the entry of the behaviour's class.
template <class T>
T* CastTo(Behaviour* behaviour) {
    if (!behaviour) {
        return nullptr;
    }
    thread_local CastTable table;
    return static_cast<T*>(table.Apply(*behaviour, [](Behaviour* any) -> void* { return dynamic_cast<T*>(any); }));
}
template <class T>
const T* CastTo(const Behaviour* behaviour) {
    return CastTo<T>(const_cast<Behaviour*>(behaviour));
}

template <class T>
base::Ref<Behaviour> MakeBehaviour() {
    return base::Make<T>();
}

}  // namespace engine
