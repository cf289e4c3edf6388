/*
 * Works out the points left to spend: with 5 in the preset and a skill raised from 2 to 4 on
 * screen, 5 + 2 - 4 leaves 3. Without a preset the count starts from 0.
 */
#include "screens/heroes/skills/skill_tree_model.h"

#include "economy/heroes/hero_preset.h"

namespace tidecrown {

int SkillTreeModel::GetAvailablePoints() const {
    return (heroPreset ? heroPreset->GetAvailablePoints() : 0) + skillStartLevel - skillCurrentLevel;
}

}  // namespace tidecrown
