/*
 * Describes mentor quests as they are loaded: rewards, texts and a loose map of settings that
 * holds the goal. `QuestsData` owns the rows by id and prepares them while parsing; after that,
 * callers fetch a quest and ask it for typed targets, its icon or its text parameters. The setting
 * names are plain text constants, some of them different spellings of one thing, and the getters
 * and the placeholder code share them.
 */
#pragma once

#include <optional>

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/quest_types.h"
#include "model/designdata/types/research_types.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

struct QuestRewardResourceData {
    int Resource1 = 0;
    int Resource2 = 0;
    int Resource3 = 0;
    int Resource4 = 0;

    // Amounts of zero or less do not count as a reward.
    [[nodiscard]] bool HasAny() const { return Resource1 > 0 || Resource2 > 0 || Resource3 > 0 || Resource4 > 0; }
};
JSON_FIELDS(QuestRewardResourceData, Resource1, Resource2, Resource3, Resource4);

struct QuestRewardStatsData {
    int XP = 0;
    int Power = 0;

    [[nodiscard]] bool HasAny() const { return XP > 0 || Power > 0; }
};
JSON_FIELDS(QuestRewardStatsData, XP, Power);

struct QuestRewardsData {
    QuestRewardResourceData Resources;
    base::OrderedMap<std::string, int> ShopItems;
    QuestRewardStatsData Stats;

    [[nodiscard]] bool HasAnyResources() const { return Resources.HasAny(); }
    // Looks at entries, not amounts: an item listed with amount 0 still counts, while a resource
    // of 0 does not.
    [[nodiscard]] bool HasAnyItems() const { return !ShopItems.empty(); }
    [[nodiscard]] bool HasAnyStats() const { return Stats.HasAny(); }
};
JSON_FIELDS(QuestRewardsData, Resources, ShopItems, Stats);

/// A mentor quest. Its goal is a set of text settings; a getter throws when its setting is malformed.
class QuestData final : public AbstractDesignDataItem {
public:
    using Settings = base::OrderedMap<std::string, std::string>;

    // These constants must match the setting names in the data to the letter, including blanks and
    // case; changing one makes its setting look absent.
    static constexpr const char* SETTING_TYPE = "Type";
    static constexpr const char* SETTING_PROGRESS_DESTINATION = "ProgressDestination";
    static constexpr const char* SETTING_AMOUNT = "Amount";
    static constexpr const char* SETTING_BUILDING_NAME = "Building Name";
    static constexpr const char* SETTING_BUILDING_NAME_1 = "BuildingName";
    static constexpr const char* SETTING_LEVEL = "Level";
    // Differs from `SETTING_LEVEL` in case alone. `GetTargetLevel` tries "Level" first and then
    // this one.
    static constexpr const char* SETTING_NPC_LEVEL = "LEVEL";
    // No getter reads this name. It serves as a further placeholder for the value of "LEVEL".
    static constexpr const char* SETTING_NPC_LEVEL_NAME = "NPC_Level";
    static constexpr const char* SETTING_RESEARCH_NAME = "Research Name";
    static constexpr const char* SETTING_RESEARCH_NAME_1 = "ResearchName";
    // Not looked up as a setting: it names the placeholder that a research setting fills with the
    // translated category of that research.
    static constexpr const char* RESEARCH_TREE_NAME = "ResearchTreeName";
    static constexpr const char* SETTING_RESOURCE_NAME = "Resource Name";
    static constexpr const char* SETTING_RESORCE = "Resource";
    static constexpr const char* SETTING_RESOURCE_TYPE = "Resource_type";
    // The four resource names are values that the resource setting may hold, and
    // `GetTargetResourceBuilding` maps each to its producer.
    static constexpr const char* SETTING_RESOURCE_1 = "Resource1";
    static constexpr const char* SETTING_RESOURCE_2 = "Resource2";
    static constexpr const char* SETTING_RESOURCE_3 = "Resource3";
    static constexpr const char* SETTING_RESOURCE_4 = "Resource4";
    static constexpr const char* SETTING_UNIT_NAME = "Unit Name";
    // The placeholder for `ProgressDestination`, added after those of the settings.
    static constexpr const char* SETTING_N = "n";

    /// Derives `QuestType` and `ProgressDestination` from the settings.
    void Init();

    /// Without their setting these give `BLDNOTAVAILABLE`, `RSCH_NOT_AVAILABLE`, empty text or 0.
    [[nodiscard]] BuildingId GetTargetBuilding() const;
    [[nodiscard]] ResearchIds GetTargetResearch() const;
    [[nodiscard]] std::string GetTargetResourceName() const;
    [[nodiscard]] int GetTargetLevel() const;
    /// The building that produces the target resource.
    [[nodiscard]] BuildingId GetTargetResourceBuilding() const;
    // Null when the quest has no icon key; no placeholder sprite is put in its place.
    [[nodiscard]] const SpriteConfig* GetIconConfig() const;
    /// The placeholders of the title and the descriptions, braces included.
    [[nodiscard]] TextParameters GetLocalizationParameters() const;

    std::string id;
    bool still_available = false;
    int display_priority = 0;
    std::string name;
    std::string short_description;
    std::string long_description;
    std::string icon_key;
    // Unset when the row has no settings. The getters then answer as they do for a single missing
    // setting.
    std::optional<Settings> setting;
    QuestRewardsData rewards;
    tidecrown::QuestType displayed_category{};

    // The member hides the enumeration of the same name inside this class, so the type has to be
    // written as `tidecrown::QuestType` here.
    tidecrown::QuestType QuestType{};
    // Absent from the `JSON_FIELDS` list below, since `Init` computes it; it stays 0 until then.
    int ProgressDestination = 0;

private:
    /// The value of the first of the keys that is set, or null.
    [[nodiscard]] const std::string* FindSetting(std::initializer_list<std::string_view> keys) const;
};
JSON_FIELDS(QuestData, id, still_available, display_priority, name, short_description, long_description, icon_key,
            setting, rewards, displayed_category, QuestType);

/// The mentor quests.
class QuestsData final : public DesignData<RowMap<QuestData>>, public IDesignDataCollection<QuestData, std::string> {
public:
    using List = std::vector<base::Ref<QuestData>>;

    static constexpr const char* SERVER_PATH = "import_mentor_quests.json";

    void Reset() override { questDataDict.clear(); }

    // Builds a new list on each call, so keep the result when going over it more than once.
    [[nodiscard]] List QuestDataList() const { return questDataDict.Values(); }
    /// Null for an unknown id.
    [[nodiscard]] base::Ref<QuestData> GetQuestById(std::string_view questId) const {
        return questDataDict.ValueOr(questId);
    }
    /// Unknown ids are left out.
    [[nodiscard]] List GetQuestsByIds(const std::vector<std::string>& questIds) const;

    [[nodiscard]] std::vector<std::string> GetNotAvailabledDesignDataIdList() const override;
    void RemoveDesignData(const std::string& id) override { questDataDict.erase(id); }

    RowMap<QuestData> questDataDict;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
