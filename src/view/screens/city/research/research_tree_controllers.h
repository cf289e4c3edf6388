#pragma once

#include <vector>

#include "view/screens/city/buildings/base_building_controller.h"
#include "view/screens/city/trees/tree_panel_controller.h"

namespace tidecrown {

class ListComponent;
class ResearchData;
class ResearchTreeModel;
class TaskComponent;

/// The academy's research trees, one row each, above the research under way.
class ResearchListPanelController final : public BaseBuildingController {
public:
    void PrepareModel() override;
    void InitObjects() override;

private:
    void OnTaskStateChanged();
    void PopulateList();
    void OnRowClicked(const ComponentRef& row);

    base::Ref<ListComponent> _list;
    base::Ref<BaseComponent> _vgroup;
    base::Ref<TaskComponent> _task;
    base::Ref<ResearchTreeModel> _model;
};

/// One tree's researches on the grid, each with its level or lock. A tap opens the research's popup, which
/// leads on to its information or to the research itself.
class ResearchTreePanelController final : public BaseBuildingController {
public:
    /// The category to show, which is also the text key of the title.
    static constexpr const char* PARAM_CATEGORY = "Category";
    static constexpr int MATRIX_COLUMNS = 3;

    void PrepareModel() override;
    void InitObjects() override;

    [[nodiscard]] const TreePanelController<ResearchData>& TreePanel() const { return _treePanel; }

private:
    void BuildItemComponent(const ComponentRef& cell, const base::Ref<ResearchData>& research);
    [[nodiscard]] static std::vector<base::Ref<ResearchData>> GetDependencies(const base::Ref<ResearchData>& research);
    [[nodiscard]] static bool IsUnlocked(const base::Ref<ResearchData>& research);
    [[nodiscard]] TreePanelController<ResearchData>::Matrix GetMatrix() const;
    void OnTaskStatusChanged();
    void OnResearchItemClick(const ComponentRef& cell);

    void OnResearchInfo();
    void OnResearchPanel();
    void OnResearchPopUpClose();

    TreePanelController<ResearchData> _treePanel;
    std::string _category;
    base::Ref<ResearchTreeModel> _model;
    base::Ref<TaskComponent> _taskBar;
    base::Ref<BaseComponent> _scrollview;
    base::Ref<BaseComponent> _vgroup;
};

/// The bars above the research lists: the research under way, and the room that the list leaves it.
namespace ResearchProgress {

bool IsResearchTimer(const base::Ref<TimerCalv>& timer);
/// The list starts below the bar while it shows.
void RefreshTopPadding(BaseComponent& vgroup, const TaskComponent& task);

}  // namespace ResearchProgress

}  // namespace tidecrown
