#pragma once

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

class QuestInstanceData;
struct BuildingInfo;

/// The words of quests, and where the guidance leads to their targets.
class QuestsHelper {
public:
    static constexpr int MAX_CHARACTERS_IN_PREVIEW_TEXT = 60;  // UTF-16 units

    [[nodiscard]] static std::string GetQuestTypeName(QuestType type);
    [[nodiscard]] static std::string GetName(const QuestInstanceData* quest);
    [[nodiscard]] static std::string GetName(const QuestInstanceData& quest) { return GetName(&quest); }
    [[nodiscard]] static std::string GetShortDescriptionText(const QuestInstanceData* quest);
    [[nodiscard]] static std::string GetLongDescriptionText(const QuestInstanceData* quest);
    [[nodiscard]] static std::string GetPreviewDescription(const QuestInstanceData* quest);
    [[nodiscard]] static std::string GetPreviewDescription(const QuestInstanceData& quest) {
        return GetPreviewDescription(&quest);
    }
    [[nodiscard]] static std::string GetBuildingSlotName(BuildingsType type);

    /// The player's building of that kind with the highest level, below `maxLevel` when that is 1 or more; the first
    /// found on equal levels. Null without one.
    [[nodiscard]] static base::Ref<BuildingInfo> TargetBuilding(BuildingId building, int maxLevel);

    /// Starts the walk that the quest's type calls for.
    static void GoToQuestPosition(const QuestInstanceData& quest);
    static void GoToTargetBuild(const QuestInstanceData& quest);
    static void GoToTargetUpgrade(const QuestInstanceData& quest);
    static void GoToTargetTrain(const QuestInstanceData& quest);
    static void GoToTargetResearch(const QuestInstanceData& quest);
    static void GoToTargetIncome(const QuestInstanceData& quest);
    static void GoToNPC(const QuestInstanceData& quest);
    static void GoToGatherResource(const QuestInstanceData& quest);
    static void GoToTargetMisc(const QuestInstanceData& quest);
    static void GoToVortexChest();
    static void GoToEternalFlame();
    static void GoToCargo();
    static void GoToPresetBuilding(BuildingId building);

    static base::Event<QuestType>& OnGoToQuestPosition();
};

}  // namespace tidecrown
