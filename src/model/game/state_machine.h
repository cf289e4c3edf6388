#pragma once

#include <stdexcept>

#include "base/clock.h"
#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

/// One state of a `StateMachine`.
class State : public base::Object {
public:
    virtual void Enter() {}
    virtual void UpdateState(float /*deltaTime*/) {}
    virtual void Exit() {}
    virtual void AfterFrameUpdate() {}
};

/// States by key, one of them current. A state may change the state again from its `Enter`.
template <class T>
class StateMachine {
public:
    static constexpr int NO_STATE = -1;

    /// Throws when the key is taken.
    void Add(base::Ref<T> state, int key) {
        if (!_states.TryAdd(key, std::move(state))) {
            throw std::invalid_argument("Two states have the key " + std::to_string(key));
        }
    }

    /// False, and nothing happens, when that state is current.
    bool ChangeState(int key) {
        if (key == _currentStateKey) {
            return false;
        }
        if (_currentState) {
            _currentState->Exit();
        }
        _currentState = _states.at(key);
        _oldStateKey = std::exchange(_currentStateKey, key);
        _currentState->Enter();
        return true;
    }

    void Update() { _currentState->UpdateState(base::Clock::DeltaTime()); }
    void AfterFrameUpdate() { _currentState->AfterFrameUpdate(); }

    /// Null before the first change.
    [[nodiscard]] const base::Ref<T>& CurrentState() const { return _currentState; }
    [[nodiscard]] int CurrentStateKey() const { return _currentStateKey; }
    [[nodiscard]] int OldStateKey() const { return _oldStateKey; }

private:
    base::OrderedMap<int, base::Ref<T>> _states;
    base::Ref<T> _currentState;
    int _currentStateKey = NO_STATE;
    int _oldStateKey = 0;
};

}  // namespace tidecrown
