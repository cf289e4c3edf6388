/*
 * Loads heroes with their shards, skills and levels, and supplies their icons, names and figures
 * for display. Parsing stamps each skill level with its number from the file. Withdrawn levels are
 * then listed and removed by that number, because the map keys shift as levels go. Kins turn a
 * compatibility factor into a text and a colour.
 */
#include "model/designdata/tables/heroes_data.h"

#include "model/designdata/tables/row_queries.h"
#include "model/registry/colors.h"
#include "model/registry/fonts.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

const SpriteConfig* ShardData::SpriteIcon() const {
    return Sprites::GetSpriteConfig(icon_folder, icon_name);
}

bool HeroSkillData::IsModifierInteger() const {
    const base::Ref<HeroSkillLevelData> last = GetMaxLevel();
    // Only the last level is checked, and only values strictly between 0 and 1 count as fractions:
    // 0.05 gives false, 1.5 does not. A skill without levels counts as integer.
    return !last || std::ranges::none_of(last->modifiers.Values(), [](double value) { return value > 0 && value < 1; });
}

std::string HeroSkillData::GetSkillLevelStat(int lvl) const {
    if (const base::Ref<HeroSkillLevelData> level = GetLevel(lvl); level && !level->modifiers.empty()) {
        return Formatter::FormatStatDelta(level->modifiers.begin()->second);
    }
    // Reached for a level without modifiers and for a number outside the skill; both show lvl
    // itself.
    return IsModifierInteger() ? Formatter::FormatStatInterger(lvl) : Formatter::FormatStatDelta(lvl);
}

const SpriteConfig* HeroSkillData::GetIcon() const {
    return Sprites::GetSpriteConfig(icon_folder, icon_name);
}

std::string HeroSkillData::GetName() const {
    return LM::_(name_loc_key);
}

const SpriteConfig* HeroData::GetIcon() const {
    return Sprites::GetSpriteConfig(portrait_icon_folder, icon_name);
}

std::string HeroData::GetName() const {
    return LM::_(name_loc_key);
}

std::string HeroData::GetLevelNameFormat(int level) const {
    return LM::_("HERO_LEVEL_SHORT", {{"{Level}", level}, {"{HeroName}", GetName()}});
}

int HeroData::GetRequirements(int level) const {
    // Also throws when the level does not list this hero's own shard. The hero must have a shard.
    return levels.at(level)->requirements.at(shard->shard_id);
}

void HeroesDesignData::ParseData(Source source) {
    heroes = std::move(source);
    for (const auto& [heroId, hero] : heroes) {
        for (const auto& [skillId, skill] : hero->skills) {
            for (const auto& [number, level] : skill->levels) {
                // Must be recorded before any level is removed, while the map key still equals the
                // number in the file.
                level->OriginalLevelId = number;
            }
        }
    }
}

base::Ref<ShardData> HeroesDesignData::GetHeroShardData(std::string_view shardId) const {
    // Searches all heroes, since shards are stored only inside their hero. Heroes without a shard
    // are skipped.
    const base::Ref<HeroData> owner =
        FirstRow(heroes.Values(), [&](const HeroData& hero) { return hero.shard && hero.shard->shard_id == shardId; });
    return owner ? owner->shard : nullptr;
}

std::vector<HeroSkillLevelId> HeroesDesignData::GetNotAvailabledDesignDataIdList() const {
    const auto isWithdrawn = [](const HeroSkillLevelData& level) { return level.is_available <= 0; };
    std::vector<HeroSkillLevelId> ids;
    for (const auto& [heroId, hero] : heroes) {
        for (const auto& [skillId, skill] : hero->skills) {
            for (const base::Ref<HeroSkillLevelData>& level : RowsWhere(skill->levels, isWithdrawn)) {
                // Carries the number from the file rather than the current key, so the ids stay
                // valid while RemoveDesignData works through them.
                ids.push_back({hero->hero_id, skill->code, level->OriginalLevelId});
            }
        }
    }
    return ids;
}

void HeroesDesignData::RemoveDesignData(const HeroSkillLevelId& id) {
    const base::Ref<HeroData> hero = GetHeroData(id.HeroId);
    if (const base::Ref<HeroSkillData> skill = hero ? hero->GetHeroSkill(id.SkillId) : nullptr) {
        // Matches on OriginalLevelId because keys move. If levels 1 and 2 of 3 are withdrawn,
        // removing 1 puts level 2 at key 1, yet its id still finds it. An unknown hero or skill is
        // ignored.
        RemoveLevel(skill->levels, &HeroSkillLevelData::OriginalLevelId, id.LevelId);
    }
}

std::string HeroKin::GetCompatibilityText(std::string_view kinId) const {
    const float factor = GetCompatibilityFactor(kinId);
    // Only the side of 1 matters, so 1.5 and 2 give the same text. An unlisted kin has factor 1
    // and gets the normal one.
    return LM::_(factor > 1 ? "HERO_DOUBLE_BONUS" : factor < 1 ? "HERO_HALF_BONUS" : "HERO_NORMAL_BONUS");
}

const ColorConfiguration* HeroKin::GetCompatibilityColor(std::string_view kinId) const {
    const float factor = GetCompatibilityFactor(kinId);
    // Uses the same thresholds as GetCompatibilityText; change both together so that colour and
    // text agree.
    return factor > 1 ? Colors::WIN : factor < 1 ? Colors::RED : Fonts::PaxTableNumber->ColorConfiguration();
}

const SpriteConfig* HeroKin::GetIcon() const {
    return Sprites::GetSpriteConfig(icon_folder, icon_name);
}

std::string HeroKin::GetName() const {
    return LM::_(name_loc_key);
}

}  // namespace tidecrown
