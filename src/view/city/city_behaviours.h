#pragma once

namespace engine {
class BehaviourTable;
}

namespace tidecrown {

/// The behaviours that the city's scene and templates name.
void AddCityBehaviours(engine::BehaviourTable& table);

}  // namespace tidecrown
