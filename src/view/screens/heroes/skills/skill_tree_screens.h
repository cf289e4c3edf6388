#pragma once

#include <string>
#include <vector>

#include "view/screens/city/trees/tree_panel_controller.h"
#include "view/screens/heroes/skills/skill_tree_model.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

struct AssignedSkillPoint;
class HeroSkillData;
struct ResetHeroSkillsResponseData;

/// A hero's skills on the grid of the tree panel, the points left and a reset of the whole tree.
class SkillTreePanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_INFO_ACTION = "PARAM_INFO_ACTION";
    static constexpr const char* PARAM_ASSIGN_ACTION = "PARAM_ASSIGN_ACTION";
    static constexpr const char* PARAM_CLOSE_ACTION = "PARAM_CLOSE_ACTION";
    /// The preset whose tree is shown.
    static constexpr const char* PRESET_ID = "PRESET_ID";
    static constexpr int MATRIX_COLUMNS = 3;

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void BuildItemComponent(const ComponentRef& cell, const base::Ref<HeroSkillData>& skill);
    [[nodiscard]] std::vector<base::Ref<HeroSkillData>> GetDependencies(const base::Ref<HeroSkillData>& skill) const;
    [[nodiscard]] bool IsUnlocked(const base::Ref<HeroSkillData>& skill) const;
    [[nodiscard]] TreePanelController<HeroSkillData>::Matrix GetMatrix() const;
    void SetTopBar();
    void SetSkillPoints();
    void OnSkillClicked(const ComponentRef& cell);
    void OnPopUpClose();
    void OnResetSkilltree();
    void OnSkillTreeReset(const ResetHeroSkillsResponseData& /*response*/);

    TreePanelController<HeroSkillData> treePanel;
    base::Ref<SkillTreeModel> model;
};

/// One skill of the tree: its stats, what it still needs, and points to assign while the hero has them.
class SkillPopupController final : public BasePopUpController {
public:
    void InitObjects() override;
    void Destroy() override;

    /// Raised with the model after each point assigned.
    base::Event<const AssignedSkillPoint&> onAssisgnPoint;

private:
    void InitPopUp();
    void OnAssignLevel();
    void OnClosePopUp();

    base::Ref<SkillTreeModel> model;
    bool _closed = false;
};

}  // namespace tidecrown
