/*
 * Exercises a red-black tree through random edits, bulk builds and nodes of a foreign tree. The
 * random test mirrors its changes in a std::map from value to node handle, so order and node
 * identity can be compared after every step. BlackHeight walks the links and serves both the
 * random and the bulk test.
 */
#include "model/game/helpers/rb_tree.h"

#include <map>
#include <numeric>

#include "base/random.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using Tree = RBTree<int>;

// The sign of the difference gives the order; the small values used here cannot overflow it.
int Compare(int a, int b) {
    return a - b;
}

/// Checks the links and the colours below a node on the way.
int BlackHeight(const Tree::Node* node, const Tree::Node* parent = nullptr) {
    if (!node) {
        return 0;
    }
    EXPECT_EQ(node->Parent(), parent);
    // A red node needs a black parent, so a red root fails too.
    EXPECT_FALSE(node->Color() == RBColor::Red && (!parent || parent->Color() == RBColor::Red));
    const int height = BlackHeight(node->Left(), node);
    EXPECT_EQ(height, BlackHeight(node->Right(), node));
    return height + (node->Color() == RBColor::Black ? 1 : 0);
}

TEST(RBTree, StaysBalancedAndKeepsItsNodesThroughRandomChanges) {
    Tree tree(Compare);
    std::map<int, base::Ref<Tree::Node>> expected;
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
        const int value = base::Random::Range(0, 100);
        if (base::Random::Value() < 0.5F) {
            const base::Ref<Tree::Node> node = tree.Add(value);
            // try_emplace keeps the first handle, so adding a value twice must return the node
            // that already holds it.
            EXPECT_TRUE(expected.try_emplace(value, node).first->second == node);
        } else {
            EXPECT_EQ(tree.Remove(value), expected.erase(value) > 0);
        }
        BlackHeight(tree.Root());
        Tree::Node* node = tree.MinNode();
        for (const auto& [held, handle] : expected) {
            ASSERT_TRUE(handle == node && node->Value() == held);
            node = node->Next();
        }
        EXPECT_EQ(node, nullptr);
    }
}

TEST(RBTree, BuildsAValidTreeFromASortedListOfAnyLength) {
    for (size_t length = 0; length <= 17; ++length) {
        std::vector<int> values(length);
        std::iota(values.begin(), values.end(), 1);
        Tree tree(Compare);
        tree.FromSortedList(values);
        BlackHeight(tree.Root());
        EXPECT_EQ(tree.ToList(false), values);
    }
}

TEST(RBTree, RefusesNodesThatAreNotItsOwn) {
    Tree tree(Compare);
    Tree other(Compare);
    tree.FromSortedList({1, 2, 3});
    other.FromSortedList({1, 2, 3});
    // The foreign node also holds 1, so comparing values alone would wrongly accept it.
    EXPECT_FALSE(tree.Remove(other.MinNode()));

    const base::Ref<Tree::Node> root = tree.Root();
    EXPECT_TRUE(tree.Remove(root));
    EXPECT_FALSE(tree.Remove(root));
    // The removed root was 2: 3 and 1 remain, and the two pops leave the tree empty for the throw
    // below.
    EXPECT_EQ(tree.PopMax(), 3);
    EXPECT_EQ(tree.PopMin(), 1);
    EXPECT_THROW(tree.PopMin(), std::out_of_range);
    EXPECT_EQ(other.ToList().size(), 3U);
}

}  // namespace
}  // namespace tidecrown
