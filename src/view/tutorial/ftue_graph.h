#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "engine/resources/asset_source.h"
#include "model/designdata/abstract_design_data_item.h"

namespace tidecrown {

class IconData;

/// The kinds of tutorial nodes. Triggers count from 1 (there is no 32), actions from 500. The name of a kind finds
/// its logic class and prefixes the parameters that an editor keeps aside.
NAMED_ENUM(NodeTypes, UIObjectClick = 1, UIPanelOpen, BuildingSlotClick, CityNPCClick, GameStat, PlayerInCityView,
           HeroSelected, UIPanelClosed, UIPopupOpen, TimerStarted, SliderValue, TimerCompleted, BuildingClick,
           RSSAmount, HeroLevelUp, WoundedTroopsAmount, AllianceHelpReqAmount, SkillPointsAmount, ItemsUsedAmount,
           ItemPurchaseEvent, BuildingConstructed, BuildingExists, AutoTrigger, TimerExists, PlayerInWorldView,
           TroopsExists, ReportOpen, UIPopupClosed, KingdomNPCClick, SendMarchOpened, StepCompleted,
           UnclaimedReward = 33, NpcDeath, NPCExists, UtilityItemExists, IsPlayerProfile, IsBooleanPref, MapPopupOpen,
           AbleToCraftItem, CurrentChatRoom, ThereAreCargoQuests, RewardClaimed, Mentor = 500, UIObjectHighlight,
           CameraAtGameObject, CloseUpImage, BlackScreenText, OpenPopup, GameObjectHighlight, UIListScroll, OpenPanel,
           SwipeAnim, AutoLock, NPCSpawn, NPCRemove, ToggleSpawn, BuildingRemove, CloseUIPanel, CloseUIPopup,
           SelectQuest, ResetQuest, ClickSlot, DebugLog, ClickBuilding, ClickCityNPC, UIArrowHighlight, ToggleQuestBar,
           ToggleInput, TextBox, ClearModel, ChangeLock, HideHUD, HideBottomBar, GrantRSS, Cinematics,
           ToggleNotification, DarkNPCAnim, ToggleController, ToggleUIListScroll, WaitTime, ToggleUILogs,
           SetBooleanPref);

[[nodiscard]] std::string KindName(NodeTypes kind);

/// One end of an edge. Every edge is kept on both of its nodes, with the same rows.
struct Connection {
    int id = 0;  // the node at the other end
    int rowFrom = 0;
    int rowTo = 0;
    bool operator==(const Connection&) const = default;
};

struct NodeParameter {
    std::string name;
    std::optional<std::string> value;
};

/// A node's named texts, in authoring order.
class NodeParameters final : public IIconsDataUser {
public:
    static constexpr const char* PARAM_MESSAGE = "Message";
    static constexpr const char* PARAM_TYPE = "Type";
    static constexpr const char* PARAM_ID = "ID";
    static constexpr const char* PARAM_IMAGE = "Image";
    static constexpr const char* PARAM_NPC_ID = "NPC ID";
    static constexpr const char* PARAM_SLOT_ID = "Slot ID";
    static constexpr const char* PARAM_LIST_ID = "List ID";
    static constexpr const char* PARAM_OBJECT_ID = "Object ID";
    static constexpr const char* PARAM_BOOLEAN = "Value (True/False)";
    static constexpr const char* PARAM_OFFSET = "Offset";
    static constexpr const char* PARAM_OFFSET_LEFT = "Offset Left";
    static constexpr const char* PARAM_OFFSET_RIGHT = "Offset Right";
    static constexpr const char* PARAM_OFFSET_TOP = "Offset Top";
    static constexpr const char* PARAM_SPEED = "Speed";
    static constexpr const char* PARAM_DELAY = "Delay";
    static constexpr const char* PARAM_VALUE = "Value";
    static constexpr const char* PARAM_COMPARISON = "Comparison (>,<,=)";
    static constexpr const char* PARAM_NO_BACKGROUND = "Hide bgr (True if yes)";
    static constexpr const char* PARAM_NO_FRAME = "Hide frame (True if yes)";
    static constexpr const char* PARAM_PERCENT = "Percent";
    static constexpr const char* PARAM_ANGLE = "Angle";
    static constexpr const char* PARAM_RAYCAST_PADDING_LEFT = "Raycast pad.left";
    static constexpr const char* PARAM_RAYCAST_PADDING_RIGHT = "Raycast pad.right";
    static constexpr const char* PARAM_RAYCAST_PADDING_TOP = "Raycast pad.top";
    static constexpr const char* PARAM_RAYCAST_PADDING_BOTTOM = "Raycast pad.bottom";
    static constexpr const char* PARAM_ANCHOR = "Anchor";
    static constexpr const char* PARAM_CONTROLLER = "Controller";
    static constexpr const char* PARAM_TARGET = "Target";
    static constexpr const char* PARAM_RESOURCE1 = "Resource1";
    static constexpr const char* PARAM_RESOURCE2 = "Resource2";
    static constexpr const char* PARAM_RESOURCE3 = "Resource3";
    static constexpr const char* PARAM_RESOURCE4 = "Resource4";
    static constexpr const char* PARAM_ALLIANCE_CURRENCY = "Alliance cur.";
    static constexpr const char* PARAM_HARD_CURRENCY = "Hard currency";
    static constexpr const char* PARAM_LEVEL = "Level";
    static constexpr const char* PARAM_TILE_TYPE = "Tile type";
    static constexpr const char* PARAM_PRESET1 = "Preset1";
    static constexpr const char* PARAM_PRESET2 = "Preset2";
    static constexpr const char* PARAM_INDEX = "Index";
    static constexpr const char* PARAM_LOCK_HUD = "Lock HUD (True/False)";
    static constexpr const char* PARAM_ACTIVE_TARGET = "Active Target (True/False)";
    static constexpr const char* PARAM_VERTICAL = "Vertical (True/False)";
    static constexpr const char* PARAM_HORIZONTAL = "Horizontal (True/False)";
    static constexpr const char* PARAM_ENABLED = "Is Enabled (True/False)";
    static constexpr const char* PARAM_VGROUP = "VGroup (True/False)";
    static constexpr const char* PARAM_VERTICAL_EXTRA = "Vertical Extra Value";
    static constexpr const char* PARAM_COMPLETED = "Completed (True/False)";
    static constexpr const char* PARAM_NO_DESTROY = "Do not destroy(True/False)";
    static constexpr const char* PARAM_USER = "User (True/False)";
    static constexpr const char* PARAM_ENEMY = "Enemy (True/False)";

    enum class NodeClass { Trigger, Action };

    /// The parameters that an editor offers for each kind, every value absent.
    [[nodiscard]] static const std::map<NodeClass, std::map<NodeTypes, NodeParameters>>& ParameterSetup();
    [[nodiscard]] static const NodeParameters* SetupOf(NodeClass nodeClass, NodeTypes kind);

    /// Exact, case included; null when there is none.
    [[nodiscard]] const NodeParameter* GetParameter(std::string_view name) const;
    [[nodiscard]] NodeParameter* GetParameter(std::string_view name);
    /// Replaces the value of a parameter that has the name, or appends one.
    void AddParameter(std::string_view name, std::optional<std::string> value);

    /// The icon named by "Image", kept once found.
    [[nodiscard]] base::Ref<IconData> GetIcon() const;
    void GiveTheIcons(const base::OrderedMap<std::string, base::Ref<IconData>>& icons) const override;

    /// Absent until the first parameter, for nodes made by an editor.
    std::optional<std::vector<NodeParameter>> parameters;

private:
    mutable std::string _requiredIconId;
    mutable base::Ref<IconData> _icon;
};

class BaseNode : public base::Object {
public:
    virtual void Init(int nodeId, std::pair<float, float> nodeCoords);
    /// Drops every edge to or from that node.
    virtual void UnlinkFrom(int nodeId);

    [[nodiscard]] size_t ParametersCount() const { return parameters.parameters ? parameters.parameters->size() : 0; }

    void CreateInboundConnection(int nodeId, int rowFrom, int rowTo);
    void CreateOutboundConnection(int nodeId, int rowFrom, int rowTo);
    void RemoveInboundConnection(int nodeId, int rowTo);
    void RemoveInboundConnection(int rowTo);
    void RemoveOutboundConnection(int rowFrom);

    [[nodiscard]] const Connection* GetInboundConnection(int rowTo) const;
    [[nodiscard]] std::vector<Connection> GetInboundConnections(int rowTo) const;
    [[nodiscard]] const Connection* GetOutboundConnectionFrom(int rowFrom) const;
    [[nodiscard]] const Connection* GetOutboundConnectionTo(int rowTo) const;

    /// For an editor, after it has stored the new kind: offers the new kind's parameters and keeps those it drops.
    void OnTypeChanged(NodeTypes prevType);
    /// Which half of the parameter table the node reads; none for roots, combiners and steps.
    [[nodiscard]] virtual std::optional<NodeParameters::NodeClass> Class() const { return std::nullopt; }

    int id = 0;
    std::pair<float, float> coords{};
    std::vector<Connection> inbound;
    std::vector<Connection> outbound;
    NodeParameters parameters;
    NodeTypes nodeType{};
    std::map<std::string, std::optional<std::string>> backup;  // an editor's, never stored
};

class RootNode final : public BaseNode {};
class TriggerNode final : public BaseNode {
public:
    [[nodiscard]] std::optional<NodeParameters::NodeClass> Class() const override {
        return NodeParameters::NodeClass::Trigger;
    }
};
class ActionNode final : public BaseNode {
public:
    [[nodiscard]] std::optional<NodeParameters::NodeClass> Class() const override {
        return NodeParameters::NodeClass::Action;
    }
};
class LogicalNode : public BaseNode {};
class ANDNode final : public LogicalNode {};
class ORNode final : public LogicalNode {};

/// A step: a root whose input rows are the start condition (0) and the exits (k + 1), and whose output rows lead
/// to the start actions (0) and to the actions of each exit (k + 1).
class StepNode final : public BaseNode {
public:
    static constexpr int START_ROW = 0;
    static constexpr int OUT_ROW_OFFSET = 1;

    void Init(int nodeId, std::pair<float, float> nodeCoords) override;
    void UnlinkFrom(int nodeId) override;

    int NextID() { return ++idIncrement; }
    void AddTrigger(base::Ref<TriggerNode> node);
    void AddAction(base::Ref<ActionNode> node);
    void AddAND(base::Ref<ANDNode> node);
    void AddOR(base::Ref<ORNode> node);
    void AddOutConnection();
    void RemOutConnections(int index);
    void RemoveNode(int nodeId);

    base::Ref<RootNode> Root;
    std::vector<base::Ref<TriggerNode>> Triggers;
    std::vector<base::Ref<ActionNode>> Actions;
    std::optional<std::vector<base::Ref<ANDNode>>> ANDs;
    std::optional<std::vector<base::Ref<ORNode>>> ORs;
    std::vector<std::string> OutConnections;
    /// First line: the tutorial's type; last line: the step's name. The analytics read both.
    std::string description;
    bool checkpoint = true;
    bool disabled = false;
    int idIncrement = 0;
    int idOutIncrement = 0;
};

class StepLogicalNode : public BaseNode {};
class StepORNode final : public StepLogicalNode {};
class StepANDNode final : public StepLogicalNode {};
class StepHUBNode final : public StepLogicalNode {
public:
    void Init(int nodeId, std::pair<float, float> nodeCoords) override;
    void AddOutConnection();
    void RemOutConnections(int index);

    std::vector<std::string> OutConnections;
    int idOutIncrement = 0;
};

/// One tutorial graph. Steps, OR, AND and hub nodes share one id space.
class Ftue final : public engine::Asset {
public:
    /// Reads our source form, in which each edge is written once, and checks the graph. Throws `engine::AssetError`
    /// naming the asset and the node.
    static base::Ref<Ftue> Read(engine::AssetSource& source, const std::string& path);
    static base::Ref<Ftue> Parse(std::string_view name, std::string_view text);

    int NextID() { return ++idIncrement; }

    std::vector<base::Ref<StepNode>> Steps;
    std::vector<base::Ref<StepORNode>> ORs;
    std::vector<base::Ref<StepANDNode>> ANDs;
    std::vector<base::Ref<StepHUBNode>> Hubs;
    int idIncrement = 0;
};

/// The list of graphs that the tutorial loads, in order.
class FTUEDebugInit final : public engine::Asset {
public:
    static constexpr const char* FILE_NAME = "FTUEDebugInit";

    static base::Ref<FTUEDebugInit> Read(engine::AssetSource& source, const std::string& path);

    /// Paths of graph assets; an empty entry is skipped.
    std::vector<std::string> ftueScenarios;
};
JSON_FIELDS(FTUEDebugInit, ftueScenarios);

}  // namespace tidecrown
