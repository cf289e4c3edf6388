/*
 * Holds a hero's growth. A hero comes either from the server's record or from an unlock, and
 * LevelUp moves level, skill points and team skills forward together.
 */
#include "model/economy/heroes/hero.h"

#include "model/designdata/tables/heroes_data.h"
#include "model/network/messages/hero_messages.h"

namespace tidecrown {

Hero::Hero(base::Ref<HeroData> data, const HeroResponseData& response)
    : type(response.type),
      skillPoints(response.skill_points),
      level(response.level),
      teamSkills(response.team_skills),
      heroData(std::move(data)) {}

// The level starts at 0, so this LevelUp reaches level 1 and collects that row's points.
Hero::Hero(base::Ref<HeroData> data) : type(data->hero_id), heroData(std::move(data)) {
    LevelUp();
}

int Hero::LevelUp() {
    // The row for the next level must exist; a reward that it lacks counts as no points.
    const int points = heroData->levels.at(level + 1)->rewards.ValueOr(heroData->hero_id + "_SKILL_POINT");
    skillPoints += points;
    ++level;
    UpdateTeamSkill();
    return points;
}

void Hero::UpdateTeamSkill() {
    teamSkills.clear();
    for (const auto& [code, skill] : heroData->skills) {
        if (skill->team_skill) {
            teamSkills[code] = level;
        }
    }
}

}  // namespace tidecrown
