/*
 * Runs each live animator once a frame: it takes the transitions that are due, moves the state's
 * time on, poses the clip, plays the clip events that were passed, and follows the state's
 * successor. Entering a state binds the clip's tracks to nodes and behaviours, and posing then
 * writes through those bindings. Triggers, bools, bindings and time belong to the current run and
 * are dropped by a rewind. Hooks and events can change the animator in the middle of a step, so
 * _visit changes at every entry and rewind, and a step that sees a new number stops.
 */
#include "engine/animation/animator.h"

#include "base/clock.h"
#include "base/log.h"
#include "engine/animation/state_machine.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/internals.h"
#include "engine/scene/live_list.h"

namespace engine {
namespace {

/// Ends a frame's transitions when states pass one another round in a ring.
constexpr int MAX_TRANSITIONS_IN_A_FRAME = 16;

using Driver = void (*)(void*, Vec4);

// Returns plain functions, so that a node's own fields are driven through the same pointer type as
// a behaviour's. The last case is "active", the one name left that RequireDrivable lets through; a
// value of 1 or more activates the node.
Driver NodeDriver(std::string_view field) {
    if (field == "position") {
        return [](void* node, Vec4 value) { static_cast<Node*>(node)->SetLocalPosition(value); };
    }
    if (field == "rotation") {
        return [](void* node, Vec4 value) { static_cast<Node*>(node)->SetLocalEuler(value); };
    }
    if (field == "scale") {  // two numbers leave the depth alone
        return [](void* node, Vec4 value) {
            static_cast<Node*>(node)->SetLocalScale({value.x, value.y, value.z == 0 ? 1 : value.z});
        };
    }
    return [](void* node, Vec4 value) { static_cast<Node*>(node)->SetActive(value.x >= 1); };
}

// A state with a successor plays once even if its clip loops, or it would never hand over. A clip
// without length cannot repeat, as the rounds are found by dividing by the length.
bool Repeats(const StateMachine::State& state) {
    return state.clip->Loops() && state.clip->Length() > 0 && !state.next;
}

}  // namespace

/// A track of the current clip, and what it drives.
struct Animator::Binding {
    const Curve* curve;
    base::Weak<Node> node;
    base::Weak<Behaviour> behaviour;  // none for the node's own fields
    void* field;
    Driver drive;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::AdvanceAll() {
    const std::span<Animator* const> live = LiveList<Animator>::Members();
    // Works on a copy with strong references, because a hook may enable, disable or release
    // animators and so change the live list during the loop. For the same reason each one is
    // checked again before its turn.
    for (const base::Ref<Animator>& animator : std::vector<base::Ref<Animator>>(live.begin(), live.end())) {
        if (animator->IsLive() && animator->_machine) {
            const float seconds = animator->unscaledTime ? base::Clock::UnscaledDeltaTime() : base::Clock::DeltaTime();
            // An error in one animator is logged and the others still advance.
            base::CatchAndLog([&] { animator->Advance(seconds); });
        }
    }
}

void Animator::SetMachine(base::Ref<StateMachine> machine) {
    // Comes first, since the bindings point into the old machine's curves. The new machine's first
    // state is entered at the next advance, unless Play comes earlier.
    Rewind();
    _machine = std::move(machine);
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set again while it waits counts once and keeps its place in the order.
    if (std::ranges::find(_triggers, name) == _triggers.end()) {
        _triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (value) {
        _trueBools.emplace(name);
    } else {
        _trueBools.erase(std::string(name));
    }
}

bool Animator::Play(std::string_view state, float progress) {
    const std::optional<size_t> index = _machine ? _machine->IndexOf(state) : std::nullopt;
    if (index) {
        // Half way through a clip of 4 seconds starts at 2 seconds. Before the first advance, this
        // takes the place of entering state 0.
        Enter(*index, Clamp01(progress) * _machine->States()[*index].clip->Length());
    }
    return index.has_value();
}

std::string Animator::StateName() const {
    // With a machine set but nothing entered yet, this already names state 0.
    return _machine ? _machine->States()[_state].name : std::string();
}

float Animator::StateProgress() const {
    const float length = _machine ? _machine->States()[_state].clip->Length() : 0;
    // Not wrapped at the end: 5 seconds in a clip of 2 seconds gives 2.5. A clip without length
    // counts as played through.
    return length > 0 ? static_cast<float>(_time / length) : 1;
}

std::vector<base::Ref<Clip>> Animator::Clips() const {
    std::vector<base::Ref<Clip>> clips;
    if (_machine) {
        std::ranges::transform(_machine->States(), std::back_inserter(clips), &StateMachine::State::clip);
    }
    return clips;
}

void Animator::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("machine", _machine);
    fields.Add("speed", speed);
    fields.Add("unscaledTime", unscaledTime);
}

void Animator::WhenEnabled() {
    LiveList<Animator>::Add(this, _slot);
}

void Animator::WhenDisabled() {
    LiveList<Animator>::Remove(_slot);
    // Disabling the component alone keeps the state, the parameters and the time for when it is
    // enabled again.
    if (!GetNode().IsActiveInScene()) {
        Rewind();
    }
}

void Animator::Rewind() {
    _triggers.clear();
    _trueBools.clear();
    _bindings.clear();
    _state = 0;
    _time = 0;
    _entered = false;
    // Tells a step that is still running further up the stack that its state is gone.
    ++_visit;
}

// Hooks and events may do anything to the animator, so each step checks that it is still in the same visit.
void Animator::Advance(float seconds) {
    // Keeps the machine alive through the step even if a hook replaces it.
    const base::Ref<StateMachine> machine = _machine;
    if (!_entered) {
        Enter(0);
    }
    // Several transitions can be taken in one frame. _entered is tested before each, because a
    // hook may have rewound the animator or removed its machine.
    for (int taken = 0; taken < MAX_TRANSITIONS_IN_A_FRAME && _entered && TakeTransition();) {
        ++taken;
    }
    if (!_entered) {
        return;
    }
    const StateMachine::State& state = _machine->States()[_state];
    const unsigned visit = _visit;
    // A clip that does not repeat is posed up to the frame that passes its end, then left alone.
    // With a length of 1, a step from 0.98 to 1.03 still poses the end; the next frame does not.
    const bool wasOver = _time > state.clip->Length() && !Repeats(state);
    // A negative speed holds the state still rather than playing it backwards.
    _time += std::max(0.0F, seconds * speed * state.speed);
    if (!wasOver) {
        Pose();
    }
    if (visit == _visit) {
        PlayEvents(_time);
    }
    // The successor follows only after the last events have played. It starts at 0, and the time
    // beyond the end is not carried over.
    if (visit == _visit && state.next && _time >= state.clip->Length()) {
        Enter(*state.next);
    }
}

bool Animator::TakeTransition() {
    const StateMachine::State& state = _machine->States()[_state];
    // The oldest trigger goes first, and the state's own transitions go before those from any
    // state. A trigger that finds no transition stays in the list for a later state.
    for (auto trigger = _triggers.begin(); trigger != _triggers.end(); ++trigger) {
        for (const auto* transitions : {&state.onTrigger, &_machine->FromAnyState()}) {
            const auto found = std::ranges::find(*transitions, *trigger, &StateMachine::Transition::parameter);
            if (found != transitions->end()) {
                // Removed before entering, as hooks may change the list, and one that sets the
                // same trigger again must not lose it.
                _triggers.erase(trigger);
                Enter(found->target);
                return true;
            }
        }
    }
    for (const StateMachine::Transition& transition : state.onBool) {
        // A bool that was never set counts as false, so a transition that wants false can be taken
        // at once.
        if (GetBool(transition.parameter) == transition.wanted) {
            Enter(transition.target);
            return true;
        }
    }
    return false;
}

void Animator::Enter(size_t index, double time) {
    const base::Ref<StateMachine> machine = _machine;
    const StateMachine::State& state = machine->States()[index];
    const unsigned visit = ++_visit;
    _entered = true;
    _state = index;
    _time = time;
    // Events before the starting time are skipped, while one exactly at it still plays: starting
    // at 1 second passes over an event at 0.5 but not one at 1.
    _eventsPlayed = std::ranges::count_if(state.clip->Events(), [time](auto& event) { return event.time < time; });
    Bind();
    Pose();
    for (const base::Ref<StateBehaviour>& behaviour : state.behaviours) {
        behaviour->WhenStateEntered(*this, state.name);
    }
    OnStateEntered.Raise(state.name);
    // If a hook has moved on, the current state is another one and this time does not apply to it.
    if (visit == _visit) {
        PlayEvents(time);
    }
}

void Animator::Bind() {
    _bindings.clear();
    for (const Clip::Track& track : _machine->States()[_state].clip->Tracks()) {
        const base::Ref<Node> node = GetNode().Find(track.node);
        Behaviour* behaviour =
            node ? BehaviourAccess::FindMadeBy(*node, BehaviourTable::Current().Find(track.behaviour)) : nullptr;
        if (behaviour) {
            const Fields fields = Fields::Of(*behaviour);
            // Used without a null check, because the clip was loaded only after a sample of this
            // behaviour showed a field of that name that can be driven.
            const Fields::Field* field = fields.FindField(track.field);
            _bindings.push_back({&track.curve, node, behaviour, field->address, field->type->drive});
        } else if (node && track.behaviour.empty()) {
            _bindings.push_back({&track.curve, node, nullptr, nullptr, NodeDriver(track.field)});
        } else {
            throw AssetError(_machine->File(),
                             fmt::format("states.{}: \"{}\" has no {} at \"{}\"", StateName(), GetNode().Path(),
                                         node ? track.behaviour : "node", track.node));
        }
    }
}

void Animator::Pose() {
    const StateMachine::State& state = _machine->States()[_state];
    const float length = state.clip->Length();
    const bool repeats = Repeats(state);
    double shown = _time;
    const double step = state.clip->Step();
    std::optional<Posed> posed;
    if (step > 0 && !unscaledTime && (repeats || _time < length)) {
        // As it was when the game clock last reached a multiple of the step.
        posed = {.visit = _visit, .step = base::Clock::LastStep(step), .pace = speed * state.speed};
        // With a step of 0.25 and the clock at 10.35, the last step was at 10.25. A state 0.6
        // seconds old at pace 1 is then shown as at 0.5. One entered since that step would come
        // out negative, and is shown at its start.
        const double since = base::Clock::Time() - posed->step;
        shown = std::max(0.0, _time - since * posed->pace);
    }
    // A repeating clip wraps round, 5 seconds in a length of 2 showing 1. Otherwise the curves
    // hold their last value past the end.
    auto time = static_cast<float>(repeats ? std::fmod(shown, length) : shown);
    if (posed) {
        // The same for the rest of the step. Worked out again from the frames' lengths, which the game clock adds up
        // otherwise, it would differ by a hair now and then and place anew what stands still.
        posed->shown = shown;
        posed->time = time;
        if (_posed && _posed->SameStep(*posed)) {
            time = _posed->time;
        } else {
            _posed = posed;
        }
    }
    // Rounds down from the state's own start: 0.6 with a step of 0.25 shows 0.5. From the end
    // onwards the exact time is kept, so that the last pose is reached.
    if (step > 0 && unscaledTime && time < length) {
        time = std::floor(time / step) * step;
    }
    const unsigned visit = _visit;
    // Driving a field can run code that enters another state and refills the bindings, so the
    // visit is checked before each access.
    for (size_t index = 0; visit == _visit && index < _bindings.size(); ++index) {
        const Binding& binding = _bindings[index];
        // When the behaviour is gone, its field address is still set, which keeps the branch below
        // from handing the node to a driver meant for that field.
        if (Behaviour* behaviour = binding.behaviour.Get()) {
            binding.drive(binding.field, binding.curve->EvaluateVector(time));
            BehaviourAccess::FieldsChanged(*behaviour);
        } else if (binding.node && !binding.field) {
            binding.drive(binding.node.Get(), binding.curve->EvaluateVector(time));
        }
    }
}

void Animator::PlayEvents(double until) {
    const StateMachine::State& state = _machine->States()[_state];
    // Keeps the events alive while the operations they call may replace the machine.
    const base::Ref<Clip> clip = state.clip;
    const std::vector<ClipEvent>& events = clip->Events();
    if (events.empty()) {
        return;
    }
    const bool repeats = Repeats(state);
    if (repeats && until > clip->Length()) {  // a very long frame does not make up for every round
        // Jumps to the start of the round before the current one. With a length of 2 and a time of
        // 9.5, four rounds are complete, so playing resumes at round 3, counted from 0. Beyond one
        // length the quotient is at least 1, so the subtraction cannot wrap.
        _eventsPlayed = std::max(_eventsPlayed, (static_cast<size_t>(until / clip->Length()) - 1) * events.size());
    }
    for (const unsigned visit = _visit; visit == _visit;) {
        // The count runs over all rounds: with 2 events, 5 played means round 2 and the second
        // event. At 1.5 in a clip of 2 seconds, that event is due at 5.5.
        const size_t round = _eventsPlayed / events.size();
        const ClipEvent& event = events[_eventsPlayed % events.size()];
        if ((round > 0 && !repeats) || static_cast<double>(round) * clip->Length() + event.time > until) {
            return;
        }
        // Counted before the call, since the operation may enter a state and reset the count,
        // which must then stay as it is.
        ++_eventsPlayed;
        Call(event);
    }
}

void Animator::Call(const ClipEvent& event) {
    bool heard = false;
    for (const base::Ref<Behaviour>& behaviour : GetNode().GetAll<Behaviour>()) {
        const Fields fields = Fields::Of(*behaviour);
        // An operation called earlier in this loop may have destroyed a later behaviour of the
        // list.
        if (const Fields::Call* operation = fields.FindOperation(event.call); operation && behaviour.IsAlive()) {
            heard = true;
            (*operation)(event);
        }
    }
    if (!heard) {
        base::Log::Warning("No behaviour of \"{}\" takes the clip event {}", GetNode().Path(), event.call);
    }
}

}  // namespace engine
