#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace tidecrown {

class BuildingData;
class HeroData;
class ItemData;
class QuestData;
class ResearchData;
class UnitData;

/// One level of a research, by the number that it has in the file.
struct ResearchLevelId {
    std::string ResearchId;
    int Level = 0;

    bool operator==(const ResearchLevelId&) const = default;
};

/// One level of a hero's skill, by the number that it has in the file.
struct HeroSkillLevelId {
    std::string HeroId;
    std::string SkillId;
    int LevelId = 0;

    bool operator==(const HeroSkillLevelId&) const = default;
};

/// A manager whose state names rows of a table, and so keeps them there after they are withdrawn.
template <class TData, class TId>
class IDesignDataClient {
public:
    virtual ~IDesignDataClient() = default;
    /// Duplicates are allowed. The argument tells the tables apart for a client of several.
    [[nodiscard]] virtual std::vector<TId> GetUsedDesignDatIds(std::type_identity<TData> table) const = 0;
};

}  // namespace tidecrown
