#pragma once

#include "model/designdata/design_data.h"

namespace tidecrown {

/// Rewards that a chest gives together.
struct Set {
    float Probability = 0;
    base::OrderedMap<std::string, base::OrderedMap<std::string, int>> Content;  // group, reward code, amount
};
JSON_FIELDS(Set, Probability, Content);

/// What a chest can hold.
class ChestData final : public base::Object {
public:
    void UpdateUniqueRewards();

    std::string id;
    base::OrderedMap<std::string, Set> content;

    /// Every reward code once, in order of first appearance.
    std::vector<std::string> uniqueItems;
};
JSON_FIELDS(ChestData, id, content);

/// The chests by id. An unknown id gives null.
class ChestsDesignData final : public DesignData<RowMap<ChestData>> {
public:
    static constexpr const char* SERVER_PATH = "import_chests.json";

    void Reset() override { chests.clear(); }

    [[nodiscard]] base::Ref<ChestData> GetChestById(std::string_view chestId) const { return chests.ValueOr(chestId); }
    [[nodiscard]] const std::vector<std::string>* GetPossibleRewards(std::string_view chestId) const;

    RowMap<ChestData> chests;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
