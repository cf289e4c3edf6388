/*
 * Runs the steps of the tutorial, and the nodes inside them, as state machines driven by
 * completions. Warmup walks back from the root and turns on the triggers that wait; a completed
 * trigger passes the change along its outgoing edges until it reaches the root, node id 0, which
 * then starts the step or picks an exit. When a phase's actions are done, ActionsRunned moves
 * State one on, and the last phase reports to the manager's SucceedStep. Much of this runs nested
 * in one call, so State must be set before calling on.
 */
#include "view/tutorial/ftue_steps.h"

#include <algorithm>

#include "base/log.h"
#include "view/tutorial/ftue_logic_base.h"
#include "view/tutorial/ftue_manager.h"

namespace tidecrown {

using enum FTUENodeState;

FTUENode::FTUENode(base::Ref<BaseNode> node, FTUEStep& step) : _node(std::move(node)), _step(&step) {}

// A second completion is ignored, so the edges are not followed twice. The node's own logic is not
// turned off here, which leaves a trigger on to revoke its completion later.
void FTUENode::SetCompleted() {
    if (IsCompleted) {
        return;
    }
    const base::Ref<FTUEStep> owner = step();
    base::Log::Info("[FTUE] Node {}.{} completed", owner ? owner->ID : std::string(), _node->id);
    IsCompleted = true;
    IsAvailable = false;
    OnStateChanged();
}

void FTUENode::RevokeCompleted() {
    if (!IsCompleted) {
        return;
    }
    const base::Ref<FTUEStep> owner = step();
    base::Log::Info("[FTUE] Node {}.{} is not completed anymore", owner ? owner->ID : std::string(), _node->id);
    IsCompleted = false;
    IsAvailable = true;
    OnStateChanged();
}

void FTUENode::ToggleState() {
    IsCompleted = !IsCompleted;
    OnStateChanged();
}

void FTUENode::ClearState() {
    IsCompleted = false;
    IsAvailable = false;
}

bool FTUENode::Equals(const FTUENode* other) const {
    return other && other->_node && other->_node->id == _node->id;
}

void FTUENode::OnStateChanged() {
    const base::Ref<FTUEStep> owner = step();
    if (!owner) {
        return;
    }
    if (const base::Ref<FTUEManager> manager = owner->Manager()) {
        manager->NodeStateChanged(this);
    }
    for (const Connection edge : std::vector<Connection>(_node->outbound)) {
        owner->EvaluateNodeState(edge.id);
    }
}

// The root has no run-time node, so an edge from it gives false here; callers that accept the root
// test for id 0 themselves.
bool FTUENode::IsSourceCompleted(const Connection& edge) const {
    const base::Ref<FTUEStep> owner = step();
    const base::Ref<FTUENode> source = owner ? owner->NodeById(edge.id) : nullptr;
    return source && source->IsCompleted;
}

FTUETriggerNode::FTUETriggerNode(FTUEManager& manager, base::Ref<BaseNode> node, FTUEStep& step)
    : FTUENode(std::move(node), step), logic(FTUELogicFactory::Create(manager, _node->nodeType, *this)) {}

void FTUETriggerNode::Clear() {
    ClearState();
    if (logic->IsON) {
        logic->TurnOff();
    }
}

void FTUETriggerNode::EvaluateState() {
    bool available = IsAvailable;
    // A completed trigger keeps its IsAvailable mark, which SetCompleted made false, so the next
    // evaluation turns its logic off. With no incoming edges all_of is true, and the trigger is
    // available at once.
    if (!IsCompleted) {
        available = std::ranges::all_of(
            _node->inbound, [&](const Connection& edge) { return edge.id == 0 || IsSourceCompleted(edge); });
        IsAvailable = available;
    }
    if (available) {
        logic->TurnOn();
    } else if (logic->IsON) {
        logic->TurnOff();
    }
}

FTUEActionNode::FTUEActionNode(FTUEManager& manager, base::Ref<BaseNode> node, FTUEStep& step)
    : FTUENode(std::move(node), step), logic(FTUELogicFactory::Create(manager, _node->nodeType, *this)) {}

void FTUEActionNode::Clear() {
    ClearState();
    if (logic->IsON) {
        logic->TurnOff();
    }
}

void FTUEActionNode::EvaluateState() {
    const base::Ref<FTUEStep> owner = step();
    if (!owner || !owner->IsRunning()) {
        return;
    }
    if (!IsCompleted) {
        const Connection* before = _node->GetInboundConnection(0);
        if (before && (before->id == 0 || IsSourceCompleted(*before))) {
            IsAvailable = true;
        }
    }
    if (IsAvailable) {
        logic->TurnOn();
    } else if (logic->IsON) {
        logic->TurnOff();
    }
}

// Worked out afresh each time, so a revoked source makes a completed node incomplete again, and
// the nodes after it are evaluated either way. Without incoming edges it counts as completed,
// while the OR node below does not.
void FTUEANDNode::EvaluateState() {
    IsCompleted = std::ranges::all_of(_node->inbound, [&](const Connection& edge) { return IsSourceCompleted(edge); });
    OnStateChanged();
}

void FTUEORNode::EvaluateState() {
    IsCompleted = std::ranges::any_of(_node->inbound, [&](const Connection& edge) { return IsSourceCompleted(edge); });
    OnStateChanged();
}

FTUEBaseStep::FTUEBaseStep(base::Ref<BaseNode> node, FTUEManager& manager, std::string asset)
    : assetName(std::move(asset)), _Node(std::move(node)), _manager(&manager) {
    ID = GetGlobalNodeID(_Node->id);
}

void FTUEBaseStep::RefreshPrereqs() {
    State = CheckPrereqs();
    Warmup();
}

void FTUEBaseStep::Run() {
    if (State <= Available) {
        State = RunningStartActions;
        Warmup();
    }
}

void FTUEBaseStep::Stop() {
    // CheckPrereqs knows no running state, so an ActionsRunned that arrives while Clear turns the
    // logics off is ignored. The other order would let it move the step on.
    State = CheckPrereqs();
    Clear();
}

bool FTUEBaseStep::IsRunning() const {
    return State == RunningStartActions || State == Running || State == RunningOutActions;
}

std::string FTUEBaseStep::GetGlobalNodeID(int nodeId) const {
    // Asset City and node 3 give "City*3". Edges hold node ids only, so they lead to steps of the
    // same asset.
    return assetName + "*" + std::to_string(nodeId);
}

bool FTUEBaseStep::IsSatisfied(const Connection& edge) const {
    const base::Ref<FTUEManager> manager = Manager();
    // rowFrom is the exit that the edge leaves by: an FTUEStep completed by exit 1 satisfies edges
    // with rowFrom 1, not those with 0.
    return manager && manager->IsStepOutIndex(GetGlobalNodeID(edge.id), edge.rowFrom);
}

// The first match decides: a disabled step is Off even when completed, and without a manager the
// step counts as Completed, so that nothing starts.
FTUENodeState FTUEBaseStep::CheckPrereqs() const {
    const base::Ref<FTUEManager> manager = Manager();
    if (const auto* step = dynamic_cast<const StepNode*>(_Node.Get()); step && step->disabled) {
        return Off;
    }
    if (!manager || manager->IsStepCompleted(ID)) {
        return Completed;
    }
    if (!std::ranges::all_of(_Node->inbound, [&](const Connection& edge) { return IsSatisfied(edge); })) {
        return Disabled;
    }
    // Keeps a step from being offered when progress already lies beyond it: in A to B to C, with
    // only C completed, A is Disabled although nothing comes before it.
    for (const Connection& edge : _Node->outbound) {
        // Only the first edge of each later step is followed; the graphs are checked for circles when loaded.
        for (base::Ref<FTUEBaseStep> later = manager->FindNode(GetGlobalNodeID(edge.id)); later;) {
            if (manager->IsStepCompleted(later->ID)) {
                return Disabled;
            }
            const auto& onwards = later->GraphNode()->outbound;
            later = onwards.empty() ? nullptr : manager->FindNode(GetGlobalNodeID(onwards.front().id));
        }
    }
    return Available;
}

void FTUEBaseStep::CompleteAtOnce() {
    State = Completed;
    // A combiner reached again after it has completed would announce itself twice and stop the current step.
    if (const base::Ref<FTUEManager> manager = Manager(); manager && !manager->IsStepCompleted(ID)) {
        manager->SucceedStep(ID, 0);
    }
}

FTUEStep::FTUEStep(const base::Ref<StepNode>& node, FTUEManager& manager, std::string asset)
    : FTUEBaseStep(node, manager, std::move(asset)) {}

void FTUEStep::CreateNodes() {
    FTUEManager& manager = *Manager();
    const StepNode& graph = Step();
    const auto add = [&](base::Ref<FTUENode> node) { nodes.emplace(node->Node()->id, std::move(node)); };
    for (const auto& trigger : graph.Triggers) {
        add(base::Make<FTUETriggerNode>(manager, trigger, *this));
    }
    for (const auto& action : graph.Actions) {
        add(base::Make<FTUEActionNode>(manager, action, *this));
    }
    for (const auto& combiner : graph.ORs.value_or(std::vector<base::Ref<ORNode>>{})) {
        add(base::Make<FTUEORNode>(combiner, *this));
    }
    for (const auto& combiner : graph.ANDs.value_or(std::vector<base::Ref<ANDNode>>{})) {
        add(base::Make<FTUEANDNode>(combiner, *this));
    }
}

base::Ref<FTUENode> FTUEStep::NodeById(int nodeId) const {
    const auto found = nodes.find(nodeId);
    return found == nodes.end() ? nullptr : found->second;
}

void FTUEStep::Clear() {
    for (const auto& [id, node] : std::map(nodes)) {
        node->Clear();
    }
}

bool FTUEStep::IsStepOutIndex(int index) const {
    const base::Ref<FTUEManager> manager = Manager();
    return manager && manager->GetStepCompletitionOutIndex(ID) == index;
}

bool FTUEStep::IsNodeCompleted(int nodeId) const {
    const base::Ref<FTUENode> node = NodeById(nodeId);
    return node && node->IsCompleted;
}

bool FTUEStep::IsNodeAvailable(int nodeId) const {
    const base::Ref<FTUENode> node = NodeById(nodeId);
    return node && node->IsAvailable;
}

void FTUEStep::ToggleNode(int nodeId) {
    if (const base::Ref<FTUENode> node = NodeById(nodeId)) {
        node->ToggleState();
    }
}

void FTUEStep::EvaluateNodeState(int nodeId) {
    if (nodeId == 0) {
        EvaluateRoot();
    } else if (const base::Ref<FTUENode> node = NodeById(nodeId)) {
        node->EvaluateState();
    }
}

bool FTUEStep::IsRowComplete(int row) const {
    // A row without edges counts as complete, and an edge to a missing node counts as not
    // completed.
    return std::ranges::all_of(Step().Root->GetInboundConnections(row), [&](const Connection& edge) {
        const base::Ref<FTUENode> source = NodeById(edge.id);
        return source && source->IsCompleted;
    });
}

void FTUEStep::EvaluateRoot() {
    if (State == Available) {
        if (IsRowComplete(StepNode::START_ROW)) {
            if (const base::Ref<FTUEManager> manager = Manager()) {
                manager->RunStep(ID);
            }
        }
    } else if (State == Running) {
        const int exits = static_cast<int>(Step().OutConnections.size());
        for (int exit = 0; exit < exits; ++exit) {
            if (IsRowComplete(exit + StepNode::OUT_ROW_OFFSET)) {
                // Both are set before RunActions, which reaches ActionsRunned in the same call
                // when the exit has no actions. With exit 1, State then goes from
                // RunningOutActions to Completed and SucceedStep gets 1.
                OutConnectionInProgress = exit;
                State = RunningOutActions;
                RunActions(exit + StepNode::OUT_ROW_OFFSET);
                return;
            }
        }
    }
}

void FTUEStep::RunActions(int row) {
    if (const Connection* first = Step().Root->GetOutboundConnectionFrom(row)) {
        EvaluateNodeState(first->id);
    } else {
        ActionsRunned();
    }
}

void FTUEStep::ActionsRunned() {
    // A completion that arrives after the step was stopped, from a request or the end of a frame, must not move a
    // step that is no longer current.
    if (!IsRunning()) {
        return;
    }
    // Counts on the order of the enum: RunningStartActions is followed by Running, and
    // RunningOutActions by Completed.
    State = static_cast<FTUENodeState>(static_cast<int>(State) + 1);
    const base::Ref<FTUEStep> self = this;
    Warmup();
    const base::Ref<FTUEManager> manager = Manager();
    // Warmup can carry the step to its end in a nested call, when a trigger completes at once and
    // its exit has no actions. SucceedStep has then run already, and the completed check keeps it
    // from running again.
    if (State == Completed && manager && !manager->IsStepCompleted(ID)) {
        manager->SucceedStep(ID, OutConnectionInProgress);
    }
}

void FTUEStep::Warmup() {
    // Only the marks are reset; logic that is on stays on until EvaluateState or Clear turns it
    // off.
    for (const auto& [id, node] : std::map(nodes)) {
        node->ClearState();
    }
    const RootNode& root = *Step().Root;
    switch (State) {
        case Available: {
            const std::vector<Connection> start = root.GetInboundConnections(StepNode::START_ROW);
            for (const Connection& edge : start) {
                Walk(edge);
            }
            if (start.empty()) {
                if (const base::Ref<FTUEManager> manager = Manager()) {
                    manager->RunStep(ID);
                }
            }
            break;
        }
        case RunningStartActions:
            RunActions(StepNode::START_ROW);
            break;
        case Running: {
            const int exits = static_cast<int>(Step().OutConnections.size());
            // A trigger may complete inside Walk and move State on, and the remaining exits must
            // then not be set up.
            for (int exit = 0; exit < exits && State == Running; ++exit) {
                for (const Connection& edge : root.GetInboundConnections(exit + StepNode::OUT_ROW_OFFSET)) {
                    Walk(edge);
                }
            }
            break;
        }
        default:
            break;
    }
}

void FTUEStep::Walk(const Connection& edge) {
    // The root has no run-time node: a walk never goes back through it.
    const base::Ref<FTUENode> node = NodeById(edge.id);
    if (!node) {
        return;
    }
    // The node nearest the root comes first, then its sources. With trigger 1 before trigger 2,
    // trigger 2 is found not available and trigger 1 is turned on; when 1 completes, its outgoing
    // edge evaluates 2 again. The walk ends only if the nodes form no circle.
    node->EvaluateState();
    for (const Connection& before : std::vector<Connection>(node->Node()->inbound)) {
        Walk(before);
    }
}

FTUENodeState FTUEANDStep::CheckPrereqs() const {
    const base::Ref<FTUEManager> manager = Manager();
    if (!manager || manager->IsStepCompleted(ID)) {
        return Completed;
    }
    const bool met = std::ranges::all_of(_Node->inbound, [&](const Connection& edge) { return IsSatisfied(edge); });
    return met ? Available : Disabled;
}

// Completes in the same call once satisfied. If it needs exit 0 of A and exit 1 of B, B leaving by
// exit 0 keeps it waiting. With no incoming edges it completes, whereas FTUEORStep then does not.
void FTUEANDStep::Warmup() {
    if (std::ranges::all_of(_Node->inbound, [&](const Connection& edge) { return IsSatisfied(edge); })) {
        CompleteAtOnce();
    }
}

FTUENodeState FTUEORStep::CheckPrereqs() const {
    const base::Ref<FTUEManager> manager = Manager();
    if (!manager || manager->IsStepCompleted(ID)) {
        return Completed;
    }
    const bool met = std::ranges::any_of(_Node->inbound, [&](const Connection& edge) { return IsSatisfied(edge); });
    return met ? Available : Disabled;
}

// One satisfied edge is enough, and a second one that follows finds the step completed, so
// CompleteAtOnce reports only the first.
void FTUEORStep::Warmup() {
    if (std::ranges::any_of(_Node->inbound, [&](const Connection& edge) { return IsSatisfied(edge); })) {
        CompleteAtOnce();
    }
}

}  // namespace tidecrown
