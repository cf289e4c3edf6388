#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

class QuestData;

/// What the analytics hear of a quest or a cargo.
enum class QuestStatus { Achieved, Claimed };

/// One quest of the design table, as it stands for this player.
class QuestInstanceData final : public base::Object {
public:
    /// Lower priorities first: -1, 0 or 1.
    [[nodiscard]] static int PriorityCompareFunction(const QuestInstanceData& a, const QuestInstanceData& b) {
        return a.DisplayPriority > b.DisplayPriority ? 1 : a.DisplayPriority < b.DisplayPriority ? -1 : 0;
    }
    /// The latest completion first: -1, 0 or 1.
    [[nodiscard]] static int CompleteDateCompareFunction(const QuestInstanceData& a, const QuestInstanceData& b) {
        return a.CompleteDate > b.CompleteDate ? -1 : a.CompleteDate < b.CompleteDate ? 1 : 0;
    }

    std::string Id;
    base::Ref<tidecrown::QuestData> QuestData;
    int DisplayPriority = 0;  // lower comes first
    bool IsRecommended = false;
    bool IsCompleted = false;  // its reward was collected
    bool IsUnclaimed = false;  // achieved, its reward waits
    std::int64_t CompleteDate = 0;
};

/// Which quests to list; a criterion counts only when its flag is set.
struct QuestRequestFilter {
    bool FilterQuestType = false;
    tidecrown::QuestType QuestType = QuestType::NONE;
    bool FilterQuestDisplayType = false;
    tidecrown::QuestType QuestDisplayType = QuestType::NONE;
    bool FilterIsRecommended = false;
    bool IsRecommended = false;
    bool FilterIsAchieved = false;
    bool IsAchieved = false;
    bool FilterIsUnclaimed = false;
    bool IsUnclaimed = false;
};

}  // namespace tidecrown
