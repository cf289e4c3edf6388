#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/event.h"
#include "base/ref.h"
#include "view/ui/screens/base_model.h"

namespace tidecrown {

class QuestInstanceData;

/// One heading of the quests panel and its quests.
struct QuestCollectionItem {
    QuestCollectionItem(std::string id, std::string title, std::vector<base::Ref<QuestInstanceData>> quests)
        : ID(std::move(id)), Title(std::move(title)), QuestList(std::move(quests)) {}
    /// Named by its title.
    QuestCollectionItem(const std::string& title, std::vector<base::Ref<QuestInstanceData>> quests)
        : QuestCollectionItem(title, title, std::move(quests)) {}

    std::string ID;  // unique within a collection
    std::string Title;
    std::vector<base::Ref<QuestInstanceData>> QuestList;
};

struct QuestCollection {
    std::vector<QuestCollectionItem> QuestCollectionItemList;
};

/// What the quests panel remembers between its openings: the tab.
class QuestsModel final : public BaseModel {
public:
    /// The panel's parameter: a `QuestTab`.
    static constexpr const char* SELECTED_TAB = "selected_tab";
    static constexpr int MAX_QUESTS_IN_TYPE_CATEGORY = 4;
    static constexpr int MAX_QUESTS_IN_DONE_CATEGORY = 4;
    static constexpr const char* DONE_CATEGORY = "Done";

    /// The tab buttons carry these names.
    NAMED_MEMBER_ENUM(QuestTab, Quests, HowToPlay);

    [[nodiscard]] QuestTab SelectedTab() const { return selectedTab; }
    /// Tells only of a change.
    void SetSelectedTab(QuestTab tab);

    /// The recommended quest, those that wait to be collected, then the open ones by type; built anew each time.
    [[nodiscard]] static QuestCollection GetCurrentQuests();

    base::Event<> OnSelectedTabChanged;

private:
    QuestTab selectedTab = QuestTab::Quests;
};

}  // namespace tidecrown
