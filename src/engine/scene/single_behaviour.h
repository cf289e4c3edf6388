#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {

/// A behaviour of which the first to wake is the only one: it outlives every scene, and a later copy
/// destroys its own node.
template <class T>
class SingleBehaviour : public Behaviour {
public:
    /// Throws while there is none.
    static T& Instance() { return *_instance; }
    [[nodiscard]] static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    /// Called once, on the one that stays.
    virtual void OnAwake() {}

private:
    void WhenWoken() final {
        if (_instance) {
            GetNode().Destroy();
            return;
        }
        _instance = static_cast<T*>(this);
        GetNode().SurviveSceneLoads();
        OnAwake();
    }

    static inline base::Weak<T> _instance;
};

/// A behaviour of which there is one for as long as its scene is loaded.
template <class T>
class Singleton : public Behaviour {
public:
    /// Null when no loaded scene has one.
    static base::Ref<T> Instance() {
        if (!_instance) {
            _instance = Node::FindInScenes<T>();
        }
        return _instance.Lock();
    }

protected:
    /// A second one destroys its own node: an override asks `IsDestroyed` after calling this.
    void WhenWoken() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
        } else if (_instance.Get() != this) {
            GetNode().Destroy();
        }
    }

private:
    static inline base::Weak<T> _instance;
};

}  // namespace engine
