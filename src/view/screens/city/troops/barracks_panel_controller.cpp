/*
 * Fills a panel with one row for each kind of unit the building offers and turns the player's
 * choice into a training request. The model picked in PrepareModel holds the queue: sliders write
 * to it through OnSliderChanged, and UpdateView reads it back into rows, totals and buttons.
 * Changes to troops, research or the building rebuild the rows through PopulateUnits, while
 * resource updates and the task timer refresh them through UpdateView. Two flags mark a request
 * under way and keep both buttons disabled until it is answered. PrepareModel must run before
 * InitObjects, which uses the components and model set there.
 */
#include "view/screens/city/troops/barracks_panel_controller.h"

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/city/instant_purchase.h"
#include "view/screens/city/troops/troops_models.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/components/ui_image_effects.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// Paths are looked up by name at run time, so each must match the node names of the layout letter
// for letter, odd spellings included. Changing one here alone would break its lookup.
constexpr const char* PATH_TITLE = "Root/top_bar/TitleText";
constexpr const char* PATH_OWNED_TITLE = "Root/Container/CouneterBarContainer/CounterBar/HometroopsTitle";
constexpr const char* PATH_OWNED_COUNTER = "Root/Container/CouneterBarContainer/CounterBar/HometroopsCounter";
constexpr const char* PATH_QUEUED_TEXT = "Root/Container/CouneterBarContainer/CounterBar/QueuedCounter/QueuedText";
constexpr const char* PATH_SCROLLVIEW = "Root/Container/ScrollviewContainer/Scrollview";
constexpr const char* PATH_TROOPS = "Root/Container/ScrollviewContainer/Scrollview/Troops";
constexpr const char* PATH_TIME = "Root/Container/UpgradeBar/RightButtonContainer/UpgradeTimer/Time";
constexpr const char* PATH_BUTTON_INSTANT = "Root/Container/UpgradeBar/LeftButtonContainer/ButtonInstant";
constexpr const char* PATH_HARD_CURRENCY = "Root/Container/UpgradeBar/LeftButtonContainer/hard_currency";
constexpr const char* PATH_BUTTON_TRAIN = "Root/Container/UpgradeBar/RightButtonContainer/ButtonUpgrade";
constexpr const char* PATH_RESOURCES = "Root/Container/UpgradeBar/CenterConainer/Resources";
constexpr const char* PATH_PRICE_TEXT = "Root/Container/UpgradeBar/CenterConainer/Resources/PriceText";
constexpr const char* PATH_TASK = "Root/Container/TaskContainer/Task";

// These are relative to a single row of the troop list, not to the panel root, and are resolved
// with the row's own Find.
constexpr const char* ROW_TITLE = "Title";
constexpr const char* ROW_UNLOCK_TEXT = "UnlockText";
constexpr const char* ROW_DISABLED = "Disabled";
constexpr const char* ROW_LOCK = "Lock";
constexpr const char* ROW_SLIDER = "Slider";
constexpr const char* ROW_COUNT = "Count";
constexpr const char* ROW_COUNT_TEXT = "Count/Text";
constexpr const char* ROW_AMOUNT = "Amount";
constexpr const char* ROW_AMOUNT_TEXT = "Amount/QueuedText";
constexpr const char* ROW_SEARCH = "Search";
constexpr const char* ROW_ICON = "Icon";
constexpr const char* ROW_INFO_ICON = "Icon/InfoIcon";

constexpr const char* TROOPS_INFO_UNIT = "Unit";
constexpr const char* TROOPS_INFO_CONTEXT = "Context";
constexpr const char* TROOPS_INFO_DISMISS = "Dismiss";

std::string WithSeparators(int value) {
    return Formatter::FormatNumberWithSeparators(value);
}

}  // namespace

// The building passed as a parameter decides the model: the wall gets the trap model, and any
// other building, or none at all, gets the troop model. Everything later goes through the common
// base, so this is the one place where the kind is chosen.
void BarracksPanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    const auto building = Parameters()->GetObject<BuildingInfo>(PARAM_BUILDING_DATA);
    if (building && building->building_code == BuildingId::BLDWALL) {
        _model = GetBuildingModel<GuardianSanctuaryModel>();
    } else {
        _model = GetBuildingModel<TrainingGroundsModel>();
    }

    _buttonInstant = Find<ButtonComponent>(PATH_BUTTON_INSTANT);
    _buttonTrain = Find<ButtonComponent>(PATH_BUTTON_TRAIN);
    _instantAmountContainer = Find(PATH_HARD_CURRENCY);
    _queuedText = Find(PATH_QUEUED_TEXT);
    _trainTime = Find(PATH_TIME);
    _price = Find(PATH_RESOURCES);
    _totalTroopsCount = Find(PATH_OWNED_COUNTER);
    _troops = Find<ListComponent>(PATH_TROOPS);
    _scrollList = Find<ScrollListComponent>(PATH_SCROLLVIEW);
    _task = Find<TaskComponent>(PATH_TASK);
}

// Asks the model for its actual type instead of keeping a separate flag, so the answer can't drift
// from the choice made in PrepareModel. A null model counts as troops, since dynamic_cast of null
// gives null.
bool BarracksPanelController::IsTraps() const {
    return dynamic_cast<const GuardianSanctuaryModel*>(_model.Get()) != nullptr;
}

void BarracksPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    _buttonInstant->SubscribeOnPressEvent(this, &BarracksPanelController::OnButtonInstant);
    _buttonInstant->SetText(LM::_(INSTANT_TRAIN_LOCALIZATION_KEY));
    _buttonTrain->SubscribeOnPressEvent(this, &BarracksPanelController::OnButtonTrain);
    _buttonTrain->SetText(LM::_(TRAIN_LOCALIZATION_KEY));
    Find(PATH_PRICE_TEXT)->SetText(LM::_(PRICE_LOCALIZATION_KEY));
    // Each price below the resource container is tied to the model. The instant price sits in
    // another branch of the layout, so this loop does not reach it and it is initialised on its
    // own.
    for (const base::Ref<PriceComponent>& price : _price->GetChildrenOfType<PriceComponent>()) {
        price->Init(_model.Get());
    }
    _instantAmountContainer.As<PriceComponent>()->Init(_model.Get());

    const bool traps = IsTraps();
    const std::string title = LM::_(traps ? TRAPS_TITLE_LOCALIZATION_KEY : TROOPS_TITLE_LOCALIZATION_KEY);
    Find(PATH_TITLE)->SetText(title);
    Find(PATH_OWNED_TITLE)->SetText(LM::_(traps ? TRAPS_OWNED_LOCALIZATION_KEY : TROOPS_OWNED_LOCALIZATION_KEY));

    // The timer filter captures the model reference by value and does not touch the panel, so it
    // keeps the model alive for as long as the filter itself exists.
    _task->InitTimer([model = _model](const base::Ref<TimerCalv>& timer) { return model->IsTrainTimer(*timer); },
                     base::Bind(this, &BarracksPanelController::UpdateView));

    Game().resources->SubscribeToResourceUpdates(this, &BarracksPanelController::UpdateView);
    Game().troops->onTroopEvent.Add(this, &BarracksPanelController::OnTroopsChanged);
    Game().research->onResearchEvent.Add(this, &BarracksPanelController::OnResearchComplited);
    // Comes last because it needs the model, the list and the prices ready, and it ends in
    // UpdateView, which also reads the task's state.
    PopulateUnits();
}

// Takes back each manager subscription made in InitObjects. A handler added there needs its
// counterpart here, or the manager would go on calling into a destroyed panel.
void BarracksPanelController::Destroy() {
    BaseBuildingController::Destroy();
    if (Game().troops) {  // a restart drops the managers first
        Game().troops->onTroopEvent.Remove(this, &BarracksPanelController::OnTroopsChanged);
    }
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &BarracksPanelController::OnResearchComplited);
    }
    if (Game().resources) {
        Game().resources->UnsubscribeFromResourceUpdates(this, &BarracksPanelController::UpdateView);
    }
}

void BarracksPanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    PopulateUnits();
}

// Rebuilds the list from scratch but leaves the queue alone: every slider is set again from the
// model's count, so a choice survives a rebuild caused by a troop or research event.
void BarracksPanelController::PopulateUnits() {
    if (!_troops || !_model) {
        return;
    }
    _troops->ClearRows();
    const int owned = _model->GetOwnedUnitsAmount();
    // Shows "owned/capacity" where the model has a capacity to show, otherwise just the owned
    // number.
    _totalTroopsCount->SetText(_model->ShowOwnCapacity()
                                   ? WithSeparators(owned) + "/" + WithSeparators(_model->GetOwnCapacity())
                                   : WithSeparators(owned));
    const int capacity = _model->GetTrainCapacity();

    std::vector<base::Ref<UnitData>> units;
    for (const auto& [code, unit] : _model->GetUnitsForSelection()) {
        units.push_back(unit);
    }
    // The units are copied to a vector because the order wanted is that of CompareUnits, not of
    // the codes. The stable sort keeps units that compare equal in the order the model gave them,
    // so rows don't swap places between rebuilds.
    std::ranges::stable_sort(units,
                             [](const auto& a, const auto& b) { return TroopsManager::CompareUnits(*a, *b) < 0; });

    int index = 0;
    for (const base::Ref<UnitData>& unit : units) {
        const bool available = AbstractTroopsModel::IsUnitAvailable(*unit);
        const UIImageEffects effects = available ? UIImageEffects::None : UIImageEffects::Darken;
        const ComponentRef row = _troops->AddRow();
        row->GetNode().SetName(unit->code);
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        row->SetEffects(effects);
        row->Find(ROW_TITLE)->SetText(unit->GetLocalizedName());
        row->Find(ROW_UNLOCK_TEXT)->SetText(LM::_("UnlockInResearchCenter"))->SetVisible(!available);
        row->Find(ROW_DISABLED)->Hide()->SetRaycastTarget(false);
        row->Find(ROW_LOCK)->SetVisible(!available);

        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        // The handler is off while range and value are assigned, so that these changes are not
        // taken for a player's drag and written back to the queue. It is attached again once the
        // slider matches the model.
        slider->UnsubscribeOnValueEvent(this, &BarracksPanelController::OnSliderChanged);
        slider->SetCustomParameter(PARAMETER_NAME_STRING_1, unit->code);
        // Every slider spans the full training capacity, not what the other rows leave of it. With
        // a capacity of 100 and 60 chosen in one row, the next slider still runs from 0 to 100.
        slider->SetWholeNumbers(true)->SetMin(0)->SetMax(static_cast<float>(capacity));
        slider->SetValue(static_cast<float>(_model->GetQueuedCount(unit->code)));
        slider->SubscribeOnValueEvent(this, &BarracksPanelController::OnSliderChanged);
        // Visibility doubles as the mark of an available unit: UpdateView skips rows whose slider
        // is hidden.
        slider->SetVisible(available);

        row->Find(ROW_COUNT)->SetVisible(available);
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(AbstractTroopsModel::GetOwnedUnitsAmount(unit->code)));
        const ComponentRef amount = row->Find(ROW_AMOUNT);
        amount->SetVisible(available);
        amount->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, _model->GetQueuedCount(unit->code));
        // The index equals the row's place in the list, because the list was cleared and each unit
        // adds exactly one row. OnInputPressed uses it to find the row again, so skipping a unit
        // in this loop must not advance it.
        amount->SetCustomParameter(InputPopupController::PARAM_INDEX_IN_LIST, index);
        amount->SubscribeToClick(this, &BarracksPanelController::OnInputPressed);

        const auto search = row->Find<ButtonComponent>(ROW_SEARCH);
        search->SetVisible(!available);
        search->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        search->SubscribeOnPressEvent(this, &BarracksPanelController::OnButtonResearch);

        const auto icon = row->Find<ButtonComponent>(ROW_ICON);
        icon->SetImage(unit->Icon());
        icon->SetEffects(effects);
        icon->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        icon->SubscribeOnPressEvent(this, &BarracksPanelController::OnButtonTroopInfo);
        row->Find(ROW_INFO_ICON)->SetEffects(effects);
        ++index;
    }
    _troops->RebuildLayout();
    // Needed even right after a rebuild: the loop above leaves the text of the chosen amount
    // unset, and the totals, time and buttons are filled there too.
    UpdateView();
}

// Copies the model's state into the existing rows without adding or removing any. It can be
// reached from resource and timer events, hence the check that the panel's root and list are
// there.
void BarracksPanelController::UpdateView() {
    if (!RootComponent() || !_troops) {
        return;
    }
    for (int i = 0; i < _troops->Count(); ++i) {
        const ComponentRef row = _troops->GetRow(i);
        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        if (!slider->IsVisible()) {
            continue;
        }
        const std::string code = slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
        const int queued = _model->GetQueuedCount(code);
        // Setting the value with the handler attached could call OnSliderChanged, which calls this
        // method again. Detaching it around the assignment breaks that loop.
        slider->UnsubscribeOnValueEvent(this, &BarracksPanelController::OnSliderChanged);
        row->Find(ROW_AMOUNT)->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, queued);
        row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(queued));
        slider->SetValue(static_cast<float>(queued));
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(AbstractTroopsModel::GetOwnedUnitsAmount(code)));
        slider->SubscribeOnValueEvent(this, &BarracksPanelController::OnSliderChanged);
    }
    _queuedText->SetText(WithSeparators(_model->GetQueuedCount()));
    _trainTime->SetText(Formatter::FormatTimeSpanForUpgrade(_model->TrainTime()));
    _price->SetVisible(!_task->State());  // a running training takes the place of the prices
    UpdateButtonsEnableState();
}

// Training over time needs at least one chosen unit, enough resources, no running training and no
// request under way. Instant training skips the resource and running-task conditions, so with 5
// units chosen and a training in progress just the instant button is enabled.
void BarracksPanelController::UpdateButtonsEnableState() {
    const bool anyChosen = _model->GetQueuedCount() >= 1;
    const bool isSending = _trainIsActive || _instantTrainIsActive;
    _buttonTrain->SetEnabled(anyChosen && _model->TroopsEnoughRSSToTrain() && !_task->State() && !isSending);
    _buttonInstant->SetEnabled(anyChosen && !isSending);
}

void BarracksPanelController::OnSliderChanged(const base::Ref<SliderComponent>& slider, float value) {
    // While an instant request is under way the queue stays as it was, and the UpdateView below
    // moves the slider back to the model's count.
    if (!_instantTrainIsActive) {
        const std::string code = slider ? slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1) : "";
        if (code.empty()) {
            return;
        }
        _model->SetTroopsQueue(code, base::ToInt(value));
    }
    UpdateView();
}

// The row index and current value travel on the tapped component itself, put there by
// PopulateUnits and kept current by UpdateView, so one handler serves all rows.
void BarracksPanelController::OnInputPressed(const base::Ref<BaseComponent>& amount) {
    const int index = amount->GetCustomParameter<int>(InputPopupController::PARAM_INDEX_IN_LIST);
    const int current = amount->GetCustomParameter<int>(InputPopupController::PARAM_CURRENT_VALUE);
    const ComponentRef row = _troops->GetRow(index);
    InputPopupController::Show(amount, current, row->Find<SliderComponent>(ROW_SLIDER), _scrollList, index);
}

void BarracksPanelController::OnButtonTrain() {
    const std::optional<TroopTable> troops = _model->GetQueuedTroopData();
    if (!troops) {
        return;
    }
    // Raised before the request goes out, so that both buttons are already disabled while waiting
    // and a second press cannot send the same choice again. Both the success and the failure path
    // must lower it.
    _trainIsActive = true;
    UpdateButtonsEnableState();
    // The choice is emptied once the training is granted, whether or not the panel is still open.
    Requests().SendTrainAction(
        {.troops = *troops, .is_instant = false, .traps = IsTraps()},
        [model = _model, self = Guarded([this] {
                             _trainIsActive = false;
                             UpdateView();
                         })](const TrainResponseData&) mutable {
            // The queue is emptied before the view refreshes, since UpdateView reads its counts.
            // In the reverse order the sliders would show the choice that was just trained.
            model->ClearTroopsQueue();
            self();
        },
        Guarded([this](int /*code*/) {
            // A refused request leaves the queue untouched, so the player's choice is still there
            // for another try and the buttons are all that needs refreshing.
            _trainIsActive = false;
            UpdateButtonsEnableState();
        }));
}

void BarracksPanelController::OnButtonInstant() {
    // The first callback goes on to the request; the second ends the button's loading state and
    // works out again which buttons are enabled. Both are guarded because the panel may be closed
    // before either runs.
    OfferInstantPurchase(*this, _model->InstantTrainCost(), Guarded([this] { OnProceedInstant(); }), Guarded([this] {
        ButtonComponent::TryStopLoading(_buttonInstant);
        UpdateButtonsEnableState();
    }));
}

void BarracksPanelController::OnProceedInstant() {
    const std::optional<TroopTable> troops = _model->GetQueuedTroopData();
    if (!troops) {
        return;
    }
    _instantTrainIsActive = true;
    UpdateButtonsEnableState();
    // Kept as a copy and captured by the callback, because the notification and tracking need the
    // trained troops after the queue may have changed.
    const TrainRequestData request = {.troops = *troops, .is_instant = true, .traps = IsTraps()};
    Requests().SendInstantTrainAction(
        request,
        [model = _model, request, self = Guarded([this] {
                                      _instantTrainIsActive = false;
                                      UpdateView();
                                  })](const InstantTrainResponseData&) mutable {
            // Notification, tracking and clearing stand outside the guarded part, so they happen
            // even if the panel was closed before the answer. Only the flag and the view belong to
            // the panel.
            Game().notifications->CreateNotification(base::Make<TaskNotification>(request));
            Game().tracking->CallInstantTrackEvents(request.troops, ActionType::Trained);
            model->ClearTroopsQueue();
            self();
        },
        Guarded([this](int /*code*/) {
            _instantTrainIsActive = false;
            UpdateButtonsEnableState();
        }));
}

// Opens the research panel at the first of the unit's dependencies that has research data. Codes
// without any are passed over, and if none has it, nothing opens. Without an academy of level 1 or
// above the player gets a message instead.
void BarracksPanelController::OnButtonResearch(const base::Ref<ButtonComponent>& search) {
    const base::Ref<BuildingInfo> academy = Game().buildings->GetBuildingWithLevelOrAbove(BuildingId::BLDACADEMY, 1);
    if (!academy) {
        PaxUIManager::ShowLocalizedMessage("You don't have Academy yet, build one to do researches!");
        return;
    }
    const base::Ref<UnitData> unit = search->GetCustomParameter<UnitData>(PARAMETER_NAME_OBJECT_1);
    for (const auto& [code, level] : unit->dependenciesDict) {
        if (const base::Ref<ResearchData> research = Design().researchData->GetResearchData(code)) {
            CallNextPanel(PaxUINames::RESEARCH_PANEL, ControllerParameters::Empty()
                                                          ->AddParameter(PARAM_BUILDING_DATA, academy)
                                                          ->AddParameter("Research", research));
            return;
        }
    }
}

// The unit was stored on the icon when its row was built, and the model's own context goes along
// with it to the popup.
void BarracksPanelController::OnButtonTroopInfo(const base::Ref<ButtonComponent>& icon) {
    UI().ShowPopUp(PaxUINames::TROOPS_INFO_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(TROOPS_INFO_UNIT, icon->GetCustomParameter<UnitData>(PARAMETER_NAME_OBJECT_1))
                       ->AddParameter(TROOPS_INFO_CONTEXT, _model->Context())
                       ->AddBoolParameter(TROOPS_INFO_DISMISS, true));
}

}  // namespace tidecrown
