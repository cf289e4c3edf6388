#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

class QuestInstanceData;

/// A queue that the HUD points out while nothing runs in it.
enum class IdleTask { NONE, BUILD, RESEARCH, TRAIN, SUMMON, REGULAR_CARGO, ALLIANCE_CARGO };

/// Decides whether an idle queue has something to do, and guides the player there: to an open quest
/// of its kind, else to its building.
class IdleTaskHelper {
public:
    static void GoToTargetPosition(IdleTask task);
    [[nodiscard]] static QuestType GetQustType(IdleTask task);
    /// `_occupied` for none.
    [[nodiscard]] static BuildingId GetBuildingTarget(IdleTask task);
    /// An open quest of that type that is not the one recommended; null when there is none.
    [[nodiscard]] static base::Ref<QuestInstanceData> GetFirstQuest(QuestType type);
    static void GoToQuest(const QuestInstanceData& quest);
    static void GoToBuild(BuildingId building);

    [[nodiscard]] static bool HasQuests(IdleTask task);
    [[nodiscard]] static bool HasBuilding(BuildingId id);
    /// The player has exactly one.
    [[nodiscard]] static bool IsFirstBuilding(BuildingId id);
    /// Of the player's highest building of that kind; 0 without one.
    [[nodiscard]] static int GetCapacity(BuildingId id, BuildingsOtherAtrributes attribute);

    /// Tracking listens; the walks raise `QuestsHelper::OnGoToQuestPosition` instead.
    static base::Event<QuestType>& onGoToQuestPosition();
};

}  // namespace tidecrown
