#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/log.h"
#include "base/ref.h"
#include "base/task.h"
#include "view/tutorial/ftue_graph.h"

namespace engine {
class Node;
}

namespace tidecrown {

class FTUEActionNode;
class FTUEManager;
class FTUENode;
class FTUEStep;
class FTUETriggerNode;
class BaseController;
class IconData;

/// What a tutorial node does: a trigger watches the game for its condition, an action does something to it.
class FTUELogicBase : public base::Object {
public:
    static constexpr const char* TYPE_SLOT = "Slot";
    static constexpr const char* TYPE_BUILDING = "Building";
    static constexpr const char* TYPE_NPC_SLOT = "NPCSlot";
    static constexpr const char* COMP_EQUALS = "=";
    static constexpr const char* COMP_LESS = "<";
    static constexpr const char* COMP_GREATER = ">";

    FTUELogicBase(FTUEManager& manager, FTUENode& node);

    /// The node calls it whenever it finds itself available, also while the logic is on.
    void TurnOn();
    void TurnOff();

    /// Null once the manager has gone, as after a restart.
    [[nodiscard]] base::Ref<FTUEManager> Manager() const { return _manager.Lock(); }
    /// Null once the steps have been rebuilt.
    [[nodiscard]] base::Ref<FTUENode> Node() const { return _node.Lock(); }
    [[nodiscard]] const BaseNode& GraphNode() const { return *_graphNode; }

    /// "<step>.<node>", for the log.
    [[nodiscard]] std::string Where() const;
    /// What a trigger reports of its node.
    void SetCompleted() const;
    void RevokeCompleted() const;
    /// The panel, or else the oldest popup that is not the tutorial's own text: the screen a tap or a grant is about.
    [[nodiscard]] static base::Ref<BaseController> TopScreen();

    bool IsON = false;

    /// True when `comp` holds one of "=", "<" and ">" that compares `newValue` with `value`.
    [[nodiscard]] static bool Comparison(std::string_view comp, double value, double newValue);

protected:
    virtual void On() {}
    virtual void Off() {}

    /// Marks the node completed, and ends the chain when this is its last action.
    void Complete();
    /// The same at the end of this frame, once what `On` started is in place.
    void CompleteNextFrame();

    /// The empty text when the node has no such parameter.
    [[nodiscard]] std::string GetParameter(std::string_view name) const;
    [[nodiscard]] bool HasParameter(std::string_view name) const;
    /// A value that does not read as the type gives the default, with a warning.
    [[nodiscard]] int GetIntParameter(std::string_view name, int defaultValue) const;
    /// Only "True" is true.
    [[nodiscard]] bool GetBooleanParameter(std::string_view name, bool defaultValue) const;
    /// A comma serves as the decimal point too.
    [[nodiscard]] float GetFloatParameter(std::string_view name, float defaultValue) const;
    /// The member of that exact name; the zero value when the parameter is missing or names no member.
    template <base::NamedEnum T>
    [[nodiscard]] T GetEnumParameter(std::string_view name) const {
        return static_cast<T>(EnumValue(base::EnumTableOf<T>(), name));
    }
    [[nodiscard]] base::Ref<IconData> GetImageParameter() const;

    /// A slot ("Slot"), a raider's place ("NPCSlot") or the slot of the first building of a kind ("Building").
    [[nodiscard]] base::Ref<engine::Node> GetGameObject(std::string_view type, std::string_view id) const;

    /// The step that owns the node, or null.
    [[nodiscard]] base::Ref<FTUEStep> Step() const;

private:
    base::Task CompleteExecution();
    [[nodiscard]] int EnumValue(const base::EnumTable& table, std::string_view name) const;

    base::Weak<FTUEManager> _manager;
    base::Weak<FTUENode> _node;
    base::Ref<BaseNode> _graphNode;
};

/// Stands for an action kind that has no logic: it completes after half a second.
class FTUEActionMock final : public FTUELogicBase {
public:
    using FTUELogicBase::FTUELogicBase;

protected:
    void On() override;

private:
    base::Task Wait();
};

/// Stands for a trigger kind that has no logic: it never completes.
class FTUETriggerMock final : public FTUELogicBase {
public:
    using FTUELogicBase::FTUELogicBase;
};

/// Makes the logic of a node from its kind's name.
class FTUELogicFactory {
public:
    static base::Ref<FTUELogicBase> Create(FTUEManager& manager, NodeTypes kind, FTUEActionNode& node);
    static base::Ref<FTUELogicBase> Create(FTUEManager& manager, NodeTypes kind, FTUETriggerNode& node);
};

}  // namespace tidecrown
