/*
 * Fills two panels from the design data's research categories: a list with one row per category,
 * and a grid of the researches in the tapped one. The category goes from row to grid as a panel
 * parameter; the tapped research is kept in the model's SelectedResearch, from which the popup's
 * actions open the next panel. On both panels a task bar follows the research timer, and its
 * callback switches the progress container and moves the content below the bar. PrepareModel finds
 * the components that InitObjects and the callbacks use, so it has to run first.
 */
#include "view/screens/city/research/research_tree_controllers.h"

#include "engine/canvas/layout/layout_groups.h"
#include "layouts/ResearchListPanel.h"
#include "layouts/ResearchTreePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "view/screens/city/research/research_cells.h"
#include "view/screens/city/research/research_model.h"
#include "view/screens/city/research/research_panel_controller.h"
#include "view/screens/city/research/research_screens.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/components/ui_image_effects.h"
#include "view/ui/widgets.h"

namespace tidecrown {

namespace ResearchProgress {

// Both panels pass this to InitTimer as the test for the bar's timer. The timer is dereferenced
// without a check, so it must not be null.
bool IsResearchTimer(const base::Ref<TimerCalv>& timer) {
    return timer->IsResearchTimer();
}

// Reads the whole padding and changes only its top, so the other three sides keep the layout's
// values. A visible bar 80 high gives a top of 80, a hidden one gives 0. The node of `vgroup` must
// carry a VerticalLayoutGroup.
void RefreshTopPadding(BaseComponent& vgroup, const TaskComponent& task) {
    auto* group = vgroup.GetNode().GetRaw<engine::VerticalLayoutGroup>();
    engine::Padding padding = group->GetPadding();
    padding.top = task.IsVisible() ? task.GetRect().Height() : 0;
    group->SetPadding(padding);
}

}  // namespace ResearchProgress

// The list

void ResearchListPanelController::PrepareModel() {
    using Layout = CNST_ResearchListPanel;

    BaseBuildingController::PrepareModel();
    SetTitle(LM::_("PanelTitleResearchTrees"));
    _list = Find<ListComponent>(Layout::PATH_LIST);
    _vgroup = Find(Layout::PATH_V_GROUP);
    _task = Find<TaskComponent>(Layout::PATH_TASK);
    // The callback reads `_vgroup` and `_task`, so both are set before it is handed over.
    _task->InitTimer(ResearchProgress::IsResearchTimer,
                     base::Bind(this, &ResearchListPanelController::OnTaskStateChanged));
    _model = GetBuildingModel<ResearchTreeModel>();
    ResearchProgress::RefreshTopPadding(*_vgroup, *_task);
    // Called directly as well, so that the container and the padding fit the bar's state from the
    // start.
    OnTaskStateChanged();
}

void ResearchListPanelController::OnTaskStateChanged() {
    Find(CNST_ResearchListPanel::PATH_PROGRESS_CONTAINER)->SetVisible(_task->State());
    ResearchProgress::RefreshTopPadding(*_vgroup, *_task);
}

void ResearchListPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindCityWindow();
    PopulateList();
}

// Clears the rows first, so it can run again without doubling them.
void ResearchListPanelController::PopulateList() {
    _list->ClearRows();
    for (const std::string& category : Design().researchData->GetResearchCategories()) {
        const ComponentRef row = _list->AddRow();
        // A tree that names no stat still shows its id as the key of its name.
        const base::Ref<StatData> stat = StatsData::GetStat(category);
        // The click handler gets only the row, so the row carries its category id.
        row->SetCustomParameter(PARAMETER_NAME_STRING_1, category);
        row->SetRaycastTarget(true)->SubscribeToClick(this, &ResearchListPanelController::OnRowClicked);
        row->GetChild("Title")->SetText(LM::_(stat ? stat->lirra_key : category));
        // With no stat, or a stat without an icon, the image is cleared and hidden rather than
        // left as the row came.
        row->GetChild("Icon")->SetImage(stat ? stat->GetIcon() : nullptr)->SetVisible(stat && stat->GetIcon());
    }
}

// Adds the category to the building's own parameters, so the tree panel gets both; its
// PrepareModel reads the category under the same key.
void ResearchListPanelController::OnRowClicked(const ComponentRef& row) {
    CallNextPanel(PaxUINames::RESEARCH_TREE_PANEL,
                  BuildingParameters()->AddParameter(ResearchTreePanelController::PARAM_CATEGORY,
                                                     row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1)));
}

// The tree

void ResearchTreePanelController::PrepareModel() {
    using Layout = CNST_ResearchTreePanel;

    BaseBuildingController::PrepareModel();
    // Read here because InitObjects needs it for the matrix and the title.
    _category = Parameters()->GetString(PARAM_CATEGORY);
    _model = GetBuildingModel<ResearchTreeModel>();
    _taskBar = Find<TaskComponent>(Layout::PATH_TASK);
    _scrollview = Find(Layout::PATH_SCROLLVIEW);
    _vgroup = Find(Layout::PATH_V_GROUP);
    _treePanel.SetRootComponent(RootComponent());
}

// The order matters: the tree's callbacks and its matrix must be in place before InitTimer, whose
// first callback already populates the tree.
void ResearchTreePanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindCityWindow();
    _treePanel.buildItem.Add([this](const ComponentRef& cell, const base::Ref<ResearchData>& research) {
        BuildItemComponent(cell, research);
    });
    _treePanel.getDependencies.Add(GetDependencies);
    _treePanel.isUnlocked.Add(IsUnlocked);
    // Made once; later timer changes populate the tree from this same matrix.
    _treePanel.matrix = GetMatrix();
    ResearchProgress::RefreshTopPadding(*_vgroup, *_taskBar);
    SetTitle(LM::_(_category));
    // The bar's first state builds the grid.
    _taskBar->InitTimer(ResearchProgress::IsResearchTimer,
                        base::Bind(this, &ResearchTreePanelController::OnTaskStatusChanged));
}

TreePanelController<ResearchData>::Matrix ResearchTreePanelController::GetMatrix() const {
    return TreePanelController<ResearchData>::MakeMatrix(Design().researchData->GetResearchesByCategory(_category));
}

// Populates the whole tree again rather than one cell, because a finished research can change its
// own level and also the locks of others.
void ResearchTreePanelController::OnTaskStatusChanged() {
    _treePanel.PopulateTree();
    Find(CNST_ResearchTreePanel::PATH_PROGRESS_CONTAINER)->SetVisible(_taskBar->State());
    ResearchProgress::RefreshTopPadding(*_vgroup, *_taskBar);
}

// Asks the research manager for level, lock and mastery at each drawing, so a repopulated tree
// shows the current state. The research is stored on the cell for OnResearchItemClick.
void ResearchTreePanelController::BuildItemComponent(const ComponentRef& cell,
                                                     const base::Ref<ResearchData>& research) {
    const ResearchManager& manager = *Game().research;
    const bool locked = !manager.IsResearchUnlocked(*research);
    const int level = manager.GetResearchLevel(research->code);
    ResearchCells::Draw(*cell, {.icon = research->GetIcon(),
                                .title = research->GetName(),
                                .level = level,
                                .locked = locked,
                                .mastered = manager.IsResearchMastered(*research)});
    cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, research);
    cell->SubscribeToClick(this, &ResearchTreePanelController::OnResearchItemClick);
    cell->GetNode().SetName(research->code);
}

// The needed researches are the prefixed keys in the extradata of the first level, which must
// exist. Only the key counts here, not the level beside it. With two prefixed keys, one of them
// unknown to the design data, and one other key, the result holds one research; with no prefixed
// key it is empty.
std::vector<base::Ref<ResearchData>> ResearchTreePanelController::GetDependencies(
    const base::Ref<ResearchData>& research) {
    std::vector<base::Ref<ResearchData>> dependencies;
    for (const auto& [key, level] : research->GetFirstLevel()->extradata) {
        if (!key.starts_with(ResearchesData::EXTRADATA_RESEARCH_PREFIX)) {
            continue;
        }
        // The lookup takes the key whole, prefix included. An unknown key is left out, so the
        // result holds no null.
        if (base::Ref<ResearchData> needed = Design().researchData->GetResearchData(key)) {
            dependencies.push_back(std::move(needed));
        }
    }
    return dependencies;
}

// True once the research has reached level 1. This differs from the lock drawn on the cell, which
// comes from IsResearchUnlocked: a research that is open but still at level 0 gives false here.
bool ResearchTreePanelController::IsUnlocked(const base::Ref<ResearchData>& research) {
    return Game().research->GetResearchLevel(research->code) > 0;
}

void ResearchTreePanelController::OnResearchItemClick(const ComponentRef& cell) {
    _model->SelectedResearch = cell->GetCustomParameter<ResearchData>(PARAMETER_NAME_OBJECT_1);
    // One popup at a time: while one is open, no second is shown.
    if (UI().TryGetPopup(PaxUINames::RESEARCH_POP_UP)) {
        return;
    }
    using Popup = ResearchPopUpController;
    UI().ShowPopUp(
        PaxUINames::RESEARCH_POP_UP,
        ControllerParameters::Empty()
            ->AddParameter(Popup::PARAM_RESEARCH, _model->SelectedResearch)
            ->AddParameter(Popup::PARAM_INFO_ACTION, base::Action<>(Guarded([this] { OnResearchInfo(); })))
            ->AddParameter(Popup::PARAM_RESEARCH_ACTION, base::Action<>(Guarded([this] { OnResearchPanel(); })))
            ->AddParameter(Popup::PARAM_CLOSE_ACTION, base::Action<>(Guarded([this] { OnResearchPopUpClose(); }))));
}

// Reads the selection when the action runs, so the selection must outlast the popup's closing.
void ResearchTreePanelController::OnResearchInfo() {
    CallNextPanel(PaxUINames::RESEARCH_INFO_PANEL,
                  ResearchPanelController::ResearchParameters(_model->buildingInfo(), _model->SelectedResearch));
}

void ResearchTreePanelController::OnResearchPanel() {
    CallNextPanel(PaxUINames::RESEARCH_PANEL,
                  ResearchPanelController::ResearchParameters(_model->buildingInfo(), _model->SelectedResearch));
}

// Only this way out clears the selection; the other two actions leave it set, since they pass it
// to the next panel.
void ResearchTreePanelController::OnResearchPopUpClose() {
    _model->SelectedResearch = nullptr;
}

}  // namespace tidecrown
