/*
 * Wires the row of three alliance tabs and opens the panel of the one pressed. `BindTabs3` stores
 * a tab value on each matching button, and `OnTabs3Pressed` reads it back as an index into `TABS`.
 */
#include "view/screens/alliance/base_rallies_controller.h"

#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// The order must follow `IntoAllianceTab`, since the index is cast to it: `War` is 2 and opens
// `RALLIES`.
constexpr std::array<std::pair<const char*, const char*>, 3> TABS = {
    std::pair{"Overview", PaxUINames::ALLIANCE_OVERVIEW},
    std::pair{"Help", PaxUINames::ALLIANCE_HELP},
    std::pair{"War", PaxUINames::RALLIES},
};

}  // namespace

void BaseRalliesController::BindTabs3(TabGroupComponent& tabs, IntoAllianceTab selected) {
    for (const ButtonRef& button : tabs.ButtonList()) {
        for (size_t index = 0; index < TABS.size(); ++index) {
            if (button->ID() == TABS[index].first) {
                button->SetCustomParameter(PARAMETER_NAME_OBJECT_1, static_cast<IntoAllianceTab>(index));
                if (index == static_cast<size_t>(selected)) {
                    tabs.SetSelected(button);
                }
            }
        }
    }
    // Subscribed last, so that selecting the current tab above does not open its panel again.
    tabs.SubscribeOnSelectionChangedEvent(this, &BaseRalliesController::OnTabs3Pressed);
}

void BaseRalliesController::OnTabs3Pressed(const base::Ref<ButtonComponent>& button) {
    const auto tab = button->GetCustomParameter<IntoAllianceTab>(PARAMETER_NAME_OBJECT_1);
    UI().ShowPanel(TABS.at(static_cast<size_t>(tab)).second, ControllerParameters::Empty());
}

}  // namespace tidecrown
