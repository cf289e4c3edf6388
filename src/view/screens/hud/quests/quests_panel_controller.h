#pragma once

#include <string>

#include "base/ordered_map.h"
#include "view/screens/hud/quests/quests_model.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class TabGroupComponent;

/// The player's quests by heading: the recommended one, those that wait to be collected, and the open ones
/// of each type. A row opens to show its rewards; its button collects them or leads to where the quest is done.
class QuestsPanelController final : public BreadcrumbsController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    using QuestRows = base::OrderedMap<std::string, ComponentRef>;  // by quest id

    void ApplySelectedTab();
    void OnTabSelected(const ButtonRef& tab);
    void PopulateQuests();
    void FillQuestRow(const base::Ref<ListComponent>& list, QuestRows& rows, const base::Ref<QuestInstanceData>& quest,
                      const std::string& suffix);
    void OnQuestsChanged();

    void ToggleRow(const ComponentRef& row);
    void OnInfo(const ButtonRef& info);
    static void CollapseRow(BaseComponent& row);
    static void ExpandRow(BaseComponent& row);
    static void OnGo(const ButtonRef& go);
    static void OnCollect(const ButtonRef& collect);

    base::Ref<TabGroupComponent> _tabs;
    base::Ref<ListComponent> _questsList;
    base::Ref<QuestsModel> _model;
    base::OrderedMap<std::string, QuestRows> _questRows;  // by category id
    base::OrderedMap<std::string, base::Ref<ListComponent>> _questCategories;
};

}  // namespace tidecrown
