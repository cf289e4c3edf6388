#pragma once

namespace engine {
class BehaviourTable;
}

namespace tidecrown {

/// Those that the sea map's scene and templates name.
void AddKingdomBehaviours(engine::BehaviourTable& table);

}  // namespace tidecrown
