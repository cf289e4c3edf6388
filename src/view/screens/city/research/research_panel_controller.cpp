/*
 * Shows one research and starts it, either over time or at once. PrepareModel hands the research
 * from the parameters to the model and finds the components; InitObjects then wires buttons,
 * prices, the task bar and resource updates to them, so it has to come second. UpdateResearch is
 * the full redraw: it refreshes the model first, since time, rewards and requirements are all read
 * from the model's next level. Requirements decide which section is open and whether the purchase
 * bars show, while the research button also follows the player's resources. Destroy undoes the two
 * subscriptions to objects outside the panel.
 */
#include "view/screens/city/research/research_panel_controller.h"

#include "base/numbers.h"
#include "layouts/ResearchPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/designdata/types/research_types.h"
#include "model/economy/modifiers/research_context.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/registry/fonts.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "view/screens/city/instant_purchase.h"
#include "view/screens/city/research/research_model.h"
#include "view/screens/city/speed_up_panel_controller.h"
#include "view/screens/city/stat_rows.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ResearchPanel;
using Option = Formatter::ModifierFormatOption;

bool IsResearchTimer(const base::Ref<TimerCalv>& timer) {
    return timer->IsResearchTimer();
}

TimersManager::TimerList ResearchJobs() {
    return Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::research_research});
}

/// "Name Lv. 3"; the level is left out where there is nothing more to say.
std::string NameWithLevel(std::string_view name, int level, bool showLevel) {
    return fmt::format("{} {} {}", name, showLevel ? LM::_("Lvl") : "", showLevel ? base::ToText(level) : "");
}

}  // namespace

// The bag is returned open for more parameters: OnButtonFind chains the level it needs onto it.
ParametersRef ResearchPanelController::ResearchParameters(const base::Ref<BuildingInfo>& academy,
                                                          const base::Ref<ResearchData>& research) {
    return ControllerParameters::Empty()
        ->AddParameter(PARAM_BUILDING_DATA, academy)
        ->AddParameter(PARAM_RESEARCH, research);
}

void ResearchPanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    _model = GetBuildingModel<ResearchModel>();
    _model->SetResearch(Parameters()->GetObject<ResearchData>(PARAM_RESEARCH));

    _task = Find<TaskComponent>(Layout::PATH_TASK);
    _vgroup = Find(Layout::PATH_V_GROUP);
    _upgradeBar = Find(Layout::PATH_UPGRADE_BAR);
    _resourcesBar = Find(Layout::PATH_RESOURCES);
    _spoilerReq = Find<SpoilerComponent>(Layout::PATH_REQS_SPOILER);
    _spoilerRew = Find<SpoilerComponent>(Layout::PATH_REWARD_SPOILER);
    _buttonResearch = Find<ButtonComponent>(Layout::PATH_BUTTON_UPGRADE);
    _buttonInstant = Find<ButtonComponent>(Layout::PATH_BUTTON_INSTANT);
    // The context belongs to the model, not to this panel, so the subscription must be removed in
    // Destroy or the event would keep a handler to a dead panel.
    _model->researchContext()->contextModifiedEvent.Add(this, &ResearchPanelController::UpdateResearchTime);
}

void ResearchPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindCityWindow([this] { OnButtonInfo(); });
    BindSection(Layout::PATH_REQS_SPOILER, REQUIREMENTS_LOCALIZATION_KEY, _model->IsReqShown);
    BindSection(Layout::PATH_REWARD_SPOILER, REWARDS_LOCALIZATION_KEY, _model->IsRewardShown);
    _buttonInstant->SubscribeOnPressEvent(this, &ResearchPanelController::OnButtonInstant);
    _buttonResearch->SubscribeOnPressEvent(this, &ResearchPanelController::OnButtonResearch);
    for (const base::Ref<PriceComponent>& price : _resourcesBar->GetChildrenOfType<PriceComponent>()) {
        price->Init(_model.Get());
    }
    Find<PriceComponent>(Layout::PATH_HARD_CURRENCY)->Init(_model.Get());
    // The predicate picks out research timers of whatever research, so the task bar may be showing
    // a different one from this panel's; IsSameResearchRunning tells them apart.
    _task->InitTimer(IsResearchTimer, base::Bind(this, &ResearchPanelController::UpdateResearch));
    Game().resources->SubscribeToResourceUpdates(this, &ResearchPanelController::UpdateButtonResearch);
}

void ResearchPanelController::Destroy() {
    // The model is still null if the panel is destroyed before PrepareModel has set it.
    if (_model) {
        _model->researchContext()->contextModifiedEvent.Remove(this, &ResearchPanelController::UpdateResearchTime);
    }
    BaseBuildingController::Destroy();
    if (Game().resources) {  // a restart drops the managers first
        Game().resources->UnsubscribeFromResourceUpdates(this, &ResearchPanelController::UpdateButtonResearch);
    }
}

// Setting the same research again is not idle: a level may have been gained since, and SetResearch
// then works out the prices of the new next level. It must precede the other updates.
void ResearchPanelController::UpdateResearch() {
    const base::Ref<ResearchData> research = _model->Research();
    _model->SetResearch(research);
    UpdateResearchTime();
    UpdateRewards();
    UpdateRequirements();

    const int level = Game().research->GetResearchLevel(research->code);
    const bool mastered = Game().research->IsResearchMastered(*research);
    const bool isScouting = research->code == base::EnumName(ResearchIds::RSCH_SCOUTING);
    Find(Layout::PATH_RESEARCH_BAR)->SetVisible(!mastered);
    Find(Layout::PATH_ICON)->SetImage(research->GetIcon());
    Find(Layout::PATH_NAME)->SetText(NameWithLevel(research->GetName(), level, !mastered && level >= 1));

    const std::string levelText = LM::_("LevelShort");
    // The stat now stands on the left and the one after the next level on the right: at level 3
    // these are the stats of levels 3 and 4.
    const auto showStats = [&] {
        Find(Layout::PATH_LEFT)->SetText(research->GetStat(level, levelText));
        Find(Layout::PATH_RIGHT)->SetText(research->GetStat(level + 1, levelText));
    };
    const auto showLock = [this] {
        Find(Layout::PATH_LEFT)->SetText(LM::_("Locked"));
        Find(Layout::PATH_RIGHT)->SetText(LM::_("Unlocked"));
    };
    // Scouting is tested before IsBinary because it changes its look: locked and unlocked at level
    // 0, stats from level 1 on. Other researches keep one look, and a mastered binary one leaves
    // both texts untouched.
    if (isScouting) {
        level < 1 ? showLock() : showStats();
    } else if (!research->IsBinary()) {
        showStats();
    } else if (!mastered) {
        showLock();
    }
    Find(Layout::PATH_MASTERED)->SetVisible(mastered);
}

// Runs on its own when the modifier context changes, so the time follows a new bonus without a
// redraw of the lists.
void ResearchPanelController::UpdateResearchTime() {
    Find(Layout::PATH_TIME)->SetText(Formatter::FormatTimeSpanForUpgrade(_model->FinalResearchTime()));
}

void ResearchPanelController::UpdateRewards() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_REWARD);
    // Rows are cleared before the check for a next level, so a completed research ends with an
    // empty list instead of its last rewards.
    list.ClearRows();
    const base::Ref<ResearchLevel> next = _model->NextLevelData();
    if (!next) {
        return;
    }
    for (const auto& [id, value] : next->modifiers) {
        StatRows::AddModifier(list, id,
                              ModifiersData::Format(value, Design().modifiersData->FindModifier(id), Option::BOTH));
    }
    // An unlock gets a row just when the level has no modifiers, and the first entry of the
    // dictionary alone supplies the text.
    if (next->modifiers.empty() && !next->unlocks_dict.empty()) {
        const base::Ref<IconData> unlocks = next->GetUnlocksIcon();
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitDependendOnResearch(_model->Research()->code);
        const std::string& key = next->unlocks_dict.begin()->first;
        // The unit's tier fills the placeholder in the unlock text: with tier 2, "{0}" becomes 2.
        // Without a unit the text is used as it is, and without an icon a stock sprite stands in.
        StatRows::Add(list, unlocks ? unlocks->GetIconConfig() : Sprites::PaxMock,
                      unit ? LM::_(key, {{"{0}", unit->tier}}) : LM::_(key), "");
    }
    StatRows::Add(list, Sprites::MODIFIER_POWER, LM::_("TroopStatPower"),
                  Formatter::FormatModifier(static_cast<double>(next->power), Option::ADD_POLARITY));
}

// Rebuilds the requirement rows and derives the rest of the panel from them. With all requirements
// met and no research running, rewards open and the purchase bars show. With one unmet, rewards
// close, the bars hide, and requirements open unless the task bar is active.
void ResearchPanelController::UpdateRequirements() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_REQ);
    list.ClearRows();
    const base::Ref<ResearchLevel> next = _model->NextLevelData();
    // Starts true and can just be lowered by AddRequirement, so a level without requirements
    // counts as met.
    bool allMet = true;
    if (next) {
        for (const auto& [key, value] : next->extradata) {
            AddRequirement(list, key, value, allMet);
        }
    }

    const bool researchShown = _task->State();
    bool requirementsOpen = false;
    bool rewardsOpen = false;
    if (!next) {
        requirementsOpen = !researchShown;
    } else if (Game().timers->HasTimerTypeOf(TimerOwner::my_user, TimerType::research_research)) {
        // A running research adds an unmet row but leaves allMet alone, so a full queue does not
        // close the rewards or, for a different research, hide the purchase bars.
        StatRows::AddRequirement(list, Sprites::RESEARCH_QUEUE_FULL, LM::_("CellTitleResearchQueueFull"), false,
                                 Sprites::PaxReqSpeedUp)
            ->SubscribeOnPressEvent(this, &ResearchPanelController::OnButtonSpeedUpReq);
        requirementsOpen = !researchShown;
        rewardsOpen = allMet;
    } else if (allMet) {
        rewardsOpen = true;
    } else {
        requirementsOpen = !researchShown;
    }

    _spoilerReq->SetShown(requirementsOpen);
    _spoilerRew->SetShown(rewardsOpen);
    // While another research runs, the bars can stay visible, and UpdateButtonResearch disables
    // the timed research. While this very research runs, they are hidden.
    const bool canBuy = rewardsOpen && !IsSameResearchRunning();
    _resourcesBar->SetVisible(canBuy);
    _upgradeBar->SetVisible(canBuy);
    UpdateButtonResearch();
    Find(Layout::PATH_TASK_BACKGROUND)->SetVisible(researchShown);
}

// The prefix of the key tells a building from a research. The result is folded into allMet, which
// the caller passes through all rows, so one unmet row decides the whole.
void ResearchPanelController::AddRequirement(ListComponent& list, const std::string& key, double value, bool& allMet) {
    const int level = base::ToInt(value);
    // These defaults remain for a key with neither prefix: the row names the key and counts as
    // unmet, which keeps the purchase closed.
    std::string text = "Unknown requirement: " + key;
    const SpriteConfig* icon = Sprites::PaxMock;
    bool isMet = false;
    if (key.starts_with(ResearchesData::EXTRADATA_BUILDING_PREFIX)) {
        const base::Ref<BuildingData> building = Design().buildingData->GetBuildingData(key);
        text = NameWithLevel(LM::_(building->name), level, true);
        icon = Sprites::COMMON_ATLAS_ICON_TB_BUILDING;
        isMet = Game().buildings->HasBuildingWithLevelOrAbove(ParseEnumText<BuildingId>(key), level);
    } else if (key.starts_with(ResearchesData::EXTRADATA_RESEARCH_PREFIX)) {
        const base::Ref<ResearchData> research = Design().researchData->GetResearchData(key);
        const std::string name = research ? research->GetName() : key;
        // Level 1 of a research is shown by name alone: a value of 1 gives just the name, a value
        // of 3 adds the level.
        text = NameWithLevel(name, level, value > 1);
        icon = Sprites::RESEARCH_SPEED_BONUS;
        isMet = value <= Game().research->GetResearchLevel(key);
    }
    allMet = allMet && isMet;
    const ButtonRef action = StatRows::AddRequirement(list, icon, LM::_(text), isMet, Sprites::PaxReqFind);
    if (!isMet) {
        action->SetCustomParameter(PARAMETER_NAME_STRING_1, key)->SetCustomParameter(PARAMETER_NAME_INT_1, level);
        // Key and level are captured by value, because the handler runs long after the caller's
        // loop and its references are gone.
        action->SubscribeOnPressEvent(this, [this, key, level] { OnButtonFind(key, level); });
    }
}

void ResearchPanelController::UpdateButtonResearch() {
    // Resource updates can call this at times the panel does not choose, so it does nothing when
    // there is no root component.
    if (!RootComponent()) {
        return;
    }
    // Requirements are not tested here: UpdateRequirements hides the upgrade bar when they are
    // unmet. This covers resources and an active task alone.
    _buttonResearch->SetEnabled(_model->ResearchEnoughRSS() && !_task->State());
}

bool ResearchPanelController::IsSameResearchRunning() const {
    // The timer is checked for null before its code is read, as an active state is not taken as
    // proof of a timer.
    return _task->State() && _task->Timer() && _task->Timer()->ResearchCode() == _model->Research()->code;
}

void ResearchPanelController::OnButtonInfo() {
    CallNextPanel(PaxUINames::RESEARCH_INFO_PANEL,
                  ResearchParameters(_model->buildingInfo(), Parameters()->GetObject<ResearchData>(PARAM_RESEARCH)));
}

void ResearchPanelController::OnButtonResearch() {
    // Disabled before the request goes out, so a second press cannot send another. A failure works
    // out the state anew instead of plainly enabling, since resources may have changed meanwhile.
    _buttonResearch->SetEnabled(false);
    // The research's timer comes with the answer, and the task bar redraws the panel.
    Requests().ResearchAction(
        {.instant = false, .research_type = _model->Research()->code}, [](const ResearchReponseData&) {},
        Guarded([this](int /*code*/) { UpdateButtonResearch(); }));
}

void ResearchPanelController::OnButtonInstant() {
    // The amount is taken at the moment of the press. Agreeing leads to OnProceedInstant; the
    // other callback ends the button's loading state.
    OfferInstantPurchase(*this, _model->GetInstantAmount(), Guarded([this] { OnProceedInstant(); }),
                         Guarded([this] { ButtonComponent::TryStopLoading(_buttonInstant); }));
}

void ResearchPanelController::OnProceedInstant() {
    _buttonInstant->SetEnabled(false);
    // The level and the banner belong to the player, whether or not the panel is still open.
    Requests().ResearchInstantAction(
        {.instant = true, .research_type = _model->Research()->code},
        [redraw = Guarded([this](int level) { OnResearchedAtOnce(level); })](
            const ResearchInstantResponseData& response) mutable {
            // The level must be recorded before the redraw, which reads it back from the research
            // manager.
            Game().research->OnCompleteResearch(response.research_code, response.level, true, "");
            Game().notifications->CreateNotification(base::Make<TaskNotification>(response));
            redraw(response.level);
        },
        Guarded([this](int /*code*/) { _buttonInstant->SetEnabled(true); }));
}

void ResearchPanelController::OnResearchedAtOnce(int level) {
    _buttonInstant->SetEnabled(true);
    // With a dependency of level 3, an answer of level 3 returns to the panel that asked for it,
    // while level 2 redraws this one for the next step.
    if (Parameters()->HasInteger(PARAM_RESEARCH_DEPENDENCY) &&
        Parameters()->GetInteger(PARAM_RESEARCH_DEPENDENCY) == level) {
        PreviousPanel();
    } else {
        UpdateResearch();
    }
}

void ResearchPanelController::OnButtonFind(const std::string& key, int level) {
    if (key.starts_with(ResearchesData::EXTRADATA_BUILDING_PREFIX)) {
        CallBuilding(ParseEnumText<BuildingId>(key), level);
    } else if (const base::Ref<ResearchData> research = Design().researchData->GetResearchData(key)) {
        // Opens this same kind of panel on the required research, with the level to reach, so
        // chains of requirements can be followed and walked back. A key that matches no research
        // does nothing.
        CallNextPanel(
            PaxUINames::RESEARCH_PANEL,
            ResearchParameters(_model->buildingInfo(), research)->AddParameter(PARAM_RESEARCH_DEPENDENCY, level));
    }
}

void ResearchPanelController::OnButtonSpeedUpReq() {
    // The list is read again at the press, since the job may have finished after the row was
    // drawn; then there is nothing to speed up.
    if (const TimersManager::TimerList jobs = ResearchJobs(); !jobs.empty()) {
        CallNextPanel(PaxUINames::SPEED_UP_PANEL, ControllerParameters::Empty()->AddParameter(
                                                      SpeedUpPanelController::PARAM_TASK_DATA, jobs.front()));
    }
}

}  // namespace tidecrown
