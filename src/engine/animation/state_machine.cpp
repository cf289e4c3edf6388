/*
 * Builds a state machine from its JSON asset in two passes over the states: the first records
 * their names, the second fills in clips, transitions and behaviours. Transitions hold indexes
 * into the list of states, not names, so the list must be complete and keep its order before a
 * target is looked up. A bad key or target raises a JSON error.
 */
#include "engine/animation/state_machine.h"

#include "engine/scene/behaviour_table.h"

namespace engine {
namespace {

namespace json = base::json;

// The error speaks of a field too, since a key that neither `ReadState` nor the clip recognises
// arrives here, misspelt ones included.
base::Ref<StateBehaviour> ReadStateBehaviour(std::string_view name, json::Node fields, AssetSource& source) {
    const Behaviour::Factory factory = BehaviourTable::Current().Find(name);
    base::Ref<StateBehaviour> behaviour = factory ? factory().As<StateBehaviour>() : nullptr;
    if (!behaviour) {
        throw json::Error("there is no such field or state behaviour");
    }
    Fields::Of(*behaviour).Read(fields, {source});
    return behaviour;
}

}  // namespace

base::Ref<StateMachine> StateMachine::Read(AssetSource& source, const std::string& path) {
    const std::optional<AssetSource::File> file = source.Open(path, {".animator.json"});
    if (!file) {
        return nullptr;
    }
    base::Ref<StateMachine> machine = base::Make<StateMachine>();
    machine->_file = file->name;
    AssetSource::ReadJson(*file, [&](json::Node root) {
        // The names come first, so that a transition may lead ahead.
        const std::optional<json::Node> states = root.Find("states");
        if (!states || states->GetKind() != json::Kind::Object || states->Size() == 0) {
            throw json::Error("states: expected an object with one state at least");
        }
        states->ForEachMember(
            [&](std::string_view name, json::Node) { machine->_states.push_back({std::string(name)}); });
        // The members may come in any order: "on" can stand before "states", since its targets
        // need no more than the names.
        root.ForEachMember([&](std::string_view key, json::Node value) {
            if (key == "states") {
                machine->ReadStates(value, source);
            } else if (key == "on") {
                machine->_fromAnyState = machine->ReadTransitions(value);
            } else if (key != "note") {
                throw json::Error("a state machine has no such field");
            }
        });
    });
    return machine;
}

// If two states share a name, the first is found.
std::optional<size_t> StateMachine::IndexOf(std::string_view state) const {
    const auto found = std::ranges::find(_states, state, &State::name);
    return found == _states.end() ? std::nullopt : std::optional<size_t>(found - _states.begin());
}

// Pairs descriptions with states by position, so this walk must meet the members in the same order
// as the one that recorded the names.
void StateMachine::ReadStates(json::Node states, AssetSource& source) {
    size_t index = 0;
    states.ForEachMember([&](std::string_view, json::Node state) { ReadState(state, _states.at(index++), source); });
}

void StateMachine::ReadState(json::Node description, State& state, AssetSource& source) const {
    // A state can describe its clip in place: keys that are not the state's own are offered to
    // this clip, and those that it turns down are taken as names of behaviours.
    const base::Ref<Clip> ownClip = base::Make<Clip>();
    ownClip->SetName(state.name);
    state.clip = ownClip;
    description.ForEachMember([&](std::string_view key, json::Node value) {
        if (key == "clip") {
            state.clip = detail::Resolve<Clip>(value.AsString(), {source});
        } else if (key == "speed") {
            json::Read(value, state.speed);
        } else if (key == "on") {
            state.onTrigger = ReadTransitions(value);
        } else if (key == "when") {
            state.onBool = ReadTransitions(value);
        } else if (key == "next") {
            state.next = ReadTarget(value);
        } else if (!ownClip->ReadMember(key, value)) {
            state.behaviours.push_back(ReadStateBehaviour(key, value, source));
        }
    });
}

std::vector<StateMachine::Transition> StateMachine::ReadTransitions(json::Node targets) const {
    std::vector<Transition> transitions;
    targets.ForEachMember([&](std::string_view parameter, json::Node target) {
        const bool negated = parameter.starts_with('!');
        // For example, "!grounded" becomes the parameter "grounded" with `wanted` false, and
        // "grounded" the same parameter with `wanted` true.
        transitions.push_back({std::string(parameter.substr(negated ? 1 : 0)), !negated, ReadTarget(target)});
    });
    return transitions;
}

size_t StateMachine::ReadTarget(json::Node name) const {
    const std::optional<size_t> index = IndexOf(name.AsString());
    if (!index) {
        throw json::Error(fmt::format("there is no state \"{}\"", name.AsString()));
    }
    return *index;
}

}  // namespace engine
