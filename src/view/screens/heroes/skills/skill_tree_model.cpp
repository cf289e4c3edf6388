/*
 * Holds the edit of one skill between its saved level and the level on screen. SelectSkill starts
 * both at the preset's level, AssignPoint raises the one on screen, and SyncSkill sends it if it
 * is higher. InitPreset must run before a skill is selected, because the level is read from its
 * preset.
 */
#include "view/screens/heroes/skills/skill_tree_model.h"

#include <algorithm>

#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"

namespace tidecrown {

void SkillTreeModel::InitPreset(const std::string& presetId) {
    heroPreset = Game().heroes->GetPreset(presetId);
    heroData = heroPreset->hero->heroData;
}

void SkillTreeModel::SelectSkill(const base::Ref<HeroSkillData>& skill) {
    selectedSkill = skill;
    skillStartLevel = skillCurrentLevel = skill ? heroPreset->GetSkillLevel(*skill) : 0;
}

int SkillTreeModel::SelectedSkillLevels() const {
    return static_cast<int>(selectedSkill->levels.size());
}

void SkillTreeModel::AssignPoint() {
    skillCurrentLevel = std::min(skillCurrentLevel + 1, SelectedSkillLevels());
}

void SkillTreeModel::SyncSkill(base::Action<> onSuccess, base::Action<int> onError) {
    if (skillCurrentLevel <= skillStartLevel) {
        return;
    }
    heroPreset->SyncSkill(
        selectedSkill, skillCurrentLevel,
        [onSuccess = std::move(onSuccess)](const UpgradeHeroSkillResponseData&) { base::CallIfSet(onSuccess); },
        std::move(onError));
}

bool SkillTreeModel::IsCurrentSkillUnlocked() const {
    // At the last level there is no next one, so the last level's own requirements are checked
    // again.
    const base::Ref<HeroSkillLevelData> next =
        selectedSkill->GetLevel(std::min(skillCurrentLevel + 1, SelectedSkillLevels()));
    for (const auto& [key, required] : next->extradata) {
        // A key that is neither the hero, this skill nor another skill of the hero keeps this
        // value and counts as met.
        int reached = required;
        if (key == selectedSkill->hero_id) {
            const base::Ref<Hero> hero = Game().heroes->GetHero(key);
            reached = hero ? hero->level : 0;
        } else if (key == selectedSkill->code) {
            reached = skillCurrentLevel;
        } else if (const base::Ref<HeroSkillData> other = heroData->GetHeroSkill(key)) {
            reached = heroPreset->GetSkillLevel(*other);
        }
        if (reached < required) {
            return false;
        }
    }
    return true;
}

bool SkillTreeModel::IsCurrentSkillMastered() const {
    return skillCurrentLevel == SelectedSkillLevels();
}

int SkillTreeModel::GetAvailablePoints() const {
    // With 5 points in the preset, a saved level of 1 and 3 on screen, 5 + 1 - 3 leaves 3.
    return (heroPreset ? heroPreset->GetAvailablePoints() : 0) + skillStartLevel - skillCurrentLevel;
}

}  // namespace tidecrown
