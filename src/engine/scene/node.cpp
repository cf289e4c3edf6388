/*
 * Keeps a tree of named nodes whose roots lie in `SceneTree` and whose children and behaviours are
 * held by reference, while `_parent` and `_placer` point back raw. `Link` and `Unlink` change the
 * shape; creation, moving and destruction go through them and then let `RefreshActivity` work out
 * who is awake. Hooks may change the tree while it is being walked, so walks that call them use
 * copies, re-read sizes or hold references. A destroyed node is ended and unlinked at once, but
 * its parts stay until the frame ends. The searches walk depth first and call no hooks.
 */
#include "engine/scene/node.h"

#include <limits>

#include "base/log.h"
#include "engine/scene/internals.h"
#include "engine/scene/scene_changes.h"

namespace engine {
namespace {

/// Searches from the back, where the short-lived nodes are.
template <class Nodes>
void EraseLast(Nodes& nodes, const Node* node) {
    // In [a, b, c], a search for b ends with `found.base()` at c, one past the match, so
    // `std::next(found).base()` is b itself. Without a match `found.base()` is the beginning and
    // nothing is erased.
    const auto found =
        std::find(std::make_reverse_iterator(nodes.end()), std::make_reverse_iterator(nodes.begin()), node);
    if (found.base() != nodes.begin()) {
        nodes.erase(std::next(found).base());
    }
}

// Takes one step of a path, or gives null when there is nowhere to go. An empty name stays in
// place, which makes "A//B" the same as "A/B" and lets "A/" mean A. Among children of the same
// name the first wins.
const Node* Step(const Node& from, std::string_view name) {
    if (name.empty() || name == ".") {
        return &from;
    }
    if (name == "..") {
        return from.RawParent();
    }
    const auto children = from.ChildrenView();
    const auto found = std::ranges::find_if(children, [&](const auto& child) { return child->Name() == name; });
    return found == children.end() ? nullptr : found->Get();
}

base::Ref<Node> FindActive(std::span<const base::Ref<Node>> nodes, std::string_view name, std::string_view below) {
    for (const base::Ref<Node>& node : nodes) {
        // Whatever lies below an inactive node is inactive too, so the whole branch can be
        // skipped.
        if (!node->IsActiveInScene()) {
            continue;
        }
        base::Ref<Node> found = node->Name() == name ? node->Find(below) : nullptr;
        // `Find` also passes through inactive nodes, so its result needs a check of its own. On
        // failure the search goes on below this node: for "Panel/Title", a Panel without a Title
        // does not hide a later one that has it.
        if (!found || !found->IsActiveInScene()) {
            found = FindActive(node->ChildrenView(), name, below);
        }
        if (found) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

/// Keeps a destroyed node whole until the frame ends, then lets go of its parts.
class Node::Remains final : public base::Object {
public:
    explicit Remains(Node* node) : _node(node) {}
    ~Remains() override { TakeApart(*_node); }

private:
    static void TakeApart(Node& node) {
        node._parent = nullptr;
        node._placer = nullptr;
        // The list is emptied before the behaviours are released, and that happens even if
        // somebody still holds the node. This also breaks circles of references between a node and
        // its behaviours.
        std::exchange(node._behaviours, {});
        for (const base::Ref<Node>& child : std::exchange(node._children, {})) {
            TakeApart(*child);
        }
    }

    base::Ref<Node> _node;
};

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // A child that is still referenced elsewhere outlives this node, and its raw pointer must not
    // dangle.
    for (const base::Ref<Node>& child : _children) {
        child->_parent = nullptr;
    }
}

base::Ref<Node> Node::Create(std::string name, const base::Ref<Node>& parent) {
    base::Ref<Node> node = base::Make<Node>(std::move(name));
    // `SetParent` handles both cases: without a parent the node becomes a root, and below a parent
    // that is ending it is destroyed at once.
    if (!parent || parent->_ending) {
        node->SetParent(parent, Keep::Local);
        return node;
    }
    // What `SetParent` does for a node that has no behaviours, children or parent yet, which is how most nodes
    // begin: there is nobody below it to tell, and nothing above it to leave.
    node->Link(parent.Get());
    parent->Notify(&Behaviour::WhenChildrenChanged);
    node->RefreshActivity();
    return node;
}

base::Ref<Node> Node::Clone(const base::Ref<Node>& parent, Keep keep) const {
    base::Ref<Node> copy = NodeAccess::CloneOutside(*this);
    // The copy has no parent yet, so its local placement is its world placement. Giving it the
    // original's world values here lets `SetParent` keep them. An original without a parent
    // already has them as its local ones.
    if (keep == Keep::World && _parent) {
        copy->SetLocalPosition(Position());
        copy->SetLocalRotation(Rotation());
        copy->SetLocalScale(WorldScale());
    }
    copy->SetParent(parent, keep);
    return copy;
}

std::vector<base::Ref<Node>> Node::Roots() {
    return SceneTree::Current().roots;
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + '/' + _name : _name;
}

void Node::SetLayer(int layer) {
    // Both sides are compared after wrapping to five bits, so 33 on a node of layer 1 marks no
    // change.
    if ((layer & 31) != _layer) {
        _layer = layer & 31;
        SceneChanges::Mark();
    }
}

void Node::SetActive(bool active) {
    if (std::exchange(_active, active) != active) {
        SceneChanges::Mark();
    }
    RefreshActivity();
}

void Node::RefreshActivity() {
    std::vector<base::Ref<Behaviour>> affected;
    // A tree outside the scene has neither a parent nor the root flag, so it counts as inactive
    // and nothing in it wakes. The references in `affected` keep the behaviours alive while hooks
    // run.
    SpreadActivity(_parent ? _parent->_activeInScene : _isSceneRoot, affected);
    // The whole tree has its new state before any hook sees it.
    for (const base::Ref<Behaviour>& behaviour : affected) {
        behaviour->Refresh();
    }
}

void Node::SpreadActivity(bool aboveIsActive, std::vector<base::Ref<Behaviour>>& affected) {
    const bool active = aboveIsActive && _active && !_ending;
    // Descendants depend on this result and their own flags alone, so when it stays the same there
    // is nothing to pass on.
    if (std::exchange(_activeInScene, active) == active) {
        return;
    }
    if (affected.capacity() == 0) {
        affected.reserve(32);  // a tree that wakes at once, as a new row of a list, in one block
    }
    affected.insert(affected.end(), _behaviours.begin(), _behaviours.end());
    for (const base::Ref<Node>& child : _children) {
        child->SpreadActivity(active, affected);
    }
}

void Node::Destroy() {
    // A hook may call `Destroy` again on this node, or on a descendant that `EndBehaviours` has
    // already reached; the flag makes that do nothing.
    if (std::exchange(_ending, true)) {
        return;
    }
    // `Unlink` drops the tree's reference, which may be the last one.
    const base::Ref<Node> self = this;
    // With `_ending` set this turns the whole tree inactive, so behaviours are refreshed before
    // they are ended.
    RefreshActivity();
    EndBehaviours();
    const base::Ref<Node> parent = _parent;
    Unlink();
    MarkTreeDestroyed();
    // Holds the node from here to the end of the frame, after `self` is gone.
    base::ReleaseAtEndOfFrame(base::Make<Remains>(this));
    if (parent) {
        parent->Notify(&Behaviour::WhenChildrenChanged);
    }
}

void Node::EndBehaviours() {
    _ending = true;
    // Walks copies of both lists, since ending a behaviour may change them. A child gets `_ending`
    // only when its turn comes, so until then a hook can still move it elsewhere with `SetParent`.
    for (const base::Ref<Behaviour>& behaviour : std::vector(_behaviours.begin(), _behaviours.end())) {
        behaviour->End();
    }
    for (const base::Ref<Node>& child : Children()) {
        if (child->_parent == this) {  // a hook may have taken it to safety
            child->EndBehaviours();
        }
    }
}

// Runs after the hooks, so a child that one of them moved away is no longer in `_children` and
// stays unmarked.
void Node::MarkTreeDestroyed() {
    MarkDestroyed();
    for (const base::Ref<Behaviour>& behaviour : _behaviours) {
        behaviour->MarkDestroyed();
    }
    for (const base::Ref<Node>& child : _children) {
        child->MarkTreeDestroyed();
    }
}

void Node::DestroyChildren() {
    // Each `Destroy` takes the child out of `_children`, so the loop needs the copy.
    for (const base::Ref<Node>& child : Children()) {
        child->Destroy();
    }
}

void Node::SurviveSceneLoads() {
    // The mark sits on the root and so covers everything under it. Linking a node as a root again
    // overwrites its mark with the active scene.
    Root()._scene = SceneTree::SURVIVORS;
}

Node& Node::Root() {
    return _parent ? _parent->Root() : *this;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void Node::SetParent(const base::Ref<Node>& parent, Keep keep) {
    // For a null parent the root flag is tested, not `_parent`: a tree outside the scene has no
    // parent either, but still has to be added to the roots.
    if (_ending || (parent ? parent == _parent : _isSceneRoot)) {
        return;
    }
    // Checked before anything changes, so the tree is as it was when this throws.
    if (parent && parent->IsWithin(*this)) {
        throw std::invalid_argument(fmt::format("\"{}\" cannot be put below itself", Path()));
    }
    if (parent && parent->_ending) {
        Destroy();
        return;
    }
    const base::Ref<Node> self = this;
    const base::Ref<Node> former = _parent;
    // Only a move that keeps the world placement needs it, and working it out is most of placing a new node.
    const bool keepWorld = keep == Keep::World;
    // Must be read before `Unlink`, while the former parent still counts.
    const Vec3 position = keepWorld ? Position() : Vec3(0);
    const Quat rotation = keepWorld ? Rotation() : NO_ROTATION;
    const Vec3 scale = keepWorld ? WorldScale() : Vec3(1);

    Unlink();
    Link(parent.Get());
    NotifyParentChanged();
    if (keepWorld) {
        const Vec3 above = parent ? parent->WorldScale() : Vec3(1);
        // A world scale of 6 below a parent of 2 becomes a local 3. Where the parent's axis is 0,
        // `mix` picks 1 as the divisor, so that axis takes the world scale unchanged.
        SetLocalScale(scale / glm::mix(above, Vec3(1), glm::equal(above, Vec3(0))));
        SetRotation(rotation);
        SetPosition(position);
    }
    for (const base::Ref<Node>& changed : {former, parent}) {
        if (changed) {
            changed->Notify(&Behaviour::WhenChildrenChanged);
        }
    }
    RefreshActivity();
}

void Node::Link(Node* parent) {
    _parent = parent;
    _isSceneRoot = !parent;
    if (parent) {
        parent->_children.emplace_back(this);
    } else {
        _scene = SceneTree::Current().activeScene;
        SceneTree::Current().roots.emplace_back(this);
    }
    InvalidateWorld();
}

// Leaves the node neither a child nor a root. Erasing may release the last reference to it, so a
// caller has to hold one.
void Node::Unlink() {
    if (_parent) {
        EraseLast(_parent->_children, this);
    } else if (_isSceneRoot) {
        EraseLast(SceneTree::Current().roots, this);
    }
    _parent = nullptr;
    _isSceneRoot = false;
}

void Node::Notify(void (Behaviour::*hook)()) {
    // The size is read anew each time because a hook may add or remove behaviours; one added at
    // the end is still told in this walk. The walk stops once a hook destroys the node.
    for (size_t index = 0; index < _behaviours.size() && !_ending; ++index) {
        const base::Ref<Behaviour> behaviour = _behaviours[index];
        base::CatchAndLog([&] { (behaviour.Get()->*hook)(); });
    }
}

void Node::NotifyParentChanged() {
    Notify(&Behaviour::WhenParentChanged);
    for (size_t index = 0; index < _children.size(); ++index) {
        // The temporary reference keeps the child alive even if a hook takes it out of the list.
        base::Ref(_children[index])->NotifyParentChanged();
    }
}

int Node::SiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) {
        return;
    }
    const auto from = _parent->_children.begin() + SiblingIndex();
    const auto to = _parent->_children.begin() + std::clamp(index, 0, _parent->ChildCount() - 1);
    if (from != to) {
        // Moves one node and keeps the order of the others. In [a, b, c, d], b to 3 gives [a, c,
        // d, b], and d to 1 gives [a, d, b, c].
        from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
        SceneChanges::Mark();
        _parent->Notify(&Behaviour::WhenChildrenChanged);
    }
}

void Node::MoveToLast() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

base::Ref<Node> Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const Node* next = Step(*this, path.substr(0, slash));
    if (!next || slash == std::string_view::npos) {
        // Reached when a step fails, giving null, or when no slash is left, giving the node found.
        return const_cast<Node*>(next);
    }
    return next->Find(path.substr(slash + 1));
}

base::Ref<Node> Node::FindDescendant(std::string_view name) const {
    for (const base::Ref<Node>& child : _children) {
        if (base::Ref<Node> found = child->_name == name ? child : child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

base::Ref<Node> Node::FindInScenes(std::string_view path) {
    const size_t slash = std::min(path.find('/'), path.size());
    // "A/B" splits into "A" and "/B"; the leading slash makes `Find` stay on A first. A plain "A"
    // leaves an empty rest, which is A itself.
    return FindActive(SceneTree::Current().roots, path.substr(0, slash), path.substr(slash));
}

Behaviour* Node::FirstInScenes(Match match) {
    for (const base::Ref<Node>& root : SceneTree::Current().roots) {
        if (Behaviour* found = root->_active ? root->FirstBelow(match, Search::Active) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

Behaviour* Node::FirstBelow(Match match, Search search) const {
    for (const base::Ref<Behaviour>& behaviour : _behaviours) {
        if (match(behaviour.Get())) {
            return behaviour.Get();
        }
    }
    for (const base::Ref<Node>& child : _children) {
        // Tests the child's own flag, not `IsActiveInScene`, so an active search also works inside
        // a template. The starting node's flag is left to the caller.
        if (Behaviour* found = child->_active || search == Search::All ? child->FirstBelow(match, search) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

void Node::CollectBelow(Match match, Search search, std::vector<Behaviour*>& found) const {
    for (const base::Ref<Behaviour>& behaviour : _behaviours) {
        if (match(behaviour.Get())) {
            found.push_back(behaviour.Get());
        }
    }
    for (const base::Ref<Node>& child : _children) {
        if (child->_active || search == Search::All) {
            child->CollectBelow(match, search, found);
        }
    }
}

void Node::Attach(const base::Ref<Behaviour>& behaviour, Behaviour::Factory factory) {
    // A node that is ending takes nobody in: the newcomer is destroyed without being listed or
    // told that it was attached.
    if (_ending) {
        behaviour->_node = this;
        behaviour->Destroy();
        return;
    }
    // The behaviour is listed first, so that `WhenAttached` already finds its node, and it is told
    // of that before it can wake.
    Hold(behaviour, factory);
    behaviour->WhenAttached();
    behaviour->Refresh();
}

void Node::Hold(const base::Ref<Behaviour>& behaviour, Behaviour::Factory factory) {
    behaviour->_node = this;
    behaviour->_factory = factory;
    _behaviours.push_back(behaviour);
    // The first placer stays in charge; the cast gives null for other behaviours.
    if (!_placer) {
        _placer = CastTo<Placer>(behaviour.Get());
    }
}

void Node::Detach(Behaviour& behaviour) {
    // The raw pointer has to go before the list drops its reference.
    if (_placer == &behaviour) {
        _placer = nullptr;
    }
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), &behaviour), _behaviours.end());
}

}  // namespace engine
