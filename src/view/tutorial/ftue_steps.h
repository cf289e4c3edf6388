#pragma once

#include <map>
#include <string>

#include "base/enum_names.h"
#include "base/ref.h"
#include "view/tutorial/ftue_graph.h"

namespace tidecrown {

class FTUELogicBase;
class FTUEManager;
class FTUEStep;

NAMED_ENUM(FTUENodeState, Disabled = 0, Off, Available, RunningStartActions, Running, RunningOutActions, Completed);

/// An inner node of a running tutorial: a trigger, an action or a combiner, with its completion.
class FTUENode : public base::Object {
public:
    FTUENode(base::Ref<BaseNode> node, FTUEStep& step);

    void SetCompleted();
    void RevokeCompleted();
    void ToggleState();
    void ClearState();
    virtual void Clear() { ClearState(); }
    virtual void EvaluateState() {}
    [[nodiscard]] bool Equals(const FTUENode* other) const;

    [[nodiscard]] const base::Ref<BaseNode>& Node() const { return _node; }
    /// Null once the step is gone.
    [[nodiscard]] base::Ref<FTUEStep> step() const { return _step.Lock(); }

    bool IsCompleted = false;
    bool IsAvailable = false;

protected:
    void OnStateChanged();
    /// Whether the node at the other end of an edge has completed; the root has nothing to ask.
    [[nodiscard]] bool IsSourceCompleted(const Connection& edge) const;

    base::Ref<BaseNode> _node;
    base::Weak<FTUEStep> _step;
};

class FTUETriggerNode final : public FTUENode {
public:
    FTUETriggerNode(FTUEManager& manager, base::Ref<BaseNode> node, FTUEStep& step);
    void Clear() override;
    void EvaluateState() override;

    base::Ref<FTUELogicBase> logic;
};

class FTUEActionNode final : public FTUENode {
public:
    FTUEActionNode(FTUEManager& manager, base::Ref<BaseNode> node, FTUEStep& step);
    void Clear() override;
    void EvaluateState() override;

    base::Ref<FTUELogicBase> logic;
};

class FTUEANDNode final : public FTUENode {
public:
    using FTUENode::FTUENode;
    void EvaluateState() override;
};

class FTUEORNode final : public FTUENode {
public:
    using FTUENode::FTUENode;
    void EvaluateState() override;
};

/// A step-level node of a tutorial graph at run time.
class FTUEBaseStep : public base::Object {
public:
    FTUEBaseStep(base::Ref<BaseNode> node, FTUEManager& manager, std::string assetName);

    void Init() { State = CheckPrereqs(); }
    void RefreshPrereqs();
    void Run();
    void Stop();
    [[nodiscard]] bool IsRunning() const;
    /// The id of another step-level node of the same graph.
    [[nodiscard]] std::string GetGlobalNodeID(int nodeId) const;

    [[nodiscard]] virtual bool Equals(const FTUEBaseStep* other) const { return other && other->ID == ID; }
    virtual void Clear() {}
    virtual void Warmup() {}
    [[nodiscard]] virtual FTUENodeState CheckPrereqs() const;
    [[nodiscard]] virtual bool IsStepOutIndex(int /*index*/) const { return true; }
    [[nodiscard]] virtual bool IsNodeCompleted(int /*nodeId*/) const { return false; }
    [[nodiscard]] virtual bool IsNodeAvailable(int /*nodeId*/) const { return false; }
    virtual void ToggleNode(int /*nodeId*/) {}

    [[nodiscard]] const base::Ref<BaseNode>& GraphNode() const { return _Node; }
    /// Null once the manager is gone.
    [[nodiscard]] base::Ref<FTUEManager> Manager() const { return _manager.Lock(); }

    std::string assetName;
    std::string ID;
    FTUENodeState State = FTUENodeState::Disabled;

protected:
    /// The edge's source step has completed, through the exit that the edge leaves by.
    [[nodiscard]] bool IsSatisfied(const Connection& edge) const;
    /// Completes a combiner or hub at once through its first exit.
    void CompleteAtOnce();

    base::Ref<BaseNode> _Node;
    base::Weak<FTUEManager> _manager;
};

class FTUEStep final : public FTUEBaseStep {
public:
    FTUEStep(const base::Ref<StepNode>& node, FTUEManager& manager, std::string assetName);
    /// Builds the run-time nodes, each with its logic. Apart from the constructor, since they point back here.
    void CreateNodes();

    [[nodiscard]] const StepNode& Step() const { return static_cast<const StepNode&>(*_Node); }

    void Clear() override;
    void Warmup() override;
    [[nodiscard]] bool IsStepOutIndex(int index) const override;
    [[nodiscard]] bool IsNodeCompleted(int nodeId) const override;
    [[nodiscard]] bool IsNodeAvailable(int nodeId) const override;
    void ToggleNode(int nodeId) override;

    void EvaluateNodeState(int nodeId);
    /// The last action of a chain has run.
    void ActionsRunned();

    [[nodiscard]] base::Ref<FTUENode> NodeById(int nodeId) const;

    std::map<int, base::Ref<FTUENode>> nodes;
    int OutConnectionInProgress = 0;

private:
    void EvaluateRoot();
    void RunActions(int row);
    void Walk(const Connection& edge);
    [[nodiscard]] bool IsRowComplete(int row) const;
};

/// Completes once every step before it has.
class FTUEANDStep : public FTUEBaseStep {
public:
    using FTUEBaseStep::FTUEBaseStep;
    [[nodiscard]] FTUENodeState CheckPrereqs() const override;
    void Warmup() override;
};

/// Behaves as an AND step.
class FTUEHUBStep final : public FTUEANDStep {
public:
    using FTUEANDStep::FTUEANDStep;
};

/// Completes once any step before it has.
class FTUEORStep final : public FTUEBaseStep {
public:
    using FTUEBaseStep::FTUEBaseStep;
    [[nodiscard]] FTUENodeState CheckPrereqs() const override;
    void Warmup() override;
};

}  // namespace tidecrown
