#pragma once

#include <string>

#include "base/event.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/quest_types.h"
#include "model/events/quests/quest_navigation.h"

namespace tidecrown {

class QuestInstanceData;

/// The words of quests, and the guided walks to their targets.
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

    /// The first steps of a walk, not started.
    [[nodiscard]] static QuestNavigationTask::Ref HighlightSlotForBuildingTask(BuildingId building);
    [[nodiscard]] static QuestNavigationTask::Ref HighlightPresetBuliding(BuildingId building);
    [[nodiscard]] static QuestNavigationTask::Ref HighlightHudElementTask(SelectHUDElementTask::HUDTarget target);
    /// Shown when the walk finds nothing to point at.
    [[nodiscard]] static QuestNavigationTask::Ref NoTargetMessage();
    /// Links each step to the next on success, and returns the first.
    [[nodiscard]] static QuestNavigationTask::Ref Chain(std::initializer_list<QuestNavigationTask::Ref> steps);
    /// The camera's move and an arrow over what it shows.
    [[nodiscard]] static QuestNavigationTask::Ref FocusAndArrow(float offset);

    static base::Event<QuestType>& OnGoToQuestPosition();
};

}  // namespace tidecrown
