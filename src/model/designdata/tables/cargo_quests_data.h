/*
 * Holds two tables of the same shape, one for cargo quests and one for unloading times, each
 * mapping a string key to a list of levels. A load replaces the whole map through `ParseData`, and
 * `Reset` empties it. The fixed dictionaries beside the quests are set when the object is made, so
 * they can be read before a load and survive a reset.
 */
#pragma once

#include "model/designdata/design_data.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

struct TimedQuestItemData {
    std::string code;
    int rarity = 0;
    // Not used by `GetRarity`, which goes by the number in `rarity`.
    std::string rarity_string;
    base::OrderedMap<std::string, double> resources;
    std::string shard_chest_key;
    std::string shard_chest_name;
    std::string material_chest_key;
    std::string material_chest_name;
    double time = 0;
    int index = 0;

    // The cast does not check the range, so the file's numbers must match the values of the enum.
    // A number without an entry there would also find no text in `questRarity`.
    [[nodiscard]] Rarity GetRarity() const { return static_cast<Rarity>(rarity); }
};
JSON_FIELDS(TimedQuestItemData, code, rarity, rarity_string, resources, shard_chest_key, shard_chest_name,
            material_chest_key, material_chest_name, time, index);

// Both tables below read their files into this type, so a change to its fields affects the two
// formats at once.
struct TimedQuestData {
    std::vector<TimedQuestItemData> levels;
};
JSON_FIELDS(TimedQuestData, levels);

/// What cargo ships carry, and the fixed names of the cargo system.
class TimedQuestsQuestData final : public DesignData<base::OrderedMap<std::string, TimedQuestData>> {
public:
    static constexpr const char* SERVER_PATH = "import_cargo_quests.json";

    void Reset() override { _timedQuestDataDict.clear(); }

    // The reference stays good across loads because the map is a member, but references to entries
    // inside it do not outlast a `Reset` or a new load.
    [[nodiscard]] const Source& TimedQuestDataDict() const { return _timedQuestDataDict; }

    /// Text keys.
    const base::OrderedMap<Rarity, std::string> questRarity = {
        {Rarity::BASIC, "POP_UP_CARGO_QUEST_BASIC"},       {Rarity::COMMON, "POP_UP_CARGO_QUEST_COMMON"},
        {Rarity::UNCOMMON, "POP_UP_CARGO_QUEST_UNCOMMON"}, {Rarity::RARE, "POP_UP_CARGO_QUEST_RARE"},
        {Rarity::EPIC, "POP_UP_CARGO_QUEST_EPIC"},         {Rarity::LEGENDARY, "POP_UP_CARGO_QUEST_LEGENDARY"},
    };
    /// By the server's status word.
    const base::OrderedMap<std::string, CargoState> cargoStateDictionary = {
        {"AVAILABLE", CargoState::OFFLOAD},
        {"PENDING", CargoState::OFFLOADING},
        {"DONE", CargoState::COLLECT},
    };
    /// The server's names of the two lists.
    const base::OrderedMap<CargoType, std::string> cargoTypeDictionary = {
        {CargoType::NORMAL, "normal_cargo_quests"},
        {CargoType::ALLIANCE, "alliance_cargo_quests"},
    };

private:
    void ParseData(Source source) override { _timedQuestDataDict = std::move(source); }

    Source _timedQuestDataDict;
};

/// How long cargo takes to unload.
class TimedQuestsDurationsData final : public DesignData<base::OrderedMap<std::string, TimedQuestData>> {
public:
    static constexpr const char* SERVER_PATH = "import_cargo_durations.json";

    void Reset() override { _timedQuestDurationDict.clear(); }

    [[nodiscard]] const Source& TimedQuestDurationDict() const { return _timedQuestDurationDict; }

private:
    // Takes the parsed map by move, so the rows are not copied again.
    void ParseData(Source source) override { _timedQuestDurationDict = std::move(source); }

    Source _timedQuestDurationDict;
};

}  // namespace tidecrown
