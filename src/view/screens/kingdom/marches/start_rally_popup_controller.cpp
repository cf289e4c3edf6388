/*
 * Offers a fixed set of waiting times for a rally and hands the chosen one on to the screen where
 * the troops are picked. The tile index arrives as a parameter in Show and is passed on unchanged
 * by OnConfirm. Toggles and times are matched by position alone, so the layout's toggles must
 * stand in the same order as the table of minutes.
 */
#include "view/screens/kingdom/marches/start_rally_popup_controller.h"

#include <fmt/format.h>

#include "layouts/StartRallyPopup.h"
#include "model/network/messages/march_types.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_StartRallyPopup;
constexpr int MINUTES_PER_HOUR = 60;

}  // namespace

void StartRallyPopupController::Show(int tileIndex) {
    UI().ShowPopUp(PaxUINames::START_RALLY_POPUP,
                   ControllerParameters::Empty()->AddParameter(PARAM_TILE_DATA, tileIndex));
}

// Whole hours are written as hours, anything else as minutes: 60 gives "1 hour", 480 gives 480 /
// 60 = "8 hours", while 90 leaves a remainder of 30 and stays "90 minutes".
std::string StartRallyPopupController::OptionLabel(int minutes) {
    if (minutes % MINUTES_PER_HOUR != 0) {
        return fmt::format("{0} {1}", minutes, "minutes");
    }
    const int hours = minutes / MINUTES_PER_HOUR;
    return fmt::format("{0} {1}", hours, hours == 1 ? "hour" : "hours");
}

void StartRallyPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find(Layout::PATH_TEXT)->SetText(LM::_("MARCH_RALLY"));
    const auto group = Find<ToggleComponent>(Layout::PATH_CHECK_MARKS);
    group->SetRaycastTarget(false);
    toggleOptions = group->GetChildrenOfType<ToggleComponent>();
    // Bounded by both lists: a toggle beyond the table keeps the text of its layout, and a time
    // beyond the toggles is not offered.
    for (size_t index = 0; index < toggleOptions.size() && index < tempDesignDataOptions.size(); ++index) {
        toggleOptions[index]->SetText(OptionLabel(tempDesignDataOptions[index]));
    }
    group->SubscribeOnButtonSelected(this, &StartRallyPopupController::OnToggle);
    Find(Layout::PATH_DESCRIPTION)
        ->SetText(LM::_("Set a start time for your rally. Allies must donate troops before time runs down."));
    const auto cancel = Find<ButtonComponent>(Layout::PATH_BUTTON1);
    cancel->SetText(LM::_("CANCEL"));
    cancel->SubscribeOnPressEvent(this, [] { UI().HidePopUp(); });
    const auto confirm = Find<ButtonComponent>(Layout::PATH_BUTTON2);
    confirm->SetText(LM::_("OK"));
    confirm->SubscribeOnPressEvent(this, &StartRallyPopupController::OnConfirm);
}

// The position of the toggle becomes the choice, so the third one gives index 2, which stands for
// 30 minutes. A toggle that is not in the list leaves the choice as it was.
void StartRallyPopupController::OnToggle(const base::Ref<ToggleComponent>& toggle) {
    const auto found = std::ranges::find(toggleOptions, toggle);
    if (found != toggleOptions.end()) {
        selectedIndex = static_cast<int>(found - toggleOptions.begin());
    }
}

// Without any toggle event the index is still 0, the 5 minutes option. The index travels, not the
// minutes, so reordering the table changes what a confirmed choice means.
void StartRallyPopupController::OnConfirm() {
    UI().ShowPanel(PaxUINames::SEND_MARCH,
                   ControllerParameters::Empty()
                       ->AddParameter(SendMarchController::PARAM_TILE_DATA, Parameters()->GetInteger(PARAM_TILE_DATA))
                       ->AddParameter(SendMarchController::PARAM_INDEX, selectedIndex)
                       ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::RALLY_ATTACK));
}

}  // namespace tidecrown
