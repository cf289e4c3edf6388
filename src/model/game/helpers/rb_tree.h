/*
 * Keeps values in order in a red-black tree, so that a search, an addition or a removal visits a
 * number of nodes logarithmic in the size. The tree owns its root and a node owns its children,
 * while the links to parents are weak. Adding hangs in a red leaf and then repairs upwards;
 * removing repairs first and unlinks last. Between calls the root is black, no red node has a red
 * child, and all paths from a node down to an absent child pass equally many black nodes.
 */
#pragma once

#include <array>
#include <bit>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/ref.h"

namespace tidecrown {

enum class RBColor { Red, Black };

// Declared ahead so that the node can name it as a friend.
template <class T>
class RBTree;

/// One value of an `RBTree`. A node keeps its value while the tree is rebalanced, and a handle to it
/// stays usable after its removal. Absent neighbours are null.
template <class T>
class RBNode final : public base::Object {
public:
    // Red by default, because a red leaf leaves the count of black nodes on every path as it was.
    explicit RBNode(T value, RBColor color = RBColor::Red) : _color(color), _value(std::move(value)) {}

    /// An absent node is black.
    static RBColor GetColor(const RBNode* node) { return node ? node->_color : RBColor::Black; }

    [[nodiscard]] const T& Value() const { return _value; }
    [[nodiscard]] RBColor Color() const { return _color; }
    [[nodiscard]] RBNode* Left() const { return Child(LEFT); }
    [[nodiscard]] RBNode* Right() const { return Child(RIGHT); }
    [[nodiscard]] RBNode* Parent() const { return _parent.Get(); }
    [[nodiscard]] RBNode* GrandParent() const { return _parent ? _parent->Parent() : nullptr; }
    [[nodiscard]] RBNode* Sibling() const { return _parent ? _parent->Child(!Side()) : nullptr; }
    [[nodiscard]] RBNode* Uncle() const { return _parent ? _parent->Sibling() : nullptr; }
    // The root has depth 0. Each call climbs to the root, so the cost grows with the depth.
    [[nodiscard]] int Depth() const { return _parent ? _parent->Depth() + 1 : 0; }

    [[nodiscard]] RBNode* MinNode() { return Outermost(LEFT); }
    [[nodiscard]] RBNode* MaxNode() { return Outermost(RIGHT); }
    [[nodiscard]] RBNode* Prev() { return Neighbour(LEFT); }
    [[nodiscard]] RBNode* Next() { return Neighbour(RIGHT); }

private:
    friend class RBTree<T>;
    // The sides double as indices into `_children`, `!side` is the opposite one, and `order > 0`
    // picks the right.
    static constexpr bool LEFT = false;
    static constexpr bool RIGHT = true;

    [[nodiscard]] RBNode* Child(bool side) const { return _children[side].Get(); }
    // Needs a parent: callers test for one first.
    [[nodiscard]] bool Side() const { return _parent->Right() == this; }

    // Sets the link in both directions. The child that is pushed out keeps its old parent link, so
    // the caller must hang it elsewhere or clear it.
    void SetChild(bool side, base::Ref<RBNode> child) {
        if (child) {
            child->_parent = this;
        }
        _children[side] = std::move(child);
    }

    RBNode* Outermost(bool side) { return Child(side) ? Child(side)->Outermost(side) : this; }

    // The nearest node on that side in sorted order, or null past the end. With 2 above 1 and 3,
    // `Next` of 1 stops at once and gives 2, while `Next` of 3 climbs to 2, finds no parent and
    // gives null.
    RBNode* Neighbour(bool side) {
        if (Child(side)) {
            return Child(side)->Outermost(!side);
        }
        RBNode* node = this;
        // While the node hangs on the side we are heading for, its parent has already been passed
        // in that order.
        while (node->_parent && node->Side() == side) {
            node = node->Parent();
        }
        return node->Parent();
    }

    RBColor _color;
    std::array<base::Ref<RBNode>, 2> _children;
    // Weak, since a strong link back to the owner would form a cycle that never frees itself.
    base::Weak<RBNode> _parent;
    T _value;
};

/// An ordered set whose nodes can be held, walked from and removed.
template <class T>
class RBTree {
public:
    using Node = RBNode<T>;
    /// Negative, zero or positive.
    using Comparer = std::function<int(const T&, const T&)>;

    explicit RBTree(Comparer comparer) : _cmper(std::move(comparer)) {}
    RBTree(const RBTree&) = delete;
    RBTree& operator=(const RBTree&) = delete;

    [[nodiscard]] Node* Root() const { return _root.Get(); }
    [[nodiscard]] bool IsEmpty() const { return !_root; }
    [[nodiscard]] Node* MinNode() const { return _root ? _root->MinNode() : nullptr; }
    [[nodiscard]] Node* MaxNode() const { return _root ? _root->MaxNode() : nullptr; }
    [[nodiscard]] bool Contains(const T& value) const { return GetNode(value) != nullptr; }
    [[nodiscard]] Node* GetNode(const T& value) const { return GetNode(Root(), value); }

    // A null root ends the search with null, as the order then counts as 0.
    [[nodiscard]] Node* GetNode(Node* root, const T& value) const {
        const int order = root ? _cmper(value, root->_value) : 0;
        return order == 0 ? root : GetNode(root->Child(order > 0), value);
    }

    /// The node that holds the value; an equal one that is there already is left as it is.
    base::Ref<Node> Add(T value) {
        // After the loop, `parent` is the last node visited and `order` tells on which side of it
        // the value belongs.
        Node* parent = nullptr;
        int order = 0;
        for (Node* node = Root(); node; node = node->Child(order > 0)) {
            order = _cmper(value, node->_value);
            if (order == 0) {
                return node;
            }
            parent = node;
        }
        base::Ref<Node> added = base::Make<Node>(std::move(value));
        Attach(parent, order > 0, added);
        RepairAfterAdding(added.Get());
        return added;
    }

    bool Remove(const T& value) { return Remove(base::Ref<Node>(GetNode(value))); }

    /// False for a node that is not in this tree.
    bool Remove(const base::Ref<Node>& node) {
        // Searching by value proves membership. If a removed node's value has been added again,
        // the search finds a different node, and the stale handle is refused.
        if (!node || !(node == GetNode(node->_value))) {
            return false;
        }
        // Only a node with at most one child can be unlinked simply, so one with two first trades
        // places with its predecessor, which has no right child.
        if (node->Left() && node->Right()) {
            SwapWithPredecessor(node.Get());
        }
        Node* child = node->Right() ? node->Right() : node->Left();
        // An only child is red and its parent black, so blackening the child makes up for the
        // loss. A red leaf needs nothing, and a black leaf needs the repair.
        if (IsRed(child)) {
            child->_color = RBColor::Black;
        } else if (!IsRed(node.Get())) {
            // Must come before the unlinking, because the repair finds the sibling through the
            // node's own parent link.
            RepairBeforeRemoving(node.Get());
        }
        Replace(node.Get(), child);
        // A handle may outlive this call, so the node lets go of the tree: from here on it has no
        // neighbours and keeps no former child alive.
        node->_parent = nullptr;
        node->_children = {};
        return true;
    }

    /// Both throw `std::out_of_range` when the tree is empty.
    T PopMin() { return Pop(MinNode()); }
    T PopMax() { return Pop(MaxNode()); }

    // Drops only the root. Unlike `Remove`, it does not cut the links of nodes that are still held
    // outside.
    void Clear() { _root = nullptr; }

    /// Always from the least to the greatest.
    [[nodiscard]] std::vector<T> ToList(bool /*ascending*/ = true) const {
        std::vector<T> values;
        for (Node* node = MinNode(); node; node = node->Next()) {
            values.push_back(node->_value);
        }
        return values;
    }

    /// Replaces the contents, in linear time. `lst` must be sorted and free of duplicates.
    void FromSortedList(const std::vector<T>& lst) {
        // The last argument is the number of levels below the root: 4 values have bit width 3,
        // which gives 2.
        _root = Build(lst, 0, lst.size(), static_cast<int>(std::bit_width(lst.size())) - 1);
        if (_root) {
            _root->_color = RBColor::Black;
        }
    }

private:
    static bool IsRed(const Node* node) { return Node::GetColor(node) == RBColor::Red; }

    // Halving fills every level but the deepest, so painting just that one red keeps the black
    // counts equal. Values 1 to 4 give a root 2 with black children 1 and 3, and a red 4 under 3.
    static base::Ref<Node> Build(const std::vector<T>& values, size_t from, size_t end, int levelsBelow) {
        if (from == end) {
            return nullptr;
        }
        const size_t middle = (from + end - 1) / 2;
        auto node = base::Make<Node>(values[middle], levelsBelow == 0 ? RBColor::Red : RBColor::Black);
        node->SetChild(Node::LEFT, Build(values, from, middle, levelsBelow - 1));
        node->SetChild(Node::RIGHT, Build(values, middle + 1, end, levelsBelow - 1));
        return node;
    }

    // Holding the node by a reference keeps its value readable after the removal.
    T Pop(base::Ref<Node> node) {
        if (!node) {
            throw std::out_of_range("The tree is empty");
        }
        Remove(node);
        return node->_value;
    }

    // Without a parent the node becomes the root, and its old parent link is cleared, since
    // climbing loops stop at a null parent.
    void Attach(Node* parent, bool side, base::Ref<Node> node) {
        if (parent) {
            parent->SetChild(side, std::move(node));
            return;
        }
        _root = std::move(node);
        if (_root) {
            _root->_parent = nullptr;
        }
    }

    // `old` keeps its own links, which `Rotate` and `SwapWithPredecessor` still read afterwards.
    void Replace(Node* old, Node* node) { Attach(old->Parent(), old->Parent() && old->Side(), node); }

    /// Moves `node` down towards `side`.
    void Rotate(base::Ref<Node> node, bool side) {
        const base::Ref<Node> risen = node->Child(!side);
        Replace(node.Get(), risen.Get());
        node->SetChild(!side, risen->Child(side));
        risen->SetChild(side, node);
    }

    // Relinks the nodes instead of swapping their values, so that handles held outside still show
    // the same value. Needs a left child.
    void SwapWithPredecessor(Node* node) {
        const base::Ref<Node> previous = node->Prev();
        const base::Ref<Node> previousLeft = previous->Left();
        Node* previousParent = previous->Parent();
        Replace(node, previous.Get());
        previous->SetChild(Node::RIGHT, node->Right());
        // When the predecessor is the node's own left child, the general case would make it its
        // own child.
        if (previousParent == node) {
            previous->SetChild(Node::LEFT, node);
        } else {
            previous->SetChild(Node::LEFT, node->Left());
            previousParent->SetChild(Node::RIGHT, node);
        }
        node->SetChild(Node::LEFT, previousLeft);
        node->SetChild(Node::RIGHT, nullptr);
        // Colours belong to the places in the tree, so they are traded back.
        std::swap(node->_color, previous->_color);
    }

    void RepairAfterAdding(Node* node) {
        // With a red parent and a red uncle, the blackness of the grandparent moves down to both,
        // and the clash may reappear two levels up. A red parent is never the root, so the
        // grandparent exists.
        while (IsRed(node->Parent()) && IsRed(node->Uncle())) {
            node->Parent()->_color = node->Uncle()->_color = RBColor::Black;
            node = node->GrandParent();
            node->_color = RBColor::Red;
        }
        if (IsRed(node->Parent())) {
            Node* parent = node->Parent();
            const bool side = parent->Side();
            // An inner child is first turned to the outside, so that the next rotation can lift
            // it. Adding 1, 3, 2 turns 3 below 2, then lifts 2 above 1 and 3.
            if (node->Side() != side) {
                Rotate(parent, side);
                parent = node;
            }
            std::swap(parent->_color, parent->Parent()->_color);
            Rotate(parent->Parent(), !side);
        }
        _root->_color = RBColor::Black;
    }

    /// The paths through `node` are about to lose a black node.
    void RepairBeforeRemoving(Node* node) {
        Node* parent = node->Parent();
        // At the root all paths lose a black node alike, so they stay equal.
        if (!parent) {
            return;
        }
        const bool side = node->Side();
        // Turns a red sibling into the new grandparent, which leaves the node with a black sibling
        // for the cases below.
        if (IsRed(node->Sibling())) {
            std::swap(parent->_color, node->Sibling()->_color);
            Rotate(parent, side);
        }
        Node* sibling = node->Sibling();
        if (!IsRed(sibling->Left()) && !IsRed(sibling->Right())) {
            sibling->_color = RBColor::Red;
            // The sibling's side now lacks a black node too. A red parent turned black makes up
            // for both sides; a black one passes the shortage up.
            if (std::exchange(parent->_color, RBColor::Black) == RBColor::Black) {
                RepairBeforeRemoving(parent);
            }
            return;
        }
        // Only the nephew near the node is red, so it is raised to be the sibling, with the old
        // sibling as its red far child.
        if (!IsRed(sibling->Child(!side))) {
            std::swap(sibling->_color, sibling->Child(side)->_color);
            Rotate(sibling, !side);
            sibling = node->Sibling();
        }
        // The sibling rises into the parent's place and colour. The black parent comes down on the
        // node's side as the extra black node, and the far nephew turns black to replace the
        // sibling.
        sibling->_color = std::exchange(parent->_color, RBColor::Black);
        sibling->Child(!side)->_color = RBColor::Black;
        Rotate(parent, side);
    }

    base::Ref<Node> _root;
    // Gets the sought value first and the node's value second; a positive result leads to the
    // right. It must order values consistently, or searches miss nodes.
    Comparer _cmper;
};

}  // namespace tidecrown
