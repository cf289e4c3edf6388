/*
 * Models the tutorial graph: nodes with typed parameters and the edges between them. Two tables of
 * rows say which parameters each trigger and action kind offers; they are expanded once into a
 * lookup, which OnTypeChanged uses to fit a node's parameters to its new kind. Edges are stored on
 * nodes as plain records with the id of the other node and two row numbers, not as pointers, so
 * deleting a node means unlinking its id from the rest. A StepNode has edges of its own and also
 * contains a smaller graph of root, triggers, actions, ANDs and ORs.
 */
#include "view/tutorial/ftue_graph.h"

#include <algorithm>

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/icons_data.h"

namespace tidecrown {
namespace {

using P = NodeParameters;
using enum NodeTypes;

// One row gives the same parameter names, in the same order, to several kinds. That order becomes
// the order of the parameters on a new node.
struct KindRow {
    std::vector<NodeTypes> kinds;
    std::vector<const char*> names;
};

// clang-format off
const std::vector<KindRow> TRIGGER_ROWS = {
    {{UIObjectClick, BuildingSlotClick, AbleToCraftItem}, {P::PARAM_ID}},
    {{UIPanelOpen, UIPanelClosed, UIPopupOpen, UIPopupClosed}, {P::PARAM_TYPE, P::PARAM_CONTROLLER}},
    {{CityNPCClick, BuildingConstructed}, {P::PARAM_ID, P::PARAM_SLOT_ID}},
    {{PlayerInCityView, HeroSelected, HeroLevelUp, ItemPurchaseEvent, AutoTrigger, PlayerInWorldView,
      ThereAreCargoQuests, RewardClaimed}, {}},
    {{TimerStarted, TimerCompleted}, {P::PARAM_TYPE}},
    {{SliderValue}, {P::PARAM_ID, P::PARAM_VALUE, P::PARAM_PERCENT}},
    {{BuildingClick}, {P::PARAM_ID, P::PARAM_SLOT_ID, P::PARAM_ENABLED}},
    {{RSSAmount, TroopsExists}, {P::PARAM_TYPE, P::PARAM_VALUE, P::PARAM_BOOLEAN}},
    {{WoundedTroopsAmount, AllianceHelpReqAmount, SkillPointsAmount}, {P::PARAM_COMPARISON, P::PARAM_VALUE}},
    {{ItemsUsedAmount}, {P::PARAM_TYPE, P::PARAM_COMPARISON, P::PARAM_VALUE}},
    {{BuildingExists, CurrentChatRoom}, {P::PARAM_TYPE, P::PARAM_BOOLEAN}},
    {{TimerExists}, {P::PARAM_TYPE, P::PARAM_BOOLEAN, P::PARAM_COMPLETED}},
    {{ReportOpen}, {P::PARAM_TYPE, P::PARAM_TARGET, P::PARAM_BOOLEAN}},
    {{KingdomNPCClick}, {P::PARAM_ID, P::PARAM_LEVEL}},
    {{SendMarchOpened}, {P::PARAM_TILE_TYPE}},
    {{StepCompleted}, {P::PARAM_TARGET, P::PARAM_BOOLEAN}},
    {{UnclaimedReward, IsPlayerProfile}, {P::PARAM_BOOLEAN}},
    {{NpcDeath}, {P::PARAM_SLOT_ID}},
    {{NPCExists}, {P::PARAM_SLOT_ID, P::PARAM_BOOLEAN}},
    {{UtilityItemExists, IsBooleanPref}, {P::PARAM_ID, P::PARAM_BOOLEAN}},
    {{MapPopupOpen}, {P::PARAM_CONTROLLER, P::PARAM_USER, P::PARAM_ENEMY}},
};

// A kind belongs in one row per table: Expand starts its list afresh at each mention, so a second
// row would replace the first instead of adding to it.
const std::vector<KindRow> ACTION_ROWS = {
    {{Mentor}, {P::PARAM_MESSAGE, P::PARAM_NO_BACKGROUND, P::PARAM_ENABLED, P::PARAM_NO_DESTROY}},
    {{UIObjectHighlight}, {P::PARAM_ID, P::PARAM_NO_BACKGROUND, P::PARAM_NO_FRAME, P::PARAM_RAYCAST_PADDING_LEFT,
                           P::PARAM_RAYCAST_PADDING_RIGHT, P::PARAM_RAYCAST_PADDING_TOP,
                           P::PARAM_RAYCAST_PADDING_BOTTOM, P::PARAM_ACTIVE_TARGET, P::PARAM_VERTICAL_EXTRA,
                           P::PARAM_NO_DESTROY, P::PARAM_OFFSET}},
    {{CameraAtGameObject, GameObjectHighlight}, {P::PARAM_TYPE, P::PARAM_ID, P::PARAM_OFFSET, P::PARAM_OFFSET_LEFT}},
    {{CloseUpImage}, {P::PARAM_IMAGE, P::PARAM_MESSAGE}},
    {{BlackScreenText}, {P::PARAM_MESSAGE, P::PARAM_NO_BACKGROUND}},
    {{OpenPopup}, {P::PARAM_ID, P::PARAM_PRESET1, P::PARAM_PRESET2, P::PARAM_INDEX}},
    {{UIListScroll}, {P::PARAM_LIST_ID, P::PARAM_OBJECT_ID, P::PARAM_VGROUP}},
    {{OpenPanel, SelectQuest, ResetQuest, ClickSlot, Cinematics}, {P::PARAM_ID}},
    {{SwipeAnim}, {P::PARAM_OBJECT_ID, P::PARAM_OFFSET_LEFT, P::PARAM_OFFSET_RIGHT, P::PARAM_OFFSET_TOP,
                   P::PARAM_SPEED, P::PARAM_DELAY}},
    {{AutoLock, CloseUIPanel, CloseUIPopup, ClearModel}, {P::PARAM_TYPE}},
    {{NPCSpawn}, {P::PARAM_NPC_ID, P::PARAM_SLOT_ID}},
    {{NPCRemove, BuildingRemove}, {P::PARAM_SLOT_ID}},
    {{ToggleSpawn, ToggleQuestBar, ToggleInput, HideBottomBar, ToggleNotification, ToggleController, ToggleUILogs},
     {P::PARAM_BOOLEAN}},
    {{DebugLog}, {P::PARAM_MESSAGE}},
    {{ClickBuilding, ClickCityNPC}, {P::PARAM_ID, P::PARAM_SLOT_ID}},
    {{UIArrowHighlight}, {P::PARAM_ID, P::PARAM_ANGLE, P::PARAM_OFFSET}},
    {{TextBox}, {P::PARAM_ID, P::PARAM_MESSAGE, P::PARAM_NO_BACKGROUND, P::PARAM_ANCHOR, P::PARAM_OFFSET_LEFT,
                 P::PARAM_OFFSET_TOP, P::PARAM_ENABLED}},
    {{ChangeLock}, {P::PARAM_TYPE, P::PARAM_BOOLEAN}},
    {{HideHUD}, {P::PARAM_BOOLEAN, P::PARAM_LOCK_HUD}},
    {{GrantRSS}, {P::PARAM_RESOURCE1, P::PARAM_RESOURCE2, P::PARAM_RESOURCE3, P::PARAM_RESOURCE4,
                  P::PARAM_ALLIANCE_CURRENCY, P::PARAM_HARD_CURRENCY}},
    {{DarkNPCAnim}, {P::PARAM_NPC_ID, P::PARAM_VALUE, P::PARAM_TARGET}},
    {{ToggleUIListScroll}, {P::PARAM_LIST_ID, P::PARAM_VERTICAL, P::PARAM_HORIZONTAL}},
    {{WaitTime}, {P::PARAM_VALUE}},
    {{SetBooleanPref}, {P::PARAM_ID, P::PARAM_BOOLEAN}},
};
// clang-format on

std::map<NodeTypes, NodeParameters> Expand(const std::vector<KindRow>& rows) {
    std::map<NodeTypes, NodeParameters> table;
    for (const KindRow& row : rows) {
        for (const NodeTypes kind : row.kinds) {
            NodeParameters& setup = table[kind];
            // Creates the list even for a row without names, so such a kind offers an empty list.
            // OnTypeChanged dereferences it without a check and relies on that.
            setup.parameters.emplace();
            for (const char* name : row.names) {
                setup.parameters->push_back({name, std::nullopt});
            }
        }
    }
    return table;
}

template <class Predicate>
void EraseConnections(std::vector<Connection>& list, Predicate predicate) {
    std::erase_if(list, predicate);
}

template <class List>
const Connection* FirstWhere(const List& list, auto predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    // The pointer leads into the searched vector, so adding or removing edges can invalidate it.
    return found == list.end() ? nullptr : &*found;
}

// Exits are known by position, so taking one out shifts those behind it. Removing index 1 from
// Out, Out1, Out2 drops the edges of row 1 and moves those of row 2 to row 1, where Out2 now
// stands.
void RemoveExit(std::vector<std::string>& exits, std::vector<Connection>& outbound, int index) {
    if (index >= 0 && index < static_cast<int>(exits.size())) {
        exits.erase(exits.begin() + index);
    }
    // The edges of the removed exit must go before the renumbering; otherwise those moved down
    // from the next row would be erased with them.
    std::erase_if(outbound, [&](const Connection& edge) { return edge.rowFrom == index; });
    for (Connection& edge : outbound) {
        if (edge.rowFrom > index) {
            --edge.rowFrom;
        }
    }
}

}  // namespace

std::string KindName(NodeTypes kind) {
    return base::EnumName(kind);
}

const std::map<NodeParameters::NodeClass, std::map<NodeTypes, NodeParameters>>& NodeParameters::ParameterSetup() {
    // Built on the first call and constant afterwards, so pointers from SetupOf stay valid. It
    // reads the two row vectors, so it must not be called while other files' globals are being
    // initialised, when the rows may not exist yet.
    static const std::map<NodeClass, std::map<NodeTypes, NodeParameters>> table = {
        {NodeClass::Trigger, Expand(TRIGGER_ROWS)},
        {NodeClass::Action, Expand(ACTION_ROWS)},
    };
    return table;
}

const NodeParameters* NodeParameters::SetupOf(NodeClass nodeClass, NodeTypes kind) {
    // A class that is missing from the table throws std::out_of_range, while an unlisted kind
    // gives null.
    const auto& kinds = ParameterSetup().at(nodeClass);
    const auto found = kinds.find(kind);
    return found == kinds.end() ? nullptr : &found->second;
}

const NodeParameter* NodeParameters::GetParameter(std::string_view name) const {
    // No list at all and a list without this name both give null. The result points into the
    // vector and does not survive adding or erasing parameters.
    if (!parameters) {
        return nullptr;
    }
    const auto found = std::ranges::find(*parameters, name, &NodeParameter::name);
    return found == parameters->end() ? nullptr : &*found;
}

NodeParameter* NodeParameters::GetParameter(std::string_view name) {
    // Casting const away is sound because this overload is called on an object that is not const.
    return const_cast<NodeParameter*>(std::as_const(*this).GetParameter(name));
}

void NodeParameters::AddParameter(std::string_view name, std::optional<std::string> value) {
    // Names stay unique this way: a second add overwrites the value, and an empty optional clears
    // it.
    if (NodeParameter* existing = GetParameter(name)) {
        existing->value = std::move(value);
        return;
    }
    if (!parameters) {
        parameters.emplace();
    }
    parameters->push_back({std::string(name), std::move(value)});
}

base::Ref<IconData> NodeParameters::GetIcon() const {
    // The icon is looked up on first use and then kept. While none has been found, each call asks
    // again.
    if (!_icon) {
        Design().icons->GetIconUsersReception().AskTheIcons(*this);
    }
    return _icon;
}

// Receives the icon table and picks this node's entry from it. It is const because it just fills
// the cached id and icon.
void NodeParameters::GiveTheIcons(const base::OrderedMap<std::string, base::Ref<IconData>>& icons) const {
    // The id comes from PARAM_IMAGE unless one is already set, and a non-empty id is then reused
    // by later calls.
    if (_requiredIconId.empty()) {
        const NodeParameter* image = GetParameter(PARAM_IMAGE);
        _requiredIconId = image && image->value ? *image->value : std::string();
    }
    if (_requiredIconId.empty()) {
        base::Log::Warning("[\u200BShowInUI]Icon id can not be null or empty");
        return;
    }
    _icon = icons.ValueOr(_requiredIconId);
    if (!_icon) {
        base::Log::Warning("[\u200BShowInUI]Icon with id={} was not found", _requiredIconId);
    }
}

void BaseNode::Init(int nodeId, std::pair<float, float> nodeCoords) {
    id = nodeId;
    coords = nodeCoords;
    inbound.clear();
    outbound.clear();
    // A fresh object also drops the cached icon and its id, not just the parameter list.
    parameters = NodeParameters();
}

// Clears edges in both directions on this node alone; the other node still has its own records and
// needs the same call.
void BaseNode::UnlinkFrom(int nodeId) {
    EraseConnections(inbound, [&](const Connection& edge) { return edge.id == nodeId; });
    EraseConnections(outbound, [&](const Connection& edge) { return edge.id == nodeId; });
}

void BaseNode::CreateInboundConnection(int nodeId, int rowFrom, int rowTo) {
    inbound.push_back({nodeId, rowFrom, rowTo});
}

void BaseNode::CreateOutboundConnection(int nodeId, int rowFrom, int rowTo) {
    outbound.push_back({nodeId, rowFrom, rowTo});
}

// Takes out the edges from one particular node into this row. The overload without a node id
// empties the row.
void BaseNode::RemoveInboundConnection(int nodeId, int rowTo) {
    EraseConnections(inbound, [&](const Connection& edge) { return edge.rowTo == rowTo && edge.id == nodeId; });
}

void BaseNode::RemoveInboundConnection(int rowTo) {
    EraseConnections(inbound, [&](const Connection& edge) { return edge.rowTo == rowTo; });
}

void BaseNode::RemoveOutboundConnection(int rowFrom) {
    EraseConnections(outbound, [&](const Connection& edge) { return edge.rowFrom == rowFrom; });
}

// Several edges can enter one row; this returns the one added first, and GetInboundConnections
// returns copies of them all.
const Connection* BaseNode::GetInboundConnection(int rowTo) const {
    return FirstWhere(inbound, [&](const Connection& edge) { return edge.rowTo == rowTo; });
}

std::vector<Connection> BaseNode::GetInboundConnections(int rowTo) const {
    std::vector<Connection> row;
    std::ranges::copy_if(inbound, std::back_inserter(row), [&](const Connection& edge) { return edge.rowTo == rowTo; });
    return row;
}

const Connection* BaseNode::GetOutboundConnectionFrom(int rowFrom) const {
    return FirstWhere(outbound, [&](const Connection& edge) { return edge.rowFrom == rowFrom; });
}

const Connection* BaseNode::GetOutboundConnectionTo(int rowTo) const {
    return FirstWhere(outbound, [&](const Connection& edge) { return edge.rowTo == rowTo; });
}

// Call this after nodeType has been set, with the former kind as the argument. A kind without a
// setup leaves the parameters untouched.
void BaseNode::OnTypeChanged(NodeTypes prevType) {
    const std::optional<NodeParameters::NodeClass> nodeClass = Class();
    const NodeParameters* setup = nodeClass ? NodeParameters::SetupOf(*nodeClass, nodeType) : nullptr;
    if (!setup) {
        return;
    }
    if (!parameters.parameters) {
        parameters.parameters.emplace();
    }
    const std::string newPrefix = KindName(nodeType) + "_";
    for (const NodeParameter& offered : *setup->parameters) {
        // Parameters that both kinds offer keep their current value. The others come from the
        // backup of an earlier time as this kind, or else from the setup.
        if (!parameters.GetParameter(offered.name)) {
            const auto kept = backup.find(newPrefix + offered.name);
            parameters.parameters->push_back({offered.name, kept != backup.end() ? kept->second : offered.value});
        }
    }
    // Dropped values are filed under the former kind. Going from UIArrowHighlight to OpenPanel
    // keeps PARAM_ID and stores PARAM_ANGLE and PARAM_OFFSET as "UIArrowHighlight_" plus their
    // names; going back finds them there.
    const std::string oldPrefix = KindName(prevType) + "_";
    std::vector<NodeParameter>& list = *parameters.parameters;
    for (auto it = list.begin(); it != list.end();) {
        if (setup->GetParameter(it->name)) {
            ++it;
        } else {
            backup[oldPrefix + it->name] = it->value;
            // Erasing invalidates the iterator, so the loop continues from the one that erase
            // returns.
            it = list.erase(it);
        }
    }
}

void StepNode::Init(int nodeId, std::pair<float, float> nodeCoords) {
    constexpr std::pair<float, float> ROOT_PLACE = {150, 150};

    BaseNode::Init(nodeId, nodeCoords);
    Root = base::Make<RootNode>();
    // The root takes id 0 inside each step, so no other node of the step should use that id.
    Root->Init(0, ROOT_PLACE);
    Triggers.clear();
    Actions.clear();
    OutConnections = {"Out"};
}

void StepNode::UnlinkFrom(int nodeId) {
    BaseNode::UnlinkFrom(nodeId);
    // The root keeps its own edge lists, which the base class does not reach.
    Root->UnlinkFrom(nodeId);
}

void StepNode::AddTrigger(base::Ref<TriggerNode> node) {
    Triggers.push_back(std::move(node));
}

void StepNode::AddAction(base::Ref<ActionNode> node) {
    Actions.push_back(std::move(node));
}

void StepNode::AddAND(base::Ref<ANDNode> node) {
    // The list is created with the first AND node, so a step without any has no list rather than
    // an empty one. ORs work the same way.
    if (!ANDs) {
        ANDs.emplace();
    }
    ANDs->push_back(std::move(node));
}

void StepNode::AddOR(base::Ref<ORNode> node) {
    if (!ORs) {
        ORs.emplace();
    }
    ORs->push_back(std::move(node));
}

void StepNode::AddOutConnection() {
    // The counter does not go down when an exit is removed, so names are not handed out twice:
    // with the counter at 2, the next exit is Out3 even if Out1 is gone.
    OutConnections.push_back("Out" + std::to_string(++idOutIncrement));
}

void StepNode::RemOutConnections(int index) {
    RemoveExit(OutConnections, outbound, index);
}

void StepNode::RemoveNode(int nodeId) {
    Root->UnlinkFrom(nodeId);
    // The lists hold different node types, hence the generic lambda. Each list loses the node if
    // it is there, and the nodes that remain lose their edges to it, so no edge is left pointing
    // at a deleted id.
    const auto removeFrom = [&](auto& list) {
        std::erase_if(list, [&](const auto& node) { return node->id == nodeId; });
        for (const auto& node : list) {
            node->UnlinkFrom(nodeId);
        }
    };
    removeFrom(Triggers);
    removeFrom(Actions);
    // These two lists may not exist, unlike triggers and actions.
    if (ANDs) {
        removeFrom(*ANDs);
    }
    if (ORs) {
        removeFrom(*ORs);
    }
}

void StepHUBNode::Init(int nodeId, std::pair<float, float> nodeCoords) {
    BaseNode::Init(nodeId, nodeCoords);
    OutConnections = {"Out"};
}

void StepHUBNode::AddOutConnection() {
    OutConnections.push_back("Out" + std::to_string(++idOutIncrement));
}

// Exits here are renumbered just as in StepNode, through the same helper.
void StepHUBNode::RemOutConnections(int index) {
    RemoveExit(OutConnections, outbound, index);
}

}  // namespace tidecrown
