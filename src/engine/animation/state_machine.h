#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip.h"

namespace engine {

class Animator;

/// Sits on a state, not on a node, and is shared by every animator that uses the state machine.
class StateBehaviour : public Behaviour {
public:
    virtual void WhenStateEntered(Animator& animator, const std::string& state) = 0;
};

/// Named states, each with a clip, and the ways between them. The first state is where it starts.
class StateMachine final : public Asset {
public:
    struct Transition {
        std::string parameter;  // a trigger or a boolean
        bool wanted = true;     // of a boolean
        size_t target = 0;
    };

    struct State {
        std::string name;
        base::Ref<Clip> clip;
        float speed = 1;
        std::vector<Transition> onTrigger;
        std::vector<Transition> onBool;
        std::optional<size_t> next;  // when the clip has played through
        std::vector<base::Ref<StateBehaviour>> behaviours;
    };

    /// An ".animator.json".
    static base::Ref<StateMachine> Read(AssetSource& source, const std::string& path);

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] const std::vector<State>& States() const { return _states; }
    [[nodiscard]] std::optional<size_t> IndexOf(std::string_view state) const;
    /// The triggers that work in every state.
    [[nodiscard]] const std::vector<Transition>& FromAnyState() const { return _fromAnyState; }

private:
    void ReadStates(base::json::Node states, AssetSource& source);
    void ReadState(base::json::Node json, State& state, AssetSource& source) const;
    [[nodiscard]] std::vector<Transition> ReadTransitions(base::json::Node json) const;
    [[nodiscard]] size_t ReadTarget(base::json::Node name) const;

    std::string _file;
    std::vector<State> _states;
    std::vector<Transition> _fromAnyState;
};

}  // namespace engine
