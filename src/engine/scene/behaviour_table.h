#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/scene/behaviour.h"

namespace engine {

/// The behaviours that scenes, templates and animators may name.
class BehaviourTable {
public:
    /// The engine's own, and what the game has added since the loop was made.
    static BehaviourTable& Current();
    /// Back to the engine's own.
    static void Reset();

    template <class T>
    void Add(std::string name) {
        _factories[std::move(name)] = &MakeBehaviour<T>;
    }
    /// Null for an unknown name.
    [[nodiscard]] Behaviour::Factory Find(std::string_view name) const { return _factories.ValueOr(name); }

private:
    base::OrderedMap<std::string, Behaviour::Factory> _factories;
};

}  // namespace engine
