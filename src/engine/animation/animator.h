#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Clip;
class StateMachine;
struct ClipEvent;

/// Plays a state machine on its node and those below. Clip events call the operation of that name on
/// every behaviour of the same node. Deactivating the node puts it back to its first state, without
/// parameters. Fields: machine, speed, unscaledTime.
class Animator final : public Behaviour {
public:
    /// The loop's call, once a frame.
    static void AdvanceAll();

    Animator();
    ~Animator() override;

    float speed = 1;
    bool unscaledTime = false;
    /// With the state's name.
    base::Event<const std::string&> OnStateEntered;

    [[nodiscard]] const base::Ref<StateMachine>& Machine() const { return _machine; }
    void SetMachine(base::Ref<StateMachine> machine);

    /// A trigger waits until a state has a use for it. Several are taken in the order in which they were set.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const { return _trueBools.contains(name); }
    /// Enters a state at once, `progress` of the way through its clip. False when there is none of that name.
    bool Play(std::string_view state, float progress = 0);

    /// Empty without a state machine.
    [[nodiscard]] std::string StateName() const;
    [[nodiscard]] bool IsInState(std::string_view name) const { return StateName() == name; }
    /// How many times the state's clip has played, with the fraction.
    [[nodiscard]] float StateProgress() const;
    /// One for each state, named after it unless it comes from a file of its own.
    [[nodiscard]] std::vector<base::Ref<Clip>> Clips() const;

    void DescribeFields(Fields& fields) override;

private:
    struct Binding;

    void WhenEnabled() override;
    void WhenDisabled() override;
    void Rewind();
    void Advance(float seconds);
    bool TakeTransition();
    void Enter(size_t state, double time = 0);
    void Bind();
    void Pose();
    void PlayEvents(double until);
    void Call(const ClipEvent& event);

    /// What a clip in steps showed, in the step of the clock that it showed it in.
    struct Posed {
        unsigned visit = 0;
        double step = 0;  // the clock's multiple of the step
        float pace = 0;
        double shown = 0;  // seconds into the state
        float time = 0;    // into the clip

        /// The same pose, but for the hair by which the frames' lengths and the clock's differ.
        [[nodiscard]] bool SameStep(const Posed& other) const {
            constexpr double HAIR = 1e-6;  // seconds
            return visit == other.visit && step == other.step && pace == other.pace &&
                   std::abs(shown - other.shown) < HAIR;
        }
    };

    base::Ref<StateMachine> _machine;
    std::vector<std::string> _triggers;
    std::set<std::string, std::less<>> _trueBools;
    std::vector<Binding> _bindings;
    size_t _state = 0;
    double _time = 0;          // seconds in this state
    size_t _eventsPlayed = 0;  // in this state, over all its rounds
    unsigned _visit = 0;       // changes whenever a state is entered or left
    std::optional<Posed> _posed;
    bool _entered = false;
    size_t _slot = 0;
};

}  // namespace engine
