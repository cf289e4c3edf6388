/*
 * Draws the main panel of one building: a title, a bar of function buttons with a build or upgrade
 * button at its end, and lists of its stats. OnBuildingUpdate redraws these by clearing the lists
 * and filling them again, so it can run repeatedly; on the cargo ship a finished cargo timer
 * triggers it too. The stats are worked out by a BuildingContext that lives from the constructor
 * to Destroy, and its change event refills the stats list alone. A press opens either a popup or a
 * further panel that receives the building's parameters.
 */
#include "view/screens/city/buildings/welcome_panel_controller.h"

#include "layouts/WelcomePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "view/screens/city/buildings/building_global_attribute_helper.h"
#include "view/screens/city/stat_rows.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_WelcomePanel;

/// The stat's own format says whether it is a share. Judged by its size alone, a count of 1 would be "100 %".
std::string FormatStatValue(std::string_view stat, double value) {
    return StatsData::Format(value, StatsData::GetStat(stat), Formatter::ModifierFormatOption::CONVERT_PERCENTAGE);
}

/// Cargo to collect comes before cargo to offload.
void ShowCargoBadge(BaseComponent& badge, CargoType type) {
    // The badge stays hidden here, because AddButton has hidden it before this is called.
    if (type == CargoType::ALLIANCE && !Game().user->IsInAlliance()) {
        return;
    }
    const int toCollect = Game().cargo->GetCargoQuestsNumber(type, CargoState::COLLECT);
    // With 2 to collect and 3 to offload the badge is green and reads 2. With 0 and 3 it takes the
    // other sprite and reads 3, and with 0 and 0 it is hidden.
    const int shown = toCollect > 0 ? toCollect : Game().cargo->GetCargoQuestsNumber(type, CargoState::OFFLOAD);
    badge.SetVisible(shown > 0)
        ->SetImage(toCollect > 0 ? Sprites::PaxNotificationBubble_green : Sprites::PaxNotificationBubble)
        ->GetChild(Layout::NOTIFICATION_NUMBER)
        ->SetText(std::to_string(shown));
}

}  // namespace

// Made this early, the context is there for the subscription at the start of InitObjects, and
// Destroy needs no null check.
WelcomePanelController::WelcomePanelController() : _buildingContext(base::Make<BuildingContext>(true, true)) {}

void WelcomePanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    // Must be set before InitObjects, which reads the folding flags and the building from it.
    _model = GetBuildingModel<WelcomeModel>();
}

void WelcomePanelController::InitObjects() {
    _buildingContext->contextModifiedEvent.Add(this, &WelcomePanelController::UpdateStats);
    BaseBuildingController::InitObjects();
    BindCityWindow();
    BindSection(Layout::PATH_DESC_SPOILER, CELL_TITLE_TIP_LOCALIZATION_KEY, _model->IsDescriptionShown);
    BindSection(Layout::PATH_STATS_SPOILER, CELL_TITLE_STATS_SHORT_LOCALIZATION_KEY, _model->IsStatsShown);
    BindSection(Layout::PATH_GLOBAL_STATS_SPOILER, CELL_TITLE_GLOBAL_STATS_LOCALIZATION_KEY,
                _model->IsGlobalStatsShown);
    // The heading, the list and the border go together; UpdateGlobalStats makes the same check and
    // leaves the list empty.
    if (!_model->BuildingIsGlobalStatsAvailable()) {
        for (const char* path :
             {Layout::PATH_GLOBAL_STATS_SPOILER, Layout::PATH_GLOBAL_STATS, Layout::PATH_GLOBAL_BORDER}) {
            Find(path)->Hide();
        }
    }
    Find(Layout::PATH_DESC)->SetText(LM::_(_model->DesignData()->description));
    // Only the cargo ship has badges that depend on cargo timers, so other buildings do not
    // listen.
    if (IsCargoShip()) {
        Game().timers->SubscribeToTimerComplete(this, &WelcomePanelController::OnTimerComplete);
    }
}

void WelcomePanelController::Destroy() {
    BaseBuildingController::Destroy();
    _buildingContext->Destroy();
}

void WelcomePanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    SetTitle(fmt::format("{} {} {}", LM::_(_model->BuildingName()), LM::_("lvl"), _model->BuildingLevel()));
    UpdateButtons();
    UpdateStats();
    UpdateGlobalStats();
}

void WelcomePanelController::UpdateButtons() {
    Find<ListComponent>(Layout::PATH_BUTTON_LIST)->ClearRows();
    const std::vector<ControllerSettings> functions = _model->BuildingFunctionPanel();
    const std::vector<std::string> labels = _model->BuildingFunctionText();
    // Functions and labels are matched by index. A missing label makes `at` throw, while surplus
    // labels are ignored.
    for (size_t index = 0; index < functions.size(); ++index) {
        // The press handler copies its function, since the vector is gone by the time the player
        // presses. The job filter holds its own reference to the model.
        const ComponentRef row =
            AddButton({.idleKey = labels.at(index),
                       .busyKey = "Working ...",
                       .isItsJob = [model = _model](const auto& timer) { return model->IsFunctionTimer(*timer); },
                       .onPress = [this, function = functions[index]] { OpenFunction(function); }});
        row->GetNode().SetName(fmt::format("FuncButton_{}", index));
        // On the ship the first button stands for normal cargo and any later one for alliance
        // cargo.
        if (IsCargoShip()) {
            ShowCargoBadge(*row->Find(Layout::PATH_NOTIFICATION_BUBBLE),
                           index == 0 ? CargoType::NORMAL : CargoType::ALLIANCE);
        }
    }
    // At the highest level there is no such button. Below it, building and upgrading lead to the
    // same panel, and only the labels differ.
    if (!_model->MaxLevelReached()) {
        const bool isBuilt = _model->buildingInfo()->AlreadyBuilt();
        AddButton({.idleKey = isBuilt ? BUTTON_UPGRADE_LOCALIZATION_KEY : BUTTON_BUILD_LOCALIZATION_KEY,
                   .busyKey = isBuilt ? "Upgrading ..." : "Constructing ...",
                   .isItsJob = [model = _model](const auto& timer) { return model->IsConstructionTimer(*timer); },
                   .onPress = [this] { CallNextPanel(PaxUINames::UPGRADE_PANEL, BuildingParameters()); }})
            ->Find(Layout::PATH_BUTTON)
            ->SetImage(Sprites::ButtonGreen_x288);
    }
}

// Adds a row whose label follows the state of its countdown. Callers may change the image or show
// the badge only on the returned row, because both are reset in here.
ComponentRef WelcomePanelController::AddButton(const BarButton& spec) {
    const ComponentRef row = Find<ListComponent>(Layout::PATH_BUTTON_LIST)->AddRow();
    const ButtonRef button = row->Find<ButtonComponent>(Layout::PATH_BUTTON);
    button->SubscribeOnPressEvent(this, spec.onPress)->SetImage(button->Symbol().image);
    row->Find(Layout::PATH_NOTIFICATION_BUBBLE)->Hide();

    // Takes copies of the button and both keys, because the countdown calls it after `spec` has
    // gone.
    const auto showLabel = [button, idle = spec.idleKey, busy = spec.busyKey](bool isBusy) {
        button->SetText(LM::_(isBusy ? busy : idle));
    };
    const auto countdown = row->Find<CountdownComponent>(Layout::PATH_FUNCTION_TIMER);
    countdown->InitTimer(spec.isItsJob, showLabel);
    // Sets the first label by hand, once the filter is in place, so that a job already running
    // reads as busy from the start.
    showLabel(countdown->State());
    return row;
}

void WelcomePanelController::OpenFunction(const ControllerSettings& function) {
    // A popup gets the parameters stored with the function, whereas a panel gets those of the
    // current building.
    if (function.isPopup) {
        UI().ShowPopUp(function.uiObject, function.parameters);
    } else {
        CallNextPanel(ControllerSettings(function, BuildingParameters(), false));
    }
}

void WelcomePanelController::UpdateStats() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_STATS);
    // Cleared before the level is checked, so a building without level data shows an empty list
    // and not the rows of the previous state.
    list.ClearRows();
    const base::Ref<BuildingLevel> level = _model->CurrentLevelData();
    if (!level) {
        return;
    }
    // The status and the building have to be set before GetFinalValue is asked for anything below.
    _buildingContext->SetGeneralStatus();
    _buildingContext->SetBuilding(_model->DesignData(), level);
    // `extradata` only decides which stats appear; the number shown is the context's final value,
    // not `baseValue`. The modifiers further down are shown with the level's own value.
    for (const auto& [stat, baseValue] : level->extradata) {
        StatRows::AddStat(list, stat, FormatStatValue(stat, _buildingContext->GetFinalValue(stat)));
    }
    for (const auto& [modifier, value] : level->modifiers) {
        StatRows::AddModifier(
            list, modifier,
            ModifiersData::FormatBuildingModifier(value, Design().modifiersData->FindModifier(modifier)));
    }
}

void WelcomePanelController::UpdateGlobalStats() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_GLOBAL_STATS);
    list.ClearRows();
    if (!_model->BuildingIsGlobalStatsAvailable()) {
        return;
    }
    for (const BuildingGlobalAttribute attribute : _model->CurrentLevelData()->display_info) {
        const std::string name = BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeName(attribute);
        const std::string value = BuildingGlobalAttributeHelper::GetBuildingGlobalAttributeValueText(attribute);
        // An attribute that lacks either a name or a value gets no row.
        if (!name.empty() && !value.empty()) {
            StatRows::Add(list, StatRows::IconOfStat(base::EnumName(attribute)), name, value);
        }
    }
}

bool WelcomePanelController::IsCargoShip() const {
    return _model->buildingInfo()->building_code == BuildingId::BLDBLACKMARKETSHIP;
}

void WelcomePanelController::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    // Redraws the whole panel, which brings the badges up to date.
    if (timer->IsCargoTimer() || timer->IsAllianceCargoTimer()) {
        OnBuildingUpdate();
    }
}

}  // namespace tidecrown
