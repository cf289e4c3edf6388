/*
 * Gives tutorial logics their shared base: switching on and off, reading the graph node's text
 * parameters, finding scene nodes and reporting completion. A node turns its logic on and the
 * logic answers through Complete or SetCompleted; the node then passes the change along its edges,
 * and the last action of a chain also tells the step. Manager and node are held weakly and looked
 * up at each use, so a late completion finds null and does nothing. The factory picks a logic by
 * class name and falls back to a mock.
 */
#include "view/tutorial/ftue_logic_base.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/types/building_types.h"
#include "model/game/game_manager.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/scene/slot.h"
#include "view/tutorial/ftue_logic_tables.h"
#include "view/tutorial/ftue_manager.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

// The node owns its logic, so a strong reference back would keep both alive for ever. The graph
// node is held strongly, which keeps parameters and the id readable after the run-time node has
// gone.
FTUELogicBase::FTUELogicBase(FTUEManager& manager, FTUENode& node)
    : _manager(&manager), _node(&node), _graphNode(node.Node()) {}

void FTUELogicBase::TurnOn() {
    // Set before On, because On may complete the node at once, and a Clear reached from there
    // turns off only logic that is marked as on.
    IsON = true;
    On();
}

void FTUELogicBase::TurnOff() {
    Off();
    IsON = false;
}

// Each sign is searched for on its own, so signs combine: with ">=", value 5 and newValue 7, "="
// fails but ">" holds, and the result is true. Text with none of the signs gives false.
bool FTUELogicBase::Comparison(std::string_view comp, double value, double newValue) {
    return (comp.find(COMP_EQUALS) != std::string_view::npos && newValue == value) ||
           (comp.find(COMP_LESS) != std::string_view::npos && newValue < value) ||
           (comp.find(COMP_GREATER) != std::string_view::npos && newValue > value);
}

void FTUELogicBase::Complete() {
    const base::Ref<FTUENode> node = Node();
    if (!node) {
        return;
    }
    // This already starts the nodes after this one, so in a chain of three actions the first two
    // only hand on, and the third, with no outgoing edge, reports the end to the step.
    node->SetCompleted();
    if (_graphNode->outbound.empty()) {
        if (const base::Ref<FTUEStep> step = node->step()) {
            step->ActionsRunned();
        }
    }
}

void FTUELogicBase::CompleteNextFrame() {
    if (const base::Ref<FTUEManager> manager = Manager()) {
        manager->StartCoroutine(CompleteExecution());
    }
}

base::Task FTUELogicBase::CompleteExecution() {
    co_await base::EndOfFrame();
    Complete();
}

// A missing parameter and one without a value both read as empty text, so a caller that must tell
// them apart asks the graph node itself, as EnumValue does.
std::string FTUELogicBase::GetParameter(std::string_view name) const {
    const NodeParameter* parameter = _graphNode->parameters.GetParameter(name);
    return parameter && parameter->value ? *parameter->value : std::string();
}

bool FTUELogicBase::HasParameter(std::string_view name) const {
    return !GetParameter(name).empty();
}

int FTUELogicBase::GetIntParameter(std::string_view name, int defaultValue) const {
    const std::string text = GetParameter(name);
    if (text.empty()) {
        return defaultValue;
    }
    const std::optional<int> value = base::ParseInt(text);
    if (!value) {
        base::Log::Warning("[FTUE] {}: \"{}\" of {} is no whole number", Where(), text, name);
    }
    return value.value_or(defaultValue);
}

bool FTUELogicBase::GetBooleanParameter(std::string_view name, bool defaultValue) const {
    const std::string text = GetParameter(name);
    // Case counts: "true" and "1" give false even when the default is true; the default serves
    // empty text only.
    return text.empty() ? defaultValue : text == "True";
}

float FTUELogicBase::GetFloatParameter(std::string_view name, float defaultValue) const {
    std::string text = GetParameter(name);
    if (text.empty()) {
        return defaultValue;
    }
    // "0,5" reads as 0.5, and for the same reason "1,500" reads as 1.5, not as fifteen hundred.
    std::ranges::replace(text, ',', '.');
    const std::optional<float> value = base::ParseFloat(text);
    if (!value) {
        base::Log::Warning("[FTUE] {}: \"{}\" of {} is no number", Where(), text, name);
    }
    return value.value_or(defaultValue);
}

int FTUELogicBase::EnumValue(const base::EnumTable& table, std::string_view name) const {
    const std::string text = GetParameter(name);
    if (!_graphNode->parameters.GetParameter(name)) {
        return 0;
    }
    const std::optional<int> value = table.ValueOf(text);
    if (!value) {
        base::Log::Warning("[FTUE] {}: \"{}\" of {} is no {}", Where(), text, name, table.TypeName());
    }
    return value.value_or(0);
}

base::Ref<IconData> FTUELogicBase::GetImageParameter() const {
    return _graphNode->parameters.GetIcon();
}

base::Ref<engine::Node> FTUELogicBase::GetGameObject(std::string_view type, std::string_view id) const {
    const auto slotNode = [](std::optional<int> number) -> base::Ref<engine::Node> {
        const base::Ref<CityController> city = CityController::Instance();
        const base::Ref<Slot> slot = city && number ? city->GetSlot(*number) : nullptr;
        return slot ? base::Ref<engine::Node>(&slot->GetNode()) : nullptr;
    };
    if (type == TYPE_SLOT) {
        return slotNode(base::ParseInt(id));
    }
    if (type == TYPE_NPC_SLOT) {
        const std::optional<int> index = base::ParseInt(id);
        const auto& slots = CityFightsManager::SlotsNPC();
        // The id is a zero-based index here, not a slot number: with three places, "0" to "2"
        // pass. The cast keeps the comparison signed, and a place may be empty.
        if (!index || *index < 0 || *index >= static_cast<int>(slots.size()) || !slots[*index]) {
            return nullptr;
        }
        return &slots[*index]->GetNode();
    }
    if (type == TYPE_BUILDING) {
        const std::optional<int> kind = base::EnumTableOf<BuildingId>().ValueOf(id);
        const auto buildings = kind ? Game().buildings->GetAllBuildingsOfId(static_cast<BuildingId>(*kind))
                                    : BuildingsManager::BuildingList{};
        return buildings.empty() ? nullptr : slotNode(buildings.front()->slot_id);
    }
    return nullptr;
}

base::Ref<FTUEStep> FTUELogicBase::Step() const {
    const base::Ref<FTUENode> node = Node();
    return node ? node->step() : nullptr;
}

void FTUELogicBase::SetCompleted() const {
    if (const base::Ref<FTUENode> node = Node()) {
        node->SetCompleted();
    }
}

void FTUELogicBase::RevokeCompleted() const {
    if (const base::Ref<FTUENode> node = Node()) {
        node->RevokeCompleted();
    }
}

base::Ref<BaseController> FTUELogicBase::TopScreen() {
    constexpr const char* TEXT_POPUP = "FtuePopup";

    if (const base::Ref<BaseController> panel = UI().CurrentController()) {
        return panel;
    }
    for (const base::Ref<BaseController>& popup : UI().CurrentPopUps()) {
        if (popup->UIObjectType() != TEXT_POPUP) {
            return popup;
        }
    }
    return nullptr;
}

std::string FTUELogicBase::Where() const {
    const base::Ref<FTUEStep> step = Step();
    return fmt::format("{}.{}", step ? step->ID : std::string(), _graphNode->id);
}

void FTUEActionMock::On() {
    if (const base::Ref<FTUEManager> manager = Manager()) {
        manager->StartCoroutine(Wait());
    }
}

base::Task FTUEActionMock::Wait() {
    constexpr double STAND_BY = 0.5;  // seconds
    co_await base::Seconds(STAND_BY);
    CompleteNextFrame();
}

namespace {

// The table key is built from the kind's name, so kind "AutoTrigger" in family "Trigger" looks for
// "Ftue.Trigger.AutoTriggerLogic". A key spelt otherwise raises no error: the mock steps in, which
// lets an action chain go on after its wait but leaves a trigger uncompleted.
template <class Mock>
base::Ref<FTUELogicBase> CreateFrom(const LogicTable& table, std::string_view family, FTUEManager& manager,
                                    NodeTypes kind, FTUENode& node) {
    const std::string kindName = KindName(kind);
    const std::string className = fmt::format("Ftue.{}.{}Logic", family, kindName);
    if (const auto found = table.find(className); found != table.end()) {
        return found->second(manager, node);
    }
    base::Log::Warning("Mockup logic loaded for: " + kindName);
    return base::Make<Mock>(manager, node);
}

}  // namespace

base::Ref<FTUELogicBase> FTUELogicFactory::Create(FTUEManager& manager, NodeTypes kind, FTUEActionNode& node) {
    return CreateFrom<FTUEActionMock>(ActionLogicTable(), "Action", manager, kind, node);
}

base::Ref<FTUELogicBase> FTUELogicFactory::Create(FTUEManager& manager, NodeTypes kind, FTUETriggerNode& node) {
    return CreateFrom<FTUETriggerMock>(TriggerLogicTable(), "Trigger", manager, kind, node);
}

}  // namespace tidecrown
