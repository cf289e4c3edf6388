/*
 * Draws a hero's skill tree and the popup that spends points on one of its skills; both work on
 * the same SkillTreeModel. A tap on a cell selects the skill in the model and opens the popup with
 * callbacks as parameters. Each point assigned there stays in the model and calls the tree back to
 * refresh its count. When the popup is destroyed it calls the close action, and the tree then
 * sends the new level, blocks further taps until the answer and ends the edit. Cells are drawn
 * from the preset, the popup from the level on screen.
 */
#include "view/screens/heroes/skills/skill_tree_screens.h"

#include <fmt/format.h>

#include "layouts/SkillPopup.h"
#include "layouts/SkillTreePanel.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/tracking/heroes/hero_track_events.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/city/research/research_cells.h"
#include "view/ui/widgets.h"

namespace tidecrown {

// The tree

void SkillTreePanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    model = GetModel<SkillTreeModel>();
    // InitObjects reads heroPreset and heroData at once, so the preset has to be loaded in this
    // earlier step.
    model->Init(Parameters()->GetString(PRESET_ID));
    treePanel.SetRootComponent(RootComponent());
}

void SkillTreePanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    treePanel.buildItem.Add(
        [this](const ComponentRef& cell, const base::Ref<HeroSkillData>& skill) { BuildItemComponent(cell, skill); });
    treePanel.getDependencies.Add([this](const base::Ref<HeroSkillData>& skill) { return GetDependencies(skill); });
    treePanel.isUnlocked.Add([this](const base::Ref<HeroSkillData>& skill) { return IsUnlocked(skill); });
    treePanel.matrix = GetMatrix();
    treePanel.PopulateTree();
    SetTopBar();
    SetSkillPoints();
    model->heroPreset->OnSkillTreeResetSucces.Add(this, &SkillTreePanelController::OnSkillTreeReset);
}

void SkillTreePanelController::Destroy() {
    BreadcrumbsController::Destroy();
    // The subscription sits on the preset, not on this screen, so it is taken off here or a later
    // reset would still call this controller. The model is null if PrepareModel has not run.
    if (model && model->heroPreset) {
        model->heroPreset->OnSkillTreeResetSucces.Remove(this, &SkillTreePanelController::OnSkillTreeReset);
    }
}

TreePanelController<HeroSkillData>::Matrix SkillTreePanelController::GetMatrix() const {
    return TreePanelController<HeroSkillData>::MakeMatrix(model->heroData->skills.Values());
}

void SkillTreePanelController::SetTopBar() {
    using Layout = CNST_SkillTreePanel;

    const Hero& hero = *model->heroPreset->hero;
    Find(Layout::PATH_ITEM_ICON)->SetImage(model->heroData->GetIcon());
    Find(Layout::PATH_ROOT_EQUIPMENTTOP_HEROINFOCONTAINER_TITLETEXT)
        ->SetText(fmt::format("{} {} {}", LM::_("LevelShort"), hero.level, LM::_(model->heroData->name_loc_key)));
    Find(Layout::PATH_PRESET_TEXT)->SetText(model->heroPreset->presetId)->Hide();
    Find<ButtonComponent>(Layout::PATH_RESET_BUTTON)
        ->SubscribeOnPressEvent(this, &SkillTreePanelController::OnResetSkilltree)
        ->SetText(LM::_("HERO_RESET"));
    SetTitle(LM::_("HERO_SKILL_TREE"));
}

void SkillTreePanelController::SetSkillPoints() {
    using Layout = CNST_SkillTreePanel;

    Find(Layout::PATH_COLUMN1)->SetText(LM::_("HERO_TREE_REMAINING_POINTS"));
    Find(Layout::PATH_COLUMN2)->SetText(std::to_string(model->GetAvailablePoints()));
}

void SkillTreePanelController::BuildItemComponent(const ComponentRef& cell, const base::Ref<HeroSkillData>& skill) {
    const HeroPreset& preset = *model->heroPreset;
    ResearchCells::Draw(*cell, {.icon = skill->GetIcon(),
                                .title = skill->GetName(),
                                .level = preset.GetSkillLevel(*skill),
                                .locked = !preset.IsSkillUnlocked(*skill),
                                .mastered = preset.IsSkillMastered(*skill)});
    cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, skill);
    cell->SubscribeToClick(this, &SkillTreePanelController::OnSkillClicked);
    cell->GetNode().SetName(skill->code);
}

std::vector<base::Ref<HeroSkillData>> SkillTreePanelController::GetDependencies(
    const base::Ref<HeroSkillData>& skill) const {
    std::vector<base::Ref<HeroSkillData>> dependencies;
    // Requirement keys may name the hero as well as skills; only keys that resolve to a skill of
    // this hero become links in the tree.
    for (const auto& [key, level] : skill->GetFirstLevel()->extradata) {
        if (base::Ref<HeroSkillData> needed = model->heroData->GetHeroSkill(key)) {
            dependencies.push_back(std::move(needed));
        }
    }
    return dependencies;
}

bool SkillTreePanelController::IsUnlocked(const base::Ref<HeroSkillData>& skill) const {
    return model->heroPreset->GetSkillLevel(*skill) > 0;
}

void SkillTreePanelController::OnSkillClicked(const ComponentRef& cell) {
    // SelectSkill would reset the points assigned in an open popup, so a tap is ignored while one
    // is up.
    if (!model->CanAssignPointsToSkills || UI().TryGetPopup(PaxUINames::SKILL_POPUP)) {
        return;
    }
    // The popup reads selectedSkill as soon as it is built, so the selection comes before
    // ShowPopUp.
    model->SelectSkill(cell->GetCustomParameter<HeroSkillData>(PARAMETER_NAME_OBJECT_1));
    UI().ShowPopUp(PaxUINames::SKILL_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_INFO_ACTION, base::Action<>([] {}))
                       ->AddParameter(PARAM_ASSIGN_ACTION, base::Action<>(Guarded([this] { SetSkillPoints(); })))
                       ->AddParameter(PARAM_CLOSE_ACTION, base::Action<>(Guarded([this] { OnPopUpClose(); }))));
}

void SkillTreePanelController::OnPopUpClose() {
    // SyncSkill runs neither callback when no point was assigned, so the taps must stay allowed in
    // that case; nothing would bring them back. With a saved level of 1 and 3 on screen they are
    // blocked until the answer.
    model->CanAssignPointsToSkills = model->skillCurrentLevel == model->skillStartLevel;
    // The taps come back either way; the tree and the points follow the answer while the screen stands.
    const base::Action<> redraw = Guarded([this] {
        treePanel.PopulateTree();
        SetSkillPoints();
    });
    // The callbacks hold the model by their own reference, apart from the guarded redraw, so the
    // flag is restored even if the screen has gone by then.
    model->SyncSkill(
        [model = model, redraw] {
            model->CanAssignPointsToSkills = true;
            redraw();
        },
        [model = model, redraw](int /*code*/) {
            model->CanAssignPointsToSkills = true;
            redraw();
        });
    treePanel.PopulateTree();
    SetSkillPoints();
    // Last, because it sets both levels to 0: done before SyncSkill there would be nothing to
    // send, and before SetSkillPoints the points just spent could show as free again.
    model->SelectSkill(nullptr);
}

void SkillTreePanelController::OnResetSkilltree() {
    // No callback is needed: the redraw comes through OnSkillTreeResetSucces, subscribed in
    // InitObjects.
    model->heroPreset->ResetSkilltree(nullptr);
}

void SkillTreePanelController::OnSkillTreeReset(const ResetHeroSkillsResponseData& /*response*/) {
    treePanel.PopulateTree();
    SetSkillPoints();
}

// The popup

void SkillPopupController::InitObjects() {
    using Layout = CNST_SkillPopup;

    BasePopUpController::InitObjects();
    model = GetModel<SkillTreeModel>();
    // A tap on the root closes the popup; the container takes its own taps, so one inside the
    // frame does not count as beside it.
    Find(Layout::PATH_ROOT)->SetRaycastTarget(true)->SubscribeToClick(this, &SkillPopupController::OnClosePopUp);
    Find(Layout::PATH_CONTAINER)->SetRaycastTarget(true)->SubscribeToClick(this, &SkillPopupController::OnDoNothing);
    Find<ButtonComponent>(Layout::PATH_BUTTON)->SubscribeOnPressEvent(this, &SkillPopupController::OnAssignLevel);
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)->SubscribeOnPressEvent(this, [] {});
    if (auto* tracking = Game().tracking->GetEvent<HeroSkillsTrackEvent>()) {
        onAssisgnPoint.Add(tracking, &HeroSkillsTrackEvent::TrackHeroSkillEvent);
    }
    InitPopUp();
}

void SkillPopupController::InitPopUp() {
    using Layout = CNST_SkillPopup;

    const HeroSkillData& skill = *model->selectedSkill;
    const bool unlocked = model->IsCurrentSkillUnlocked();
    const bool mastered = model->IsCurrentSkillMastered();
    const int level = model->skillCurrentLevel;
    const int points = model->GetAvailablePoints();

    Find(Layout::PATH_RESEARCH_BAR_MASTERED)->SetVisible(mastered);
    Find(Layout::PATH_ROOT_CONTAINER_MASTERED)->SetVisible(mastered);
    Find(Layout::PATH_TEXT)->SetText(skill.GetName());
    Find(Layout::PATH_DESC)->SetText(LM::_(skill.description));
    // The label tests what OnAssignLevel tests, so it offers points exactly when a press would
    // assign one; otherwise the button stays usable and leads to the message about shards.
    Find(Layout::PATH_BUTTON)
        ->SetText(LM::_(points > 0 && unlocked ? "HERO_ALLOCATE" : "HERO_GET_MORE_SHARDS"))
        ->SetVisible(!mastered && !skill.team_skill);

    Find(Layout::PATH_REQUIREMENTS_TITLE)->Hide();
    const base::OrderedMap<std::string, int> missing = model->heroPreset->GetMissingDependencies(skill);
    std::string requirements = LM::_("HERO_REQUIRED");
    for (const auto& [name, required] : missing) {
        requirements += fmt::format(" {} {} {},", name, LM::_("Level"), required);
    }
    // Each entry ends in a comma, so missing A at 2 and B at 3 gives "A Level 2, B Level 3," after
    // the title, and the last comma is cut. With none missing, the title itself would lose its
    // last character.
    if (!missing.empty()) {
        requirements.pop_back();
    }
    Find(Layout::PATH_REQUIREMENTS_LIST)->SetText(requirements)->SetVisible(!missing.empty());

    Find(Layout::PATH_RESEARCH_BAR)->SetVisible(!mastered);
    if (skill.IsOneLevelSKill() && !mastered) {
        Find(Layout::PATH_LEFT)->SetText(LM::_("Locked"));
        Find(Layout::PATH_RIGHT)->SetText(LM::_("Unlocked"));
    } else if (!skill.IsOneLevelSKill()) {
        Find(Layout::PATH_LEFT)->SetText(skill.GetSkillLevelStat(level));
        Find(Layout::PATH_RIGHT)->SetText(skill.GetSkillLevelStat(level + 1));
    }
    ResearchCells::DrawInPopup(
        *Find(Layout::PATH_RESEARCH),
        {.icon = skill.GetIcon(), .title = skill.GetName(), .level = level, .locked = !unlocked, .mastered = mastered});
}

void SkillPopupController::OnAssignLevel() {
    if (model->IsCurrentSkillUnlocked() && model->GetAvailablePoints() >= 1) {
        model->AssignPoint();
        // The point counts before the event is raised: from level 1 with 3 points, the listeners
        // get level 2 and 2 remaining.
        onAssisgnPoint.Raise({.preset = model->heroPreset,
                              .hero = model->heroData,
                              .skill = model->selectedSkill,
                              .level = model->skillCurrentLevel,
                              .pointsRemaining = model->GetAvailablePoints()});
        InitPopUp();
        base::CallIfSet(Parameters()->GetObject<base::Action<>>(SkillTreePanelController::PARAM_ASSIGN_ACTION));
    } else {
        PaxUIManager::ShowLocalizedMessage("POP_UP_TEMP_GET_MORE_SHARDS_TITLE", "POP_UP_TEMP_GET_MORE_SHARDS_CONTENT");
    }
}

void SkillPopupController::OnClosePopUp() {
    UI().HidePopUp<SkillPopupController>();
}

/// However the popup goes, by a tap beside it or by the back key, the points assigned are sent once.
void SkillPopupController::Destroy() {
    BasePopUpController::Destroy();
    // The exchange marks the popup closed and returns the old mark, so a second Destroy does not
    // send again. During a restart the assigned points are dropped unsent.
    if (std::exchange(_closed, true) || Flow().IsRestarting() || !Parameters()) {
        return;
    }
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(SkillTreePanelController::PARAM_CLOSE_ACTION));
    onAssisgnPoint.Clear();
}

}  // namespace tidecrown
