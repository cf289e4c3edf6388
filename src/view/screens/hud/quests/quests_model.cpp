/*
 * Supplies the quests screen with its selected tab and with the quests sorted into categories.
 * GetCurrentQuests builds a new collection on each call: it asks the quests manager for quests
 * through small filter helpers, then sorts and caps each group. Nothing is cached, so a caller
 * sees later changes only by calling again.
 */
#include "view/screens/hud/quests/quests_model.h"

#include <algorithm>

#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using Quests = QuestsManager::Quests;
using Compare = int (*)(const QuestInstanceData&, const QuestInstanceData&);

// A negative result from compare puts the first quest ahead. The cut comes after the sort, so the
// quests dropped are those that sort last.
Quests Sorted(Quests quests, Compare compare, size_t limit = SIZE_MAX) {
    std::ranges::sort(quests, [compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    if (quests.size() > limit) {
        quests.resize(limit);
    }
    return quests;
}

// A Filter flag turns a test on, and the field named after it holds the wanted value; fields not
// listed here keep their defaults.
Quests Open(bool recommended) {
    QuestRequestFilter filter{
        .FilterIsRecommended = true, .IsRecommended = recommended, .FilterIsAchieved = true, .FilterIsUnclaimed = true};
    return Game().questsManager->GetQuests(&filter);
}

Quests OpenOfType(QuestType type) {
    QuestRequestFilter filter{.FilterQuestDisplayType = true,
                              .QuestDisplayType = type,
                              .FilterIsRecommended = true,
                              .FilterIsAchieved = true,
                              .FilterIsUnclaimed = true};
    return Game().questsManager->GetQuests(&filter);
}

// Differs from the open quests in asking for IsUnclaimed, and does not test for recommended ones.
Quests WaitingToBeCollected() {
    QuestRequestFilter filter{.FilterIsAchieved = true, .FilterIsUnclaimed = true, .IsUnclaimed = true};
    return Game().questsManager->GetQuests(&filter);
}

}  // namespace

// Choosing the tab already selected raises no event.
void QuestsModel::SetSelectedTab(QuestTab tab) {
    if (tab == selectedTab) {
        return;
    }
    selectedTab = tab;
    OnSelectedTabChanged.Raise();
}

// Recommended and done come first and are present even when empty; types without open quests are
// left out.
QuestCollection QuestsModel::GetCurrentQuests() {
    QuestCollection collection;
    auto& categories = collection.QuestCollectionItemList;

    categories.emplace_back(LM::_("Recommended Quests"),
                            Sorted(Open(true), QuestInstanceData::CompleteDateCompareFunction));

    Quests done =
        Sorted(WaitingToBeCollected(), QuestInstanceData::CompleteDateCompareFunction, MAX_QUESTS_IN_DONE_CATEGORY);
    // The title is chosen before done is moved into the category, as it depends on whether done is
    // empty.
    std::string doneTitle = LM::_(done.empty() ? "QUESTS_CATEGORY_TITLE_DONE_EMPTY" : "QUESTS_CATEGORY_TITLE_DONE");
    categories.emplace_back(DONE_CATEGORY, std::move(doneTitle), std::move(done));

    std::vector<QuestType> types = Game().questsManager->GetAvailableQuestTypes();
    // Sorting by enum value keeps the categories in a fixed order, whatever order the manager
    // returns.
    std::ranges::sort(types);
    for (const QuestType type : types) {
        Quests quests = OpenOfType(type);
        if (quests.empty()) {
            continue;
        }
        // Several types have no name, so the id is the type's number.
        categories.emplace_back(
            std::to_string(static_cast<int>(type)),
            QuestsHelper::GetQuestTypeName(type) + " " + LM::_("QUESTS_TAB_QUESTS"),
            Sorted(std::move(quests), QuestInstanceData::PriorityCompareFunction, MAX_QUESTS_IN_TYPE_CATEGORY));
    }
    return collection;
}

}  // namespace tidecrown
