#pragma once

namespace tidecrown {

/// Makes the game's behaviours known to scenes and templates. Once for each `engine::Loop`.
void AddGameBehaviours();

}  // namespace tidecrown
