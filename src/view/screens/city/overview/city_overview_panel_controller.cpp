/*
 * Turns the entries laid out in a scroll view into links to other screens. InitEntry reads an
 * entry's node name, derives the target screen and its parameters, and stores both on the entry
 * and its arrow; OnEntry later reads them back from whichever was pressed. One entry may also
 * carry the troop upkeep, which is rewritten on every troop event until Destroy.
 */
#include "view/screens/city/overview/city_overview_panel_controller.h"

#include "base/text.h"
#include "layouts/CityOverviewPanel.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/text/formatter.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* ENTRY_TITLE = "TitleText";
constexpr const char* ENTRY_ARROW = "ArrowRight";
// This is the ID looked up in the layout, so its spelling has to match the child there.
constexpr const char* ENTRY_UPKEEP = "Unkeep";
constexpr const char* UPKEEP_RESOURCE = "Resource3";

}  // namespace

void CityOverviewPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    scrollview = Find(CNST_CityOverviewPanel::PATH_SCROLLVIEW);
    for (const ComponentRef& entry : scrollview->GetChildren()) {
        InitEntry(entry);
    }
    // Comes after the entries, because InitEntry is what finds `_upkeep`. The direct call then
    // shows a first figure without waiting for an event.
    Game().troops->onTroopEvent.Add(this, &CityOverviewPanelController::RefreshUpkeep);
    RefreshUpkeep();
}

void CityOverviewPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().troops) {  // a restart drops the managers first
        Game().troops->onTroopEvent.Remove(this, &CityOverviewPanelController::RefreshUpkeep);
    }
}

void CityOverviewPanelController::InitEntry(const ComponentRef& entry) {
    const std::string name = entry->GetNode().Name();
    if (const ComponentRef title = entry->TryGetChild(ENTRY_TITLE)) {
        // A title that holds several keys parted by spaces is translated key by key and joined
        // again. One without a space is left as it stands.
        if (const std::string keys = title->GetText(); keys.find(delimiterTitleName) != std::string::npos) {
            std::string words;
            for (const std::string& key : base::Split(keys, std::string_view(&delimiterTitleName, 1))) {
                words += LM::_(key) + delimiterTitleName;
            }
            title->SetText(words);
        }
    }
    if (name.find(PANEL) == std::string::npos) {
        entry->Hide();
        return;
    }
    // A name such as "SomePanel_Resource3" gives the screen "SomePanel" and the resource
    // "Resource3".
    const std::vector<std::string> parts = base::Split(name, std::string_view(&delimiterComponentName, 1));
    const std::string& screen = parts.front();
    ParametersRef parameters = ControllerParameters::Empty();
    // A resource in the name takes precedence; the player and the hero preset are added only for
    // names without one.
    if (parts.size() > 1) {
        parameters->AddParameter("Resource", parts.at(1));
    } else if (screen == PaxUINames::PUBLIC_PROFILE_PANEL) {
        parameters->AddParameter("PlayerId", Game().user->serverUserId());
    } else if (screen == PaxUINames::BOOST_STATS_PANEL && Game().heroes->activePreset) {
        parameters->AddParameter("preset", Game().heroes->activePreset);
    }
    const auto arrow = entry->TryGetChild(ENTRY_ARROW).As<ButtonComponent>();
    // The arrow may be absent, hence the null check. Both targets carry the same data, so OnEntry
    // need not know which one was pressed.
    for (const ComponentRef& target : {entry, ComponentRef(arrow)}) {
        if (target) {
            target->SetCustomParameter(CUSTOM_DATA_PANEL_NAME, screen);
            target->SetCustomParameter(CUSTOM_DATA_NEXT_PANEL_PARAMETERS, parameters);
        }
    }
    entry->SubscribeToClick(this, &CityOverviewPanelController::OnEntry);
    if (arrow) {
        // The handler is stored by the arrow itself, so a strong reference in it would make the
        // arrow keep itself alive.
        arrow->SubscribeOnPressEvent(this, [this, weak = base::Weak<ButtonComponent>(arrow)] {
            if (const auto pressed = weak.Lock()) {
                OnEntry(pressed);
            }
        });
    }
    if (name.find(UPKEEP_RESOURCE) != std::string::npos) {
        _upkeep = entry->TryGetChild(ENTRY_UPKEEP);
    }
}

void CityOverviewPanelController::OnEntry(const ComponentRef& entry) {
    CallNextPanel(entry->GetCustomParameter<std::string>(CUSTOM_DATA_PANEL_NAME),
                  entry->GetCustomParameter<ControllerParameters>(CUSTOM_DATA_NEXT_PANEL_PARAMETERS));
}

void CityOverviewPanelController::RefreshUpkeep() {
    // Without an upkeep entry in the layout, or without a root component, there is nothing to
    // write to.
    if (_upkeep && RootComponent()) {
        _upkeep->SetText(fmt::format("{0} {1}", LM::_("Troops_Chara_Upkeep"),
                                     Formatter::FormatNumberWithSeparators(Troops::Upkeep())));
    }
}

}  // namespace tidecrown
