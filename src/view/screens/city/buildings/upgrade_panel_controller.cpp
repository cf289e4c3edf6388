/*
 * Shows what a building's next level brings and needs, and orders it, for a standing building as
 * well as for one still to be built. A building update refreshes everything through
 * OnBuildingUpdate. Narrower events refresh less: UpdateRequirements ends in UpdateBar, which ends
 * in UpdateButtonsState. The flags for requirements, queue and running job are set by
 * UpdateRequirements and only read further down that chain, so a change that affects them has to
 * enter there.
 */
#include "view/screens/city/buildings/upgrade_panel_controller.h"

#include "layouts/UpgradePanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/text/formatter.h"
#include "view/city/scene/buildings.h"
#include "view/city/scene/slot.h"
#include "view/screens/city/buildings/upgrade_model.h"
#include "view/screens/city/instant_purchase.h"
#include "view/screens/city/speed_up_panel_controller.h"
#include "view/screens/city/stat_rows.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_UpgradePanel;
using Option = Formatter::ModifierFormatOption;

/// "+200" for an amount, "+5% >> +10%" for a share. `row` is the stat's or the modifier's design data, and `Table`
/// the table that formats it.
template <class Table, class Row>
std::string DescribeChange(std::optional<double> current, double next, const Row& row) {
    // The difference decides the form. From 1000 to 1200 it is 200, an amount, and "+200" is
    // shown. From 0.05 to 0.10 it is a share, and both ends are shown.
    const double difference = next - current.value_or(0);
    if (!Formatter::IsPercentage(difference)) {
        return Table::Format(difference, row, Option::ADD_POLARITY);
    }
    const std::string reached = Table::Format(next, row, Option::BOTH);
    // Without a current value there is nothing to compare with, so only the new share is given,
    // such as "+10%".
    return current ? Table::Format(*current, row, Option::BOTH) + " >> " + reached : reached;
}

// Constructions and upgrades count together, because they share one queue.
TimersManager::TimerList BuildingJobs() {
    return Game().timers->GetTimersByType(TimerOwner::my_user,
                                          {TimerType::building_building, TimerType::building_upgrade});
}

}  // namespace

ParametersRef UpgradePanelController::ConstructionParameters(const base::Ref<Slot>& slot, BuildingId code) {
    // PlannedBuilding reads these two back. The id travels as an int and is cast to BuildingId
    // again there.
    return ControllerParameters::Empty()
        ->AddParameter(PARAM_SLOT, slot)
        ->AddParameter(PARAM_BUILDING_ID, static_cast<int>(code));
}

void UpgradePanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    // The panel opens either with a building's record or with just a slot and an id. In the second
    // case a record is made up here, so that the rest of the panel can treat both alike.
    if (!Parameters()->GetObject<BuildingInfo>(PARAM_BUILDING_DATA)) {
        Parameters()->OverwriteParameter(PARAM_BUILDING_DATA, PlannedBuilding());
    }
    _model = GetBuildingModel<UpgradeModel>();

    _upgradeBar = Find(Layout::PATH_UPGRADE_BAR);
    _resourcesBar = Find(Layout::PATH_RESOURCES);
    _spoilerReq = Find<SpoilerComponent>(Layout::PATH_REQS_SPOILER);
    _spoilerRew = Find<SpoilerComponent>(Layout::PATH_REWARD_SPOILER);
    _buttonUpgrade = Find<ButtonComponent>(Layout::PATH_BUTTON_UPGRADE);
    _buttonInstant = Find<ButtonComponent>(Layout::PATH_BUTTON_INSTANT);
    _task = Find<TaskComponent>(Layout::PATH_TASK);
}

/// The record is this panel's alone until the construction succeeds.
base::Ref<BuildingInfo> UpgradePanelController::PlannedBuilding() const {
    return base::Make<BuildingInfo>(static_cast<BuildingId>(Parameters()->GetInteger(PARAM_BUILDING_ID)),
                                    Parameters()->GetObject<Slot>(PARAM_SLOT)->slotIndex);
}

void UpgradePanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindCityWindow();
    BindSection(Layout::PATH_REQS_SPOILER, REQUIREMENTS_LOCALIZATION_KEY, _model->IsReqShown);
    BindSection(Layout::PATH_REWARD_SPOILER, REWARDS_LOCALIZATION_KEY, _model->IsRewardShown);
    _buttonUpgrade->SubscribeOnPressEvent(this, &UpgradePanelController::OnBuildPressed);
    _buttonInstant->SubscribeOnPressEvent(this, &UpgradePanelController::OnInstantPressed);

    // Only a timer that the model recognises as this building's own is shown in the task.
    _task->InitTimer([model = _model](const base::Ref<TimerCalv>& timer) { return model->IsConstructionTimer(*timer); },
                     base::Bind(this, &UpgradePanelController::UpdateRequirements));
    for (const base::Ref<PriceComponent>& price : _resourcesBar->GetChildrenOfType<PriceComponent>()) {
        price->Init(_model.Get());
    }
    Find<PriceComponent>(Layout::PATH_HARD_CURRENCY)->Init(_model.Get());

    // Each event triggers the smallest refresh that covers it. New resources can only change the
    // buttons, whereas research refreshes the requirements and all that follows from them.
    _model->OnRequestFinished.Add(this, &UpgradePanelController::UpdateBar);
    Game().resources->SubscribeToResourceUpdates(this, &UpgradePanelController::UpdateButtonsState);
    Game().research->onResearchEvent.Add(this, &UpgradePanelController::UpdateRequirements);
}

void UpgradePanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    // A planned building has no level worth showing, so it gets its bare name and the build
    // wording instead of the upgrade wording.
    const bool isBuilt = _model->buildingInfo()->AlreadyBuilt();
    const std::string name = LM::_(_model->BuildingName());
    SetTitle(isBuilt ? fmt::format("{} {} {}", name, LM::_("lvl"), _model->BuildingLevel()) : name);
    _buttonInstant->SetText(LM::_(isBuilt ? INSTANT_UPGRADE_LOCALIZATION_KEY : INSTANT_BUILD_LOCALIZATION_KEY));
    _buttonUpgrade->SetText(LM::_(isBuilt ? UPGRADE_LOCALIZATION_KEY : BUILD_LOCALIZATION_KEY));
    Find(Layout::PATH_TIME)->SetText(Formatter::FormatTimeSpanForUpgrade(_model->BuildingUpgradeTime()));
    UpdateRewards();
    UpdateRequirements();
    UpdateWayBack();
}

void UpgradePanelController::UpdateRewards() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_REWARD);
    list.ClearRows();
    const base::Ref<BuildingLevel> current = _model->CurrentLevelData();
    const base::Ref<BuildingLevel> next = _model->NextLevelData();
    // At the last level the list stays empty.
    if (!next) {
        return;
    }
    for (const auto& [stat, value] : next->extradata) {
        // No current level at all gives nullopt, and DescribeChange then shows only the new value.
        // A current level that merely lacks the stat gives a default value, which still counts as
        // something to compare with.
        const auto now = current ? std::optional(current->extradata.ValueOr(stat)) : std::nullopt;
        // A stat that stays the same gets no row: 100 now and 100 next is no reward.
        if (value != now.value_or(0)) {
            StatRows::AddStat(list, stat, DescribeChange<StatsData>(now, value, StatsData::GetStat(stat)));
        }
    }
    for (const auto& [id, value] : next->modifiers) {
        const auto now = current ? std::optional(current->modifiers.ValueOr(id)) : std::nullopt;
        if (value != now.value_or(0)) {
            StatRows::AddModifier(list, id,
                                  DescribeChange<ModifiersData>(now, value, Design().modifiersData->FindModifier(id)));
        }
    }
    StatRows::Add(list, Sprites::MODIFIER_POWER, LM::_("TroopStatPower"),
                  Formatter::FormatModifier(static_cast<double>(next->power), Option::ADD_POLARITY));
}

void UpgradePanelController::UpdateRequirements() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_REQ);
    list.ClearRows();
    const base::Ref<BuildingLevel> next = _model->NextLevelData();
    // Starts out true if there is a next level, and AddBuildingRequirement clears it for any
    // dependency that fails. At the last level it stays false, which hides the prices and disables
    // both buttons.
    _areRequirementsMet = static_cast<bool>(next);
    if (next) {
        for (const auto& [code, level] : next->dependencies) {
            AddBuildingRequirement(list, code, level);
        }
    }

    const TimersManager::TimerList jobs = BuildingJobs();
    // One running job, on whatever building, fills the queue.
    _isQueueAvailable = jobs.empty();
    // Kept apart from the queue flag, since a job on this very building blocks the instant order
    // too, while a job elsewhere does not.
    _hasTimerAtCurrent = std::ranges::any_of(jobs, [&](const auto& job) { return _model->IsConstructionTimer(*job); });
    if (!_isQueueAvailable) {
        StatRows::AddRequirement(list, Sprites::BUILDING_QUEUE_FULL, LM::_("CellTitleBuildQueueFull"), false,
                                 Sprites::PaxReqSpeedUp)
            ->SubscribeOnPressEvent(this, &UpgradePanelController::SpeedUpRunningJob);
    }

    // Requirements are shown only when something stands in the way. If the job is this building's
    // own, they stay hidden, although the queue is full.
    _spoilerReq->SetShown(!_hasTimerAtCurrent && (!_areRequirementsMet || !_isQueueAvailable));
    _spoilerRew->SetShown(_areRequirementsMet);
    _resourcesBar->SetVisible(_areRequirementsMet && !_hasTimerAtCurrent);
    // Has to come last, as the buttons depend on the three flags set above.
    UpdateBar();
}

void UpgradePanelController::AddBuildingRequirement(ListComponent& list, const std::string& code, int level) {
    const base::Ref<BuildingData> required = Design().buildingData->GetBuildingData(code);
    const bool isMet = Game().buildings->HasBuildingWithLevelOrAbove(code, level);
    const std::string name = fmt::format("{} {} {}", LM::_(required->name), LM::_("Lvl"), level);
    const ButtonRef find =
        StatRows::AddRequirement(list, Sprites::COMMON_ATLAS_ICON_TB_BUILDING, name, isMet, Sprites::PaxReqFind);
    // The flag is only ever cleared here, so one failed dependency is enough whatever the order.
    // Only a failed one gets a handler that leads to the building in question.
    if (!isMet) {
        _areRequirementsMet = false;
        find->SubscribeOnPressEvent(this, [this, id = required->GetBuildingId(), level] { CallBuilding(id, level); });
    }
}

/// The bar goes as soon as the last level has been ordered, and returns if that order fails.
void UpgradePanelController::UpdateBar() {
    // At level 9 of 10 one level is left, so the bar shows (1 > 0) until the order is sent, and
    // then goes (1 > 1 is false). At level 10 it is hidden in both cases.
    const int levelsLeft = _model->BuildingMaxLevel() - _model->BuildingLevel();
    _upgradeBar->SetVisible(levelsLeft > (_model->PendingRequest() ? 1 : 0));
    UpdateButtonsState();
}

void UpgradePanelController::UpdateButtonsState() {
    // Requirements and the pending flag bind both buttons alike. A second press while an order is
    // under way is thus ruled out here as well as in the model.
    const bool canOrder = _areRequirementsMet && !_model->PendingRequest();
    // Only the timed order needs a free queue and enough resources.
    _buttonUpgrade->SetEnabled(canOrder && _isQueueAvailable &&
                               Buildings::EnoughResourcesToUpgrade(*_model->buildingInfo()));
    // Open even with too few resources or a job running elsewhere. The price is dealt with after
    // the press, in OfferInstantPurchase.
    _buttonInstant->SetEnabled(canOrder && !_hasTimerAtCurrent);
}

/// Once a new building stands, back leads to its main panel rather than to where it was chosen.
void UpgradePanelController::UpdateWayBack() {
    // Level 1 is the level a new building has just reached. A planned or a higher one keeps its
    // way back.
    if (_model->BuildingLevel() != 1) {
        return;
    }
    const std::string previous = GetPrevBreadcrumbUIObject();
    const ControllerType mainPanel = ControllerType::OfScreen(PaxUINames::WELCOME_PANEL);
    // Any previous screen not named in these two branches is left alone.
    if (previous.empty() || previous == PaxUINames::CHOOSE_BUILDING_PANEL) {
        RemovePrevBreadcrumb();
        AddPrevBreadCrumb(PaxUINames::WELCOME_PANEL, BuildingParameters(), mainPanel);
    } else if (previous == PaxUINames::MAP_POPUP) {
        AddPrevBreadrumbWithPrevPopUp(PaxUINames::WELCOME_PANEL, BuildingParameters(), mainPanel);
    }
}

void UpgradePanelController::OnBuildPressed() {
    _model->StartBuilding(Guarded([this] {
        // Once the construction has started the slot is taken, so going back to the choice of
        // buildings would make no sense.
        if (GetPrevBreadcrumbUIObject() == PaxUINames::CHOOSE_BUILDING_PANEL) {
            RemovePrevBreadcrumb();
        }
    }));
    // Sending the order sets the pending flag without raising an event, so the buttons have to be
    // refreshed by hand to go grey at once.
    UpdateButtonsState();
}

void UpgradePanelController::OnInstantPressed() {
    const auto proceed = [this] {
        _model->BuildInstantly();
        // Refreshes the bar as well, so an order for the last level hides it without waiting for
        // the reply.
        UpdateRequirements();
    };
    OfferInstantPurchase(*this, _model->GetInstantAmount(), Guarded(proceed),
                         base::Bind(this, &UpgradePanelController::UpdateButtonsState));
}

void UpgradePanelController::SpeedUpRunningJob() {
    // The jobs are fetched anew at the press, because the one that filled the queue when the row
    // was made may have ended since. If none is left, nothing opens.
    if (const TimersManager::TimerList jobs = BuildingJobs(); !jobs.empty()) {
        CallNextPanel(PaxUINames::SPEED_UP_PANEL, ControllerParameters::Empty()->AddParameter(
                                                      SpeedUpPanelController::PARAM_TASK_DATA, jobs.front()));
    }
}

}  // namespace tidecrown
