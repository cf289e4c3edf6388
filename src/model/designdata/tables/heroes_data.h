#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/types/base_item.h"
#include "model/designdata/types/matrix_position.h"

namespace tidecrown {

class ColorConfiguration;

/// What a hero level costs and gives.
class HeroLevelData final : public base::Object {
public:
    int power = 0;
    base::OrderedMap<std::string, int> requirements;  // shards
    base::OrderedMap<std::string, int> rewards;       // skill points are "<hero id>_SKILL_POINT"
    std::vector<std::string> unlocks;                 // presets contain "PRESET_<hero id>"
};
JSON_FIELDS(HeroLevelData, power, requirements, rewards, unlocks);

/// The item that levels one hero up.
class ShardData final : public BaseItem {
public:
    [[nodiscard]] std::string Id() const override { return shard_id; }
    [[nodiscard]] std::string LocalizationKey() const override { return name_loc_key; }
    [[nodiscard]] const SpriteConfig* SpriteIcon() const override;
    [[nodiscard]] ItemCategory Category() const override { return ItemCategory::Shard; }
    [[nodiscard]] std::string SpritePath() const { return icon_folder + "/" + icon_name; }

    std::string shard_id;
    std::string hero_id;
    std::string icon_key;
    std::string icon_folder;
    std::string icon_name;
    std::string name_loc_key;
};
JSON_FIELDS(ShardData, shard_id, hero_id, icon_key, icon_folder, icon_name, name_loc_key);

/// What one level of a skill costs, needs and gives.
class HeroSkillLevelData final : public base::Object {
public:
    int is_available = 0;  // withdrawn unless above 0
    base::OrderedMap<std::string, double> cost_json;
    base::OrderedMap<std::string, int> extradata;  // required levels of the hero and of other skills
    base::OrderedMap<std::string, double> modifiers;
    std::vector<std::string> unlocks;

    /// The level's number in the file. It stays when withdrawn levels below it are removed.
    int OriginalLevelId = 0;
};
JSON_FIELDS(HeroSkillLevelData, is_available, cost_json, extradata, modifiers, unlocks);

/// A skill with its levels, which run from 1 without a gap.
class HeroSkillData final : public base::Object, public IMatrixElement {
public:
    /// Null outside the skill's levels.
    [[nodiscard]] base::Ref<HeroSkillLevelData> GetLevel(int lvl) const { return levels.ValueOr(lvl); }
    [[nodiscard]] base::Ref<HeroSkillLevelData> GetFirstLevel() const { return GetLevel(1); }
    [[nodiscard]] base::Ref<HeroSkillLevelData> GetMaxLevel() const {
        return GetLevel(static_cast<int>(levels.size()));
    }
    [[nodiscard]] bool IsOneLevelSKill() const { return levels.size() == 1; }
    /// False when the last level has a modifier that is a fraction.
    [[nodiscard]] bool IsModifierInteger() const;
    /// The level's first modifier as text, or else the level's number.
    [[nodiscard]] std::string GetSkillLevelStat(int lvl) const;
    [[nodiscard]] MatrixPosition GetMatrixPositon() const override { return matrix_position; }
    [[nodiscard]] const SpriteConfig* GetIcon() const;
    [[nodiscard]] std::string SpritePath() const { return icon_folder + "/" + icon_name; }
    [[nodiscard]] std::string GetName() const;

    std::string code;
    std::string hero_id;
    std::string icon_key;
    std::string icon_name;
    std::string icon_folder;
    std::string name_loc_key;
    std::string description;
    std::string long_description;
    bool team_skill = false;  // it also acts for the hero whom this one supports
    MatrixPosition matrix_position;
    base::OrderedMap<int, base::Ref<HeroSkillLevelData>> levels;
};
JSON_FIELDS(HeroSkillData, code, hero_id, icon_key, icon_name, icon_folder, name_loc_key, description, long_description,
            team_skill, matrix_position, levels);

/// A hero with portraits, shard, skills and levels.
class HeroData final : public AbstractDesignDataItem {
public:
    /// Null for an unknown skill.
    [[nodiscard]] base::Ref<HeroSkillData> GetHeroSkill(std::string_view skillID) const {
        return skills.ValueOr(skillID);
    }
    [[nodiscard]] const SpriteConfig* GetIcon() const;
    [[nodiscard]] base::Ref<IconData> GetMentorIconData() const { return GetIconData(mentor_icon_key); }
    [[nodiscard]] base::Ref<IconData> GetArtworkIconData() const { return GetIconData(artwork_key); }
    [[nodiscard]] std::string SpritePath() const { return portrait_icon_folder + "/" + icon_name; }
    [[nodiscard]] std::string MentorSpritePath() const { return mentor_icon_folder + "/" + mentor_icon_name; }
    [[nodiscard]] std::string ArtworkSpritePath() const { return artwork_folder + "/" + artwork_name; }
    [[nodiscard]] std::string GetName() const;
    [[nodiscard]] std::string GetLevelNameFormat(int level) const;
    /// The shards needed to reach a level. Throws when the hero lacks that level.
    [[nodiscard]] int GetRequirements(int level) const;
    [[nodiscard]] bool IsMaxLevel(int level) const { return level == static_cast<int>(levels.size()); }

    std::string hero_id;
    std::string portrait_icon_key;
    std::string portrait_icon_folder;
    std::string icon_name;
    std::string mentor_icon_key;
    std::string mentor_icon_folder;
    std::string mentor_icon_name;
    std::string artwork_key;
    std::string artwork_folder;
    std::string artwork_name;
    std::string name_loc_key;
    std::string description_loc_key;
    std::string kin;
    base::Ref<ShardData> shard;
    RowMap<HeroSkillData> skills;
    base::OrderedMap<int, base::Ref<HeroLevelData>> levels;
};
JSON_FIELDS(HeroData, hero_id, portrait_icon_key, portrait_icon_folder, icon_name, mentor_icon_key, mentor_icon_folder,
            mentor_icon_name, artwork_key, artwork_folder, artwork_name, name_loc_key, description_loc_key, kin, shard,
            skills, levels);

/// Every hero. An unknown id gives null.
class HeroesDesignData final : public DesignData<RowMap<HeroData>>,
                               public IDesignDataCollection<HeroData, HeroSkillLevelId> {
public:
    static constexpr const char* SERVER_PATH = "import_heroes.json";

    void Reset() override { heroes.clear(); }

    [[nodiscard]] base::Ref<HeroData> GetHeroData(std::string_view heroID) const { return heroes.ValueOr(heroID); }
    [[nodiscard]] base::Ref<ShardData> GetHeroShardData(std::string_view shardId) const;

    [[nodiscard]] std::vector<HeroSkillLevelId> GetNotAvailabledDesignDataIdList() const override;
    /// Later levels move down by one.
    void RemoveDesignData(const HeroSkillLevelId& id) override;

    RowMap<HeroData> heroes;

private:
    void ParseData(Source source) override;
};

/// A family of heroes. It scales the bonuses of the heroes who support one of its own.
class HeroKin final : public base::Object {
public:
    /// 1 for a kin that is not listed.
    [[nodiscard]] float GetCompatibilityFactor(std::string_view kinId) const {
        return support_kin_json.ValueOr(kinId, 1);
    }
    [[nodiscard]] std::string GetCompatibilityText(std::string_view kinId) const;
    [[nodiscard]] const ColorConfiguration* GetCompatibilityColor(std::string_view kinId) const;
    [[nodiscard]] const SpriteConfig* GetIcon() const;
    [[nodiscard]] std::string SpritePath() const { return icon_folder + "/" + icon_name; }
    [[nodiscard]] std::string GetName() const;

    std::string dode;  // the kin's code, as the file spells the key
    std::string icon_key;
    std::string icon_folder;
    std::string icon_name;
    std::string name_loc_key;
    base::OrderedMap<std::string, float> support_kin_json;
};
JSON_FIELDS(HeroKin, dode, icon_key, icon_folder, icon_name, name_loc_key, support_kin_json);

/// The kins by id. An unknown id gives null.
class HeroesKinDesignData final : public DesignData<RowMap<HeroKin>> {
public:
    static constexpr const char* SERVER_PATH = "import_hero_kins.json";

    void Reset() override { heroKin.clear(); }

    [[nodiscard]] base::Ref<HeroKin> GetKin(std::string_view kinId) const { return heroKin.ValueOr(kinId); }

    RowMap<HeroKin> heroKin;

private:
    void ParseData(Source source) override { heroKin = std::move(source); }
};

}  // namespace tidecrown
