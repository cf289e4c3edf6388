#pragma once

#include <string>
#include <vector>

#include "screens/city/buildings/base_building_model.h"
#include "screens/city/trees/tree_panel_controller.h"
#include "ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class HeroData;
class HeroPreset;
class HeroSkillData;
struct ResetHeroSkillsResponseData;
struct UpgradeHeroSkillResponseData;

/// The skill tree of one hero preset, and the skill whose popup is open. Points go to that skill on the
/// client, one at a time, and reach the server in one request when the popup closes.
class SkillTreeModel final : public BaseBuildingModel {
public:
    using BaseBuildingModel::Init;
    void Init(const std::string& presetId) { InitPreset(presetId); }
    /// Null ends the edit.
    void SelectSkill(const base::Ref<HeroSkillData>& skill);
    /// Never past the skill's last level.
    void AssignPoint();
    /// Sends the level on screen, if points were assigned; with none nothing is sent and neither callback runs.
    void SyncSkill(base::Action<> onSuccess, base::Action<int> onError);
    /// Whether the next level's requirements are met, counting the points assigned on screen.
    [[nodiscard]] bool IsCurrentSkillUnlocked() const;
    [[nodiscard]] bool IsCurrentSkillMastered() const;
    /// The preset's unspent points, less those assigned on screen.
    [[nodiscard]] int GetAvailablePoints() const;

    base::Ref<HeroPreset> heroPreset;
    base::Ref<HeroData> heroData;
    base::Ref<HeroSkillData> selectedSkill;
    int skillStartLevel = 0;
    int skillCurrentLevel = 0;
    /// False while a level is being sent: taps on skills wait for the answer.
    bool CanAssignPointsToSkills = true;

private:
    void InitPreset(const std::string& presetId);
    [[nodiscard]] int SelectedSkillLevels() const;
};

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
    base::Event<const base::Ref<SkillTreeModel>&> onAssisgnPoint;

private:
    void InitPopUp();
    void OnAssignLevel();
    void OnClosePopUp();

    base::Ref<SkillTreeModel> model;
    bool _closed = false;
};

}  // namespace tidecrown
