#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {

/// A tree kept outside the scene to be copied many times, as a list copies its rows. Nothing in it wakes. What a
/// copy takes is worked out at the first one, so the tree keeps its shape from then on; its fields may change.
class NodePattern final : public base::Object {
public:
    NodePattern();
    ~NodePattern() override;
    NodePattern(const NodePattern&) = delete;
    NodePattern& operator=(const NodePattern&) = delete;

    /// Where the tree is built, outside every scene: the pattern is its first child.
    [[nodiscard]] const base::Ref<Node>& Holder() const { return _holder; }
    /// False when the tree has a behaviour that cannot be made again (one added with arguments), which a copy would
    /// leave out.
    [[nodiscard]] bool IsCopyable() const;
    /// A copy of the pattern, with the described fields of its behaviours and what `WhenCopied` takes over, made
    /// the last child of `parent` and woken there, as a clone of a template is.
    base::Ref<Node> CopyInto(const base::Ref<Node>& parent);

private:
    struct Plan;

    base::Ref<Node> _holder;
    std::unique_ptr<Plan> _plan;
};

}  // namespace engine
