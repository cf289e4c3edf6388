#pragma once

#include <cstdint>
#include <string_view>

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/types/matrix_position.h"
#include "model/designdata/types/research_types.h"

namespace tidecrown {

/// What one level of a research costs, needs and gives.
class ResearchLevel final : public AbstractDesignDataItem {
public:
    /// Of the first modifier; 0 without one.
    [[nodiscard]] double GetModifierValue() const;
    /// Like "+5%".
    [[nodiscard]] std::string GetModifierValueText() const;
    /// Of the first unlock; null without one.
    [[nodiscard]] base::Ref<IconData> GetUnlocksIcon() const;
    [[nodiscard]] std::string Info() const { return {}; }

    std::string description;
    std::string long_description;
    bool is_available = false;
    std::int64_t hero_xp = 0;
    std::int64_t power = 0;          // added by this level alone
    std::int64_t research_time = 0;  // seconds
    base::OrderedMap<std::string, double> resource_requirements;
    base::OrderedMap<std::string, double> modifiers;
    base::OrderedMap<std::string, double> extradata;          // required research and building levels
    base::OrderedMap<std::string, std::string> unlocks_dict;  // text key to icon id

    /// The level's number in the file. It stays when withdrawn levels below it are removed.
    int originalLevel = 0;
};
JSON_FIELDS(ResearchLevel, description, long_description, is_available, hero_xp, power, research_time,
            resource_requirements, modifiers, extradata, unlocks_dict);

/// A research with its levels, which run from 1 without a gap.
class ResearchData final : public AbstractDesignDataItem, public IMatrixElement {
public:
    void Init();

    /// Null outside the research's levels.
    [[nodiscard]] base::Ref<ResearchLevel> GetLevel(int number) const { return level.ValueOr(number); }
    [[nodiscard]] base::Ref<ResearchLevel> GetFirstLevel() const { return GetLevel(1); }
    [[nodiscard]] base::Ref<ResearchLevel> GetMaxLevel() const { return GetLevel(MaxLevel()); }
    [[nodiscard]] int MaxLevel() const { return static_cast<int>(level.size()); }
    [[nodiscard]] MatrixPosition GetMatrixPositon() const override { return matrix_position; }
    [[nodiscard]] const SpriteConfig* GetIcon() const { return SpriteOfIcon(icon_key); }
    /// Filled with the player's level, or with the tier of the unit that it unlocks.
    [[nodiscard]] std::string GetName() const;
    /// Of the player's next level, or of the last once the research is complete.
    [[nodiscard]] std::string GetDescription() const;
    [[nodiscard]] bool IsBinary() const;
    /// False when a modifier of the last level is a fraction.
    [[nodiscard]] bool IsModifierInteger() const;
    /// The stat of one level as text. `levelText` goes before the number where a level has nothing else to show.
    [[nodiscard]] std::string GetStat(int level, std::string_view levelText) const;

    std::string code;
    std::string name;
    std::string category;  // a `ResearchCategory`
    std::string icon_key;
    int bonus = 0;
    MatrixPosition matrix_position;
    base::OrderedMap<int, base::Ref<ResearchLevel>> level;
};
JSON_FIELDS(ResearchData, code, name, category, icon_key, bonus, matrix_position, level);

/// The research trees.
class ResearchesData final : public DesignData<RowMap<ResearchData>>,
                             public IDesignDataCollection<ResearchData, ResearchLevelId> {
public:
    using List = std::vector<base::Ref<ResearchData>>;

    static constexpr const char* SERVER_PATH = "import_researches.json";
    static constexpr const char* EXTRADATA_RESEARCH_PREFIX = "RSCH";
    static constexpr const char* EXTRADATA_BUILDING_PREFIX = "BLD";

    void Reset() override;

    /// Null, with a warning, for an unknown code. In the other queries that is a logged error.
    [[nodiscard]] base::Ref<ResearchData> GetResearchData(std::string_view code) const;
    [[nodiscard]] base::Ref<ResearchLevel> GetResearchLevel(std::string_view code, int level) const;
    [[nodiscard]] const List& GetResearchesByCategory(std::string_view category) const;
    [[nodiscard]] std::vector<std::string> GetResearchCategories() const { return researchesByCategory.Keys(); }
    [[nodiscard]] std::string GetReserachCategory(std::string_view code) const;
    /// For `int`, `float` and `double`.
    template <class T>
    [[nodiscard]] T GetExtraData(std::string_view code, int level, std::string_view key) const;

    [[nodiscard]] std::vector<ResearchLevelId> GetNotAvailabledDesignDataIdList() const override;
    /// Later levels move down by one. A research goes with its last level.
    void RemoveDesignData(const ResearchLevelId& id) override;

    RowMap<ResearchData> researches;
    base::OrderedMap<std::string, List> researchesByCategory;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
