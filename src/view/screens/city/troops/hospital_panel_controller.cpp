/*
 * Drives the screen where injured units are picked for healing. PopulateTroops builds one row per
 * injured kind and fills its slider from the model's queue. A slider move goes through
 * OnSliderChanged back into the model, and UpdateView then redraws totals, time and buttons from
 * it. Sending a heal raises _requestIsActive, which keeps the buttons off until the answer lowers
 * it. A granted heal empties the queue through AfterGranted, while a failed one leaves the choice
 * as it was. Handlers added to the model and the managers outlast the widgets, so Destroy takes
 * them back.
 */
#include "view/screens/city/troops/hospital_panel_controller.h"

#include "base/numbers.h"
#include "layouts/HospitalPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/timer_types.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/city/instant_purchase.h"
#include "view/screens/city/troops/hospital_model.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HospitalPanel;

// Paths are relative to a row, not to the panel; one with a slash reaches a child of a child.
constexpr const char* ROW_TITLE = "Title";
constexpr const char* ROW_COUNT_TEXT = "Count/Text";
constexpr const char* ROW_AMOUNT = "Amount";
constexpr const char* ROW_AMOUNT_TEXT = "Amount/QueuedText";
constexpr const char* ROW_SLIDER = "Slider";
constexpr const char* ROW_ICON = "Icon";

// These keys must equal PARAM_UNIT and PARAM_CONTEXT in TroopsInfoPopupController, which reads the
// two objects back under them.
constexpr const char* TROOPS_INFO_UNIT = "Unit";
constexpr const char* TROOPS_INFO_CONTEXT = "Context";

std::string WithSeparators(int value) {
    return Formatter::FormatNumberWithSeparators(value);
}

}  // namespace

void HospitalPanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    _model = GetBuildingModel<HospitalModel>();
    buttonInstant = Find<ButtonComponent>(Layout::PATH_BUTTON_INSTANT);
    buttonHeal = Find<ButtonComponent>(Layout::PATH_BUTTON_HEAL);
    buttonQueueAll = Find<ButtonComponent>(Layout::PATH_BUTTON_QUEUE);
    instantAmountContainer = Find(Layout::PATH_HARD_CURRENCY);
    queuedText = Find(Layout::PATH_QUEUED_TEXT);
    trainTimeContainer = Find(Layout::PATH_UPGRADE_TIMER);
    trainTime = Find(Layout::PATH_TIME);
    price = Find(Layout::PATH_ROOT_CONTAINER_UPGRADEBAR_CENTERCONAINER_RESOURCES);
    resources = Find(Layout::PATH_RESOURCES);
    counterBar = Find(Layout::PATH_COUNTER_BAR);
    trainBar = Find(Layout::PATH_UPGRADE_BAR);
    totalTroopsCount = Find(Layout::PATH_HOMETROOPS_COUNTER);
    noTroopsTxt = Find(Layout::PATH_NO_TROOPS_TEXT);
    troops = Find<ListComponent>(Layout::PATH_TROOPS);
    scrollList = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    task = Find<TaskComponent>(Layout::PATH_TASK);
    buttonInstant->SetText(LM::_("ButtonInstantHeal"));
    buttonHeal->SetText(LM::_("ButtonHospitalShortCut"));
    buttonQueueAll->SetText(LM::_("ButtonQueueAll"));
    // Added last, because the handler rebuilds the rows and so needs the widgets looked up above.
    _model->OnTroopsCountChanged.Add(this, &HospitalPanelController::OnTroopsCountChanged);
}

void HospitalPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_("bldHospitalName"));
    Find(Layout::PATH_PRICE_TEXT)->SetText(LM::_("CellTitlePrice"));
    totalTroopsCount->SetText(
        fmt::format("{} /  {}", Troops::InHospital(), Troops::MaxInHospital()));  // as the hospital's sign reads
    buttonInstant->SubscribeOnPressEvent(this, &HospitalPanelController::OnButtonInstant);
    buttonHeal->SubscribeOnPressEvent(this, &HospitalPanelController::OnButtonHeal);
    buttonQueueAll->SubscribeOnPressEvent(this, &HospitalPanelController::OnButtonQueueAll);
    for (const base::Ref<PriceComponent>& widget : price->GetChildrenOfType<PriceComponent>()) {
        widget->Init(_model.Get());
    }
    instantAmountContainer.As<PriceComponent>()->Init(_model.Get());

    // Resources decide whether the heal button is on but not which rows exist, so UpdateView is
    // enough here. The troop and research events rebuild the rows instead.
    Game().resources->SubscribeToResourceUpdates(this, &HospitalPanelController::UpdateView);
    Game().troops->onTroopEvent.Add(this, &HospitalPanelController::OnTroopsChanged);
    Game().research->onResearchEvent.Add(this, &HospitalPanelController::OnResearchComplited);
    // The filter lets through only heal timers, so other running timers neither show here nor
    // block the heal button, which reads task->State().
    task->InitTimer([](const base::Ref<TimerCalv>& timer) { return timer->timerType() == TimerType::troops_heal; },
                    base::Bind(this, &HospitalPanelController::UpdateView));
    task->SubscribeToOnCancel(Guarded([this] { OnBuildingUpdate(); }));
    // Comes after the task is set up, since PopulateTroops ends in UpdateView, and that asks the
    // task for its state.
    PopulateTroops();
}

void HospitalPanelController::Destroy() {
    BaseBuildingController::Destroy();
    // Needs no check, unlike the managers below: the panel holds its own reference to the model.
    _model->OnTroopsCountChanged.Remove(this, &HospitalPanelController::OnTroopsCountChanged);
    if (Game().troops) {  // a restart drops the managers first
        Game().troops->onTroopEvent.Remove(this, &HospitalPanelController::OnTroopsChanged);
    }
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &HospitalPanelController::OnResearchComplited);
    }
    if (Game().resources) {
        Game().resources->UnsubscribeFromResourceUpdates(this, &HospitalPanelController::UpdateView);
    }
}

void HospitalPanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    PopulateTroops();
}

// Runs when the model reports a granted heal over time. The rows are rebuilt first so that the
// sliders being reset belong to the current injured. Clearing the queue afterwards also drops a
// kind that no longer has a row, which no slider could set to zero.
void HospitalPanelController::OnTroopsCountChanged() {
    PopulateTroops();
    OnResetSliders();
    _model->ClearTroopsQueue();
}

void HospitalPanelController::PopulateTroops() {
    // Several events lead here, and one may arrive while the panel has no widgets to fill.
    if (!troops || !_model || !RootComponent()) {
        return;
    }
    troops->ClearRows();
    totalTroopsCount->SetText(fmt::format("{} /  {}", Troops::InHospital(), Troops::MaxInHospital()));
    int index = 0;
    for (const auto& [code, injured] : Troops::HospitalBedDict()) {
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
        // Kinds with nobody injured or without design data get no row, and index is not advanced
        // for them. It therefore stays equal to the row number that OnInputButtonPress hands to
        // GetRow: with 5, 0 and 3 injured, the third kind gets index 1.
        if (injured < 1 || !unit) {
            continue;
        }
        const int queued = _model->GetQueuedCount(code);
        const ComponentRef row = troops->AddRow();
        row->GetNode().SetName(code);
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        row->Find(ROW_TITLE)->SetText(unit->GetLocalizedName());
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(injured));
        const ComponentRef amount = row->Find(ROW_AMOUNT);
        amount->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, queued);
        amount->SetCustomParameter(InputPopupController::PARAM_INDEX_IN_LIST, index);
        amount->SubscribeToClick(this, &HospitalPanelController::OnInputButtonPress);
        row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(queued));

        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        // The handler is off while the slider is set up; otherwise setting the range or the value
        // could write a half-prepared number into the model. The range comes before the value, so
        // that the queued count is not held against an earlier maximum.
        slider->UnsubscribeOnValueEvent(this, &HospitalPanelController::OnSliderChanged);
        slider->SetCustomParameter(PARAMETER_NAME_STRING_1, code);
        slider->SetWholeNumbers(true)->SetMin(0)->SetMax(static_cast<float>(injured));
        slider->SetValue(static_cast<float>(queued));
        slider->SubscribeOnValueEvent(this, &HospitalPanelController::OnSliderChanged);

        const auto icon = row->Find<ButtonComponent>(ROW_ICON);
        icon->SetImage(unit->Icon());
        icon->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        icon->SubscribeOnPressEvent(this, &HospitalPanelController::OnButtonTroopInfo);
        ++index;
    }
    troops->RebuildLayout();
    UpdateView();
}

void HospitalPanelController::UpdateView() {
    if (!RootComponent()) {
        return;
    }
    queuedText->SetText(WithSeparators(_model->GetQueuedCount()));
    // With nobody in the hospital the price, time and counter parts give way to the "no troops"
    // text; exactly one of the two groups shows.
    const bool visible = Troops::InHospital() > 0;
    for (const ComponentRef& part :
         {trainBar, counterBar, resources, price, trainTimeContainer, instantAmountContainer}) {
        part->SetVisible(visible);
    }
    trainTime->SetText(Formatter::FormatTimeSpanForUpgrade(_model->TroopsHealTime));
    UpdateButtonsEnabledState();
    noTroopsTxt->SetText(LM::_("NoTroopsToHeal"))->SetVisible(!visible);
}

// Both heals need at least one chosen unit. The heal over time also needs the resources and no
// heal already in the task. Missing gold does not switch the instant button off, as the cost is
// dealt with in OfferInstantPurchase. With 12 chosen and too little food, for example, instant
// stays on and heal goes off.
void HospitalPanelController::UpdateButtonsEnabledState() {
    const bool anyChosen = _model->GetQueuedCount() >= 1;
    buttonInstant->SetEnabled(anyChosen && !_requestIsActive);
    buttonQueueAll->SetEnabled(!Troops::HospitalBedDict().empty() && !_requestIsActive);
    buttonHeal->SetEnabled(anyChosen && _model->TroopsEnoughRSSToHeal() && !task->State() && !_requestIsActive);
}

void HospitalPanelController::OnSliderChanged(const base::Ref<SliderComponent>& slider, float value) {
    const int count = base::ToInt(value);
    const std::string code = slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
    // The row is found by its unit code. Its amount widget keeps the new count too, so that the
    // input popup opens on the number shown.
    for (int i = 0; i < troops->Count(); ++i) {
        const ComponentRef row = troops->GetRow(i);
        const auto other = row->Find<SliderComponent>(ROW_SLIDER);
        if (other->IsVisible() && other->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1) == code) {
            row->Find(ROW_AMOUNT)->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, count);
            row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(count));
        }
    }
    _model->SetTroopsQueue(code, count);
    // Not PopulateTroops, which would clear the very row whose slider is being moved.
    UpdateView();
}

void HospitalPanelController::OnInputButtonPress(const base::Ref<BaseComponent>& amount) {
    // PopulateTroops put both numbers on the pressed widget, and OnSliderChanged keeps the current
    // value in step.
    const int index = amount->GetCustomParameter<int>(InputPopupController::PARAM_INDEX_IN_LIST);
    const int current = amount->GetCustomParameter<int>(InputPopupController::PARAM_CURRENT_VALUE);
    InputPopupController::Show(amount, current, troops->GetRow(index)->Find<SliderComponent>(ROW_SLIDER), scrollList,
                               index);
}

// Never writes to the model itself: each SetValue reaches it through OnSliderChanged. With 30 and
// 12 injured, the two slider events bring the queue to 42.
void HospitalPanelController::OnButtonQueueAll() {
    const TroopTable injured = Troops::HospitalBedDict();
    for (int i = 0; i < troops->Count(); ++i) {
        const auto slider = troops->GetRow(i)->Find<SliderComponent>(ROW_SLIDER);
        const std::string code = slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
        if (slider->IsEnabled() && injured.contains(code)) {
            slider->SetValue(static_cast<float>(injured.at(code)));
        }
    }
}

// Like OnButtonQueueAll, this works through the slider events, so each zero also takes that kind
// out of the model's queue.
void HospitalPanelController::OnResetSliders() {
    for (int i = 0; i < troops->Count(); ++i) {
        const auto slider = troops->GetRow(i)->Find<SliderComponent>(ROW_SLIDER);
        if (slider->IsEnabled()) {
            slider->SetValue(0);
        }
    }
}

// Splits the work in two. The model is captured by reference count and cleared in any case; the
// guarded part touches widgets and is meant only for a panel that is still open.
base::Action<> HospitalPanelController::AfterGranted() {
    return [model = _model, self = Guarded([this] {
                                // Lowered before the sliders move, because their events already
                                // recompute the buttons from this flag.
                                _requestIsActive = false;
                                OnResetSliders();
                                UpdateView();
                            })]() mutable {
        model->ClearTroopsQueue();
        self();
    };
}

void HospitalPanelController::OnButtonHeal() {
    // Raised before the request goes out, so that a second press cannot send the same choice
    // again.
    _requestIsActive = true;
    UpdateButtonsEnabledState();
    const HealRequestData request = {.is_instant = _model->IsInstantHeal(), .troops = _model->GetQueuedTroops()};
    const auto failed = Guarded([this](int /*code*/) {
        _requestIsActive = false;
        UpdateButtonsEnabledState();
    });
    // A choice that heals at once goes out without a gold offer.
    if (request.is_instant) {
        Requests().InstantHealAction(
            request,
            [request, granted = AfterGranted()](const InstantHealResponseData&) {
                // Built from the captured request, since granted() empties the model's queue.
                Game().notifications->CreateNotification(base::Make<TaskNotification>(request));
                granted();
            },
            failed);
        return;
    }
    Requests().HealAction(
        request,
        [model = _model, granted = AfterGranted()](const HealResponseData&) {
            // The queue has to be empty before the model raises its event, because the panel's
            // handler rebuilds the rows from that queue.
            granted();
            model->TryTroopsUpdate();
        },
        failed);
}

void HospitalPanelController::OnButtonInstant() {
    // Nothing is sent yet and _requestIsActive stays down. The first callback sends the heal; the
    // second ends the button's loading state and works out the buttons afresh.
    OfferInstantPurchase(*this, _model->TroopsInstantHealCost, Guarded([this] { OnProceedInstant(); }), Guarded([this] {
        ButtonComponent::TryStopLoading(buttonInstant);
        UpdateButtonsEnabledState();
    }));
}

void HospitalPanelController::OnProceedInstant() {
    _requestIsActive = true;
    UpdateButtonsEnabledState();
    // Marked instant whatever the tiers chosen, unlike OnButtonHeal, where the model decides.
    const HealRequestData request = {.is_instant = true, .troops = _model->GetQueuedTroops()};
    Requests().InstantHealAction(
        request,
        [request, granted = AfterGranted()](const InstantHealResponseData&) {
            Game().notifications->CreateNotification(base::Make<TaskNotification>(request));
            // Only this paid path is tracked; the free instant heal in OnButtonHeal just notifies.
            Game().tracking->CallInstantTrackEvents(request.troops, ActionType::Healed);
            granted();
        },
        Guarded([this](int /*code*/) {
            _requestIsActive = false;
            UpdateButtonsEnabledState();
        }));
}

void HospitalPanelController::OnButtonTroopInfo(const base::Ref<ButtonComponent>& icon) {
    // The popup receives the model's own context, not one made for it, and nothing is passed under
    // "Dismiss".
    UI().ShowPopUp(PaxUINames::TROOPS_INFO_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(TROOPS_INFO_UNIT, icon->GetCustomParameter<UnitData>(PARAMETER_NAME_OBJECT_1))
                       ->AddParameter(TROOPS_INFO_CONTEXT, _model->Context()));
}

}  // namespace tidecrown
