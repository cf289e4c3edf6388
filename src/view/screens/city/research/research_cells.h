#pragma once

#include <string>

namespace tidecrown {

class BaseComponent;
class SpriteConfig;

/// Draws the layout piece `ResearchCell` for a research or a hero's skill.
namespace ResearchCells {

struct State {
    const SpriteConfig* icon = nullptr;
    std::string title;
    int level = 0;
    bool locked = false;
    bool mastered = false;
};

/// On a tree: the level once there is one, "Mastered" at the last, and a lock with darkened pictures.
void Draw(BaseComponent& cell, const State& state);
/// Alone in a popup, where the level bar shows only while the research or skill is open.
void DrawInPopup(BaseComponent& cell, const State& state);

}  // namespace ResearchCells

}  // namespace tidecrown
