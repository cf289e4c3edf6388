/*
 * Fills a carousel with one cell per hero preset and requests the chosen one as the city's leader.
 * InitObjects builds the preset list, puts up to two requested presets in front and adds the cells
 * in that order, so the carousel's index is also an index into _presets. The arrows and a change
 * of selection both end in ShowPerks, which redraws the text and the arrows for the current index.
 * OnSelect sends the preset at that index and keeps the button disabled while the answer is
 * awaited.
 */
#include "view/screens/heroes/select_hero_popup_controller.h"

#include "layouts/SelectHeroPopup.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/tracking/player/flow_track_events.h"
#include "model/tracking/tracking_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_SelectHeroPopup;

}  // namespace

void SelectHeroPopupController::SetPresetPos(std::vector<base::Ref<HeroPreset>>& presets, std::string_view presetId,
                                             size_t position) {
    const auto found = std::ranges::find(presets, presetId, [](const auto& preset) { return preset->presetId; });
    // A position past the end is ignored as well, so with a single preset the request for slot 1
    // does nothing.
    if (found != presets.end() && position < presets.size()) {
        std::iter_swap(found, presets.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void SelectHeroPopupController::SendHeroLevelTrackEvent(const HeroPreset& preset) {
    Game().tracking->GetEvent<HeroLevelTrackEvent>()->TrackHeroLevelFTUE(preset);
}

void SelectHeroPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find<ButtonComponent>(Layout::PATH_LEFT_ARROW_BUTTON)
        ->SubscribeOnPressEvent(this, &SelectHeroPopupController::OnLeftArrow);
    Find<ButtonComponent>(Layout::PATH_RIGHT_ARROW_BUTTON)
        ->SubscribeOnPressEvent(this, &SelectHeroPopupController::OnRightArrow);
    const ControllerParameters& parameters = *Parameters();
    const std::string first = parameters.HasString("Preset1") ? parameters.GetString("Preset1") : "";
    const std::string second = parameters.HasString("Preset2") ? parameters.GetString("Preset2") : "";
    const int index = parameters.HasInteger("Index") ? parameters.GetInteger("Index") : 0;

    Find(Layout::PATH_ROOT)->SubscribeToClick(this, &SelectHeroPopupController::OnDoNothing);
    Find<ButtonComponent>(Layout::PATH_SELECT_BUTTON)
        ->SubscribeOnPressEvent(this, &SelectHeroPopupController::OnSelect);
    _heroes = Find<HScrollSnapComponent>(Layout::PATH_SCROLLVIEW);
    _heroes->SetSelectedEnlargeCoef({1.05F, 1.05F});

    // _presets is this popup's own vector: the swaps below reorder the choice on screen and leave
    // the manager's collection as it is.
    _presets = Game().heroes->presets.Values();
    SetPresetPos(_presets, first, 0);
    // First goes before second, since each call swaps: with A, B, C, D and the ids C and A, the
    // first call gives C, B, A, D and the second C, A, B, D.
    SetPresetPos(_presets, second, 1);
    for (size_t i = 0; i < _presets.size(); ++i) {
        const ComponentRef element = _heroes->AddElement();
        const HeroData& hero = *_presets[i]->hero->heroData;
        element->GetNode().SetName(_presets[i]->presetId);
        element->SetCustomParameter(PARAM_INDEX, static_cast<int>(i));
        const base::Ref<IconData> artwork = hero.GetArtworkIconData();
        element->SetImage(artwork ? artwork->GetIconConfig() : nullptr, true);
        element->Find("TopContainer/HeroName")->SetText(LM::_(hero.name_loc_key));
    }
    _heroes->MarkForRebuild();
    _heroes->onSelectionChanged.Add(this, &SelectHeroPopupController::OnSelectionChange);
    // std::clamp needs a lower bound no greater than the upper one, and an empty list would give 0
    // and -1. With four presets an Index of 7 selects 3 and -2 selects 0.
    if (!_presets.empty()) {
        _heroes->SetCurrentSelectedIndex(std::clamp(index, 0, static_cast<int>(_presets.size()) - 1));
    }
}

int SelectHeroPopupController::Selected() const {
    return _heroes->CurrentSelectedIndex();
}

void SelectHeroPopupController::OnSelectionChange() {
    ShowPerks();
}

void SelectHeroPopupController::ShowPerks() {
    // An arrow shows only where there is a hero to step to.
    Find(Layout::PATH_LEFT_ARROW_BUTTON)->SetVisible(Selected() > 0);
    // std::ssize is signed, so an empty list compares with -1 here; an unsigned size would wrap
    // round to a huge number and could show the arrow.
    Find(Layout::PATH_RIGHT_ARROW_BUTTON)->SetVisible(Selected() < std::ssize(_presets) - 1);
    if (Selected() < 0 || Selected() >= std::ssize(_presets)) {
        return;
    }
    const HeroData& hero = *_presets[static_cast<size_t>(Selected())]->hero->heroData;
    Find(Layout::PATH_PERKS_TEXT)->SetText(LM::_(hero.description_loc_key));
}

void SelectHeroPopupController::OnLeftArrow() {
    if (Selected() > 0) {
        _heroes->SetCurrentSelectedIndex(Selected() - 1);
        ShowPerks();
    }
}

void SelectHeroPopupController::OnRightArrow() {
    if (Selected() < std::ssize(_presets) - 1) {
        _heroes->SetCurrentSelectedIndex(Selected() + 1);
        ShowPerks();
    }
}

void SelectHeroPopupController::OnSelect(const base::Ref<ButtonComponent>& button) {
    if (Selected() < 0 || Selected() >= std::ssize(_presets)) {
        return;
    }
    const base::Ref<HeroPreset> preset = _presets[static_cast<size_t>(Selected())];
    button->SetEnabled(false);
    // Weak, so that a pending request does not keep the button alive.
    const base::Weak<ButtonComponent> pressed = button;
    // Holds the preset itself and nothing of the popup, so the event can be tracked even if the
    // popup has closed before the answer comes.
    auto onLeading = [preset](const HeroSetLeaderResponseData&) { SendHeroLevelTrackEvent(*preset); };
    // A refusal leaves the choice open: the tutorial keeps the popup until a hero leads.
    auto onRefused = [pressed](int) { ButtonComponent::TrySetEnabled(pressed.Lock(), true); };
    Game().heroes->SetCityLeader(preset, std::move(onLeading), Guarded(std::move(onRefused)));
}

}  // namespace tidecrown
