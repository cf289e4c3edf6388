/*
 * Shows one kind of unit and, when opened with the dismiss parameter, lets the player release some
 * of those at home. PrepareModel takes the unit and the caller's context, InitObjects wires the
 * widgets once, and InitTroop refills the figures whenever the troops or the context change. The
 * slider is the single source of the amount: the counter and the dismiss button follow it through
 * OnSliderChanged. Releasing runs from OnButtonDismiss through a question to OnProceedDismiss,
 * which sends the request and closes the popup on the answer.
 */
#include "view/screens/city/troops/troops_info_popup_controller.h"

#include "base/numbers.h"
#include "layouts/TroopsInfoPopup.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_manager.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_TroopsInfoPopup;

/// "Strong vs cavalry"; a passive unit has no such words, only its target.
std::string Versus(std::string_view word, const UnitData& unit, const std::string& target) {
    // Without a target the title stays blank, instead of ending in a dangling "Strong vs".
    if (target.empty()) {
        return "";
    }
    const bool passive = unit.IsPassive();
    return fmt::format("{0} {1} {2}", passive ? "" : LM::_(word), passive ? "" : LM::_("vs"), LM::_(target));
}

}  // namespace

void TroopsInfoPopupController::PrepareModel() {
    _unit = Parameters()->GetObject<UnitData>(PARAM_UNIT);
    _context = Parameters()->GetObject<UnitsContext>(PARAM_CONTEXT);
    _dismiss = Parameters()->IsTrue(PARAM_DISMISS);
    // The unit is set before the handler is added, so an event raised by this call cannot reach
    // InitTroop while the widgets are still unknown. The context is shared with the caller, for
    // instance the hospital model, which then holds this unit as well.
    _context->SetUnit(_unit);
    _context->contextModifiedEvent.Add(this, &TroopsInfoPopupController::InitTroop);
}

void TroopsInfoPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    RootComponent()->SubscribeToClick(this, &TroopsInfoPopupController::OnButtonClose);
    // A press on the root closes the popup. The inner parts get an empty handler of their own, so
    // that a press on the body does not count as one on the background.
    for (const char* part :
         {Layout::PATH_V_GROUP, Layout::PATH_HEADER, Layout::PATH_DATA_CONTAINER, Layout::PATH_SLIDER_CONTAINER,
          Layout::PATH_BUTTON_CONTAINER, Layout::PATH_TWO_BUTTONS_CONTAINER}) {
        Find(part)->SubscribeToClick(this, &TroopsInfoPopupController::OnDoNothing);
    }
    Find(Layout::PATH_INFO_ICON)->Hide();
    Find(Layout::PATH_POPUP_NAME)->SetText(_unit->GetLocalizedName());
    Find(Layout::PATH_ICON)->SetImage(_unit->PopupIcon());
    Find(Layout::PATH_ICON_TITLE_STRONG)->SetText(Versus("Strong", *_unit, _unit->strong_versus));
    Find(Layout::PATH_ICON_TITLE_WEAK)->SetText(Versus("Weak", *_unit, _unit->weak_versus));
    Find<ButtonComponent>(Layout::PATH_OK_BUTTON)
        ->SubscribeOnPressEvent(this, &TroopsInfoPopupController::OnButtonClose);
    // Go by the handlers here, not by the layout names: the node called dismiss only closes the
    // popup, and the one called cancel releases the units.
    Find<ButtonComponent>(Layout::PATH_DISMISS_BUTTON)
        ->SubscribeOnPressEvent(this, &TroopsInfoPopupController::OnButtonClose);
    _dismissButton = Find<ButtonComponent>(Layout::PATH_CANCEL_BUTTON);
    _dismissButton->SubscribeOnPressEvent(this, &TroopsInfoPopupController::OnButtonDismiss);
    _slider = Find<SliderComponent>(Layout::PATH_SLIDER);
    _slider->SetWholeNumbers(true)->SetMin(0);
    _slider->SubscribeOnValueEvent(this, &TroopsInfoPopupController::OnSliderChanged);
    _counter = Find(Layout::PATH_COUNTER);
    _counter->SubscribeToClick(this, &TroopsInfoPopupController::OnCounterPressed);
    _counterNumber = Find(Layout::PATH_COUNTER_NUMBER);
    Game().troops->onTroopEvent.Add(this, &TroopsInfoPopupController::InitTroop);
    // All widgets must be known by now, as InitTroop may move the slider and so run
    // OnSliderChanged. That handler is then called by hand, because an untouched slider sends no
    // event: it puts 0 in the counter and switches the dismiss button off.
    InitTroop();
    OnSliderChanged(_slider, 0);
}

void TroopsInfoPopupController::Destroy() {
    BasePopUpController::Destroy();
    if (Game().troops) {  // a restart drops the managers first
        Game().troops->onTroopEvent.Remove(this, &TroopsInfoPopupController::InitTroop);
    }
    // The context belongs to the caller and can outlive the popup, so a handler left on it would
    // be called after the popup has closed.
    _context->contextModifiedEvent.Remove(this, &TroopsInfoPopupController::InitTroop);
}

void TroopsInfoPopupController::InitTroop() {
    if (!RootComponent()) {
        return;
    }
    // Only this count changes with the player's troops; the figures below are the unit's design
    // values.
    const int owned = Troops::InBarracks(_unit->code);
    Find(Layout::PATH_NUMBER)->SetText(std::to_string(owned));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_LEFTCOLUMN_UPKEEP_NUMBER)->SetText(std::to_string(_unit->upkeep));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_LEFTCOLUMN_POWER_NUMBER)->SetText(std::to_string(_unit->power));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_LEFTCOLUMN_LOAD_NUMBER)->SetText(std::to_string(_unit->load));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_RIGHTCOLUMN_ATTACK_NUMBER)->SetText(std::to_string(_unit->attack));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_RIGHTCOLUMN_DEFENSE_NUMBER)->SetText(std::to_string(_unit->defense));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_RIGHTCOLUMN_HP_NUMBER)->SetText(std::to_string(_unit->health));
    Find(Layout::PATH_ROOT_VGROUP_DATACONTAINER_RIGHTCOLUMN_SPEED_NUMBER)->SetText(std::to_string(_unit->speed));

    // With nobody at home there is nothing to release, so even a popup opened for dismissal falls
    // back to its plain button.
    const bool canDismiss = _dismiss && owned >= 1;
    Find(Layout::PATH_SLIDER_CONTAINER)->SetVisible(canDismiss);
    Find(Layout::PATH_TWO_BUTTONS_CONTAINER)->SetVisible(canDismiss);
    Find(Layout::PATH_BUTTON_CONTAINER)->SetVisible(!canDismiss);
    if (_dismiss) {
        Find(Layout::PATH_TOTAL_NUMBER)->SetText(Formatter::FormatNumberWithSeparators(owned));
        _slider->SetMax(static_cast<float>(owned));
        _counter->SetCustomParameter(PARAM_DATA_MAX_VALUE, owned);
        // Troops can leave while the popup is open. If the slider stands at 30 and only 20 remain,
        // it is pulled down to 20, so that no more can be asked for than are there.
        if (_slider->Value() > static_cast<float>(owned)) {
            _slider->SetValue(static_cast<float>(owned));
        }
    }
}

// Also called directly from InitObjects, so it relies on the value passed in and not on the
// slider. The amount kept on the counter is what OnCounterPressed later reads.
void TroopsInfoPopupController::OnSliderChanged(const base::Ref<SliderComponent>& /*slider*/, float value) {
    const int amount = base::ToInt(value);
    _counterNumber->SetText(Formatter::FormatNumberWithSeparators(amount));
    _counter->SetCustomParameter(PARAM_DATA_CURRENT_VALUE, amount);
    _dismissButton->SetEnabled(amount > 0);
}

int TroopsInfoPopupController::Amount() const {
    return base::ToInt(_slider->Value());
}

void TroopsInfoPopupController::OnCounterPressed() {
    // No scroll list and no row number, since this slider stands alone; the hospital panel passes
    // both.
    InputPopupController::Show(_counter, _counter->GetCustomParameter<int>(PARAM_DATA_CURRENT_VALUE), _slider, nullptr,
                               -1);
}

void TroopsInfoPopupController::OnButtonDismiss() {
    const int amount = Amount();
    PaxUIManager::ShowChoice(
        LM::_("Confirm"),
        LM::_("POP_UP_CONFIRM_DISMISS_TROOPS_CONTENT",
              {{"{0}", amount}, {"{1}", _unit->GetLocalizedName()}, {"{2}", _unit->power * amount}}),
        LM::_("CANCEL"), nullptr, LM::_("ButtonDismiss"), Guarded([this] { OnProceedDismiss(); }));
}

void TroopsInfoPopupController::OnProceedDismiss() {
    // The amount is read again on confirmation, so a slider that InitTroop lowered while the
    // question was open also lowers the request. The callback keeps its own copy, because tracking
    // needs the amount asked for after the popup may be gone.
    const DismissRequestData request = {.troops = {{_unit->code, Amount()}}};
    // The troops go whether or not the popup is still open; only this popup closes, never a newer one.
    Requests().SendDismissAction(
        request, [request, self = Guarded([this] { CloseThis(); })](const TroopsResponse& troops) mutable {
            Game().troops->UpdateTroops(troops);
            Game().tracking->CallInstantTrackEvents(request.troops, ActionType::Dismissed);
            self();
        });
}

}  // namespace tidecrown
