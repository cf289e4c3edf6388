#pragma once

#include <string>

#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

class HeroData;
struct HeroResponseData;

/// Skill code to level.
using SkillLevels = base::OrderedMap<std::string, int>;

/// A hero whom the player owns.
class Hero final : public base::Object {
public:
    Hero(base::Ref<HeroData> data, const HeroResponseData& response);
    /// One who has just been unlocked.
    explicit Hero(base::Ref<HeroData> data);

    /// Returns the skill points that the new level brings.
    int LevelUp();
    /// Brings every team skill to the hero's level.
    void UpdateTeamSkill();

    /// The hero's id.
    std::string type;
    /// Earned in all; each preset spends them separately.
    int skillPoints = 0;
    int level = 0;
    /// They count while this hero supports another.
    SkillLevels teamSkills;
    base::Ref<HeroData> heroData;
};

}  // namespace tidecrown
