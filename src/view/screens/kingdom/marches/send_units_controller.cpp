/*
 * Runs the screen on which the player picks troops, and optionally the hero, for a fleet.
 * PrepareModel creates the model through a virtual factory, and InitObjects then finds the widgets
 * and builds one slider row per eligible troop kind. Sliders, quick select, deselect and the hero
 * box write their choice into the model, and UpdateView redraws the banner icons, totals and
 * buttons from it. Subclasses hook in through virtual steps such as CreateModel, OnSliderChange
 * and OnSailButton. While code moves sliders itself, the _settingRows flag mutes their handler.
 * Destroy takes back the subscriptions made on the game's managers and on the units context.
 */
#include "view/screens/kingdom/marches/send_units_controller.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/text.h"
#include "layouts/SendMarch.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"
#include "model/text/formatter.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_SendMarch;

// Paths of children inside one troop row, looked up from the row and not from the screen.
// ROW_AMOUNT is the clickable field that carries the input popup's parameters, while
// ROW_AMOUNT_TEXT below it shows the number.
constexpr const char* ROW_SLIDER = "Slider";
constexpr const char* ROW_COUNT_TEXT = "Count/Text";
constexpr const char* ROW_AMOUNT = "Amount";
constexpr const char* ROW_AMOUNT_TEXT = "Amount/QueuedText";
constexpr const char* ROW_TITLE = "Title";
constexpr const char* ROW_ICON = "Icon";

std::string WithSeparators(int value) {
    return Formatter::FormatNumberWithSeparators(value);
}

/// The preset that leads the city, or null: login data may come without one.
base::Ref<HeroPreset> ActivePreset() {
    return Game().heroes->activePreset;
}

// Null when there is no preset, when the preset has no hero or when that hero has no data, so
// callers test the result before using it.
base::Ref<HeroData> ActiveHeroData() {
    const base::Ref<HeroPreset> preset = ActivePreset();
    return preset && preset->hero ? preset->hero->heroData : nullptr;
}

}  // namespace

void SendUnitsController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    // The model has to exist before InitObjects runs, because the rows and the totals there read
    // its capacity and selection.
    model = CreateModel();
    // Matches the caption InitObjects first gives the button, so the first press selects troops
    // instead of clearing them.
    model->isQuickSelect = true;
    Game().troops->onTroopEvent.Add(this, &SendUnitsController::RefreshTroopsList);
}

void SendUnitsController::InitObjects() {
    BreadcrumbsController::InitObjects();
    heroIcon = Find(Layout::PATH_HERO_ICON);
    heroIcon->Hide();
    troopsHList1 = Find<ListComponent>(Layout::PATH_TROOPS_HORIZONTAL_LIST1);
    troopsHList2 = Find<ListComponent>(Layout::PATH_TROOPS_HORIZONTAL_LIST2);
    heroBar = Find(Layout::PATH_HERO_BAR);
    heroInfoBar = Find(Layout::PATH_INFO_HERO_BAR);
    scrollViewContainer = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    noTroopContainer = Find(Layout::PATH_INFO_CELL);
    troopsList = Find<ListComponent>(Layout::PATH_TROOPS);
    // Needs the model and the three containers found just above: the scroll view, the empty notice
    // and the troops list.
    PopulateRows();
    PopulateItemList();

    heroCheckBox = Find<ToggleComponent>(Layout::PATH_HERO_CHECK_BOX);
    Find<ButtonComponent>(Layout::PATH_ROOT_HEROBAR_HEROICON)
        ->SubscribeOnPressEvent(this, &SendUnitsController::OnHeroIconButton);
    Find(Layout::PATH_ROOT_HEROBAR_TITLETEXT)->SetText(LM::_("CAPTAIN"));
    Find(Layout::PATH_CHECK_MARKR)->SetRaycastTarget(false, true);
    ShowHero();
    // With no troops to choose, the hero cannot sail alone: the check box and its mark are hidden
    // and the subtitle gives the reason.
    if (model->HasTroopsForSelection()) {
        heroCheckBox->SubscribeOnPressEvent(
            SpoilerComponent::SpoilerPressedDelegate(Guarded([this](bool ticked) { OnCheckBox(ticked); })));
        heroCheckBox->SetShown(false);
        Find(Layout::PATH_SUBTITLE_TEXT)->SetText("");
    } else {
        Find(Layout::PATH_SUBTITLE_TEXT)->SetText(LM::_("SEND_MARCH_CHAMPION_NOT_LEAVE_ALONE"));
        heroCheckBox->Hide();
        Find(Layout::PATH_CHECK_MARKR)->Hide();
    }

    bottomBar = Find(Layout::PATH_BAR_BOTTOM);
    gatherCount = Find(Layout::PATH_LOAD_TEXT);
    gatherTimer = Find(Layout::PATH_GATHER_TIMER_TEXT);
    gatherTimer->SetText(LM::_("Gather") + ": " + Formatter::FormatTimeForTask(0.0));
    troopsCount = Find(Layout::PATH_TROOPS_SELECTED_TEXT);
    troopsCount->SetText("0/" + WithSeparators(model->maxCapacity));
    troopsTimer = Find(Layout::PATH_MARCH_TIMER_TEXT);
    troopsTimer->SetText(LM::_("Sail") + ": " + Formatter::FormatTimeForTask(0.0));
    quickSelectButton = Find<ButtonComponent>(Layout::PATH_QUICK_SELECT_BUTTON);
    quickSelectButton->SubscribeOnPressEvent(this, &SendUnitsController::OnLeftButton);
    quickSelectButton->SetEnabled(Game().troops->GetTroopsInBarracksTotal() > 0);
    quickSelectButton->SetText(LM::_("ButtonQuickSelect"));
    sailButton = Find<ButtonComponent>(Layout::PATH_SAIL_BUTTON);
    sailButton->SubscribeOnPressEvent(this, &SendUnitsController::OnSailButton);
    sailButton->SetText(LM::_("Sail"));
    sailButton->SetEnabled(false);

    InitCollectDetails();
    model->unitsContext->contextModifiedEvent.Add(this, &SendUnitsController::OnUnitContextModified);
    UpdateUnitsContext();
    Game().heroes->onHeroReturned.Add(this, &SendUnitsController::ShowHero);

    if (const base::Ref<HeroData> hero = ActiveHeroData()) {
        Find(Layout::PATH_ROOT_HEROBAR_HEROICON)->SetImage(hero->GetIcon());
        heroIcon->SetImage(hero->GetIcon());
    }
    // Stays last because it runs UpdateView, which touches the troop lists, the counter and both
    // buttons, so all of them must have been found by now. It starts the screen without the hero.
    OnCheckBox(false);
}

// The troops and heroes managers are reached through Game() and do not belong to this screen, so
// handlers left on them could still be called after it closes. The model is tested because it
// exists only once PrepareModel has run.
void SendUnitsController::Destroy() {
    BreadcrumbsController::Destroy();
    Game().troops->onTroopEvent.Remove(this, &SendUnitsController::RefreshTroopsList);
    Game().heroes->onHeroReturned.Remove(this, &SendUnitsController::ShowHero);
    if (model) {
        model->unitsContext->contextModifiedEvent.Remove(this, &SendUnitsController::OnUnitContextModified);
    }
}

// Returns the text key of the reason the hero cannot be shown, or an empty string when he can.
// ShowHero translates the key, so an override must return a key and not finished text.
std::string SendUnitsController::DisplayHero() const {
    return Game().heroes->IsHeroInCity() ? std::string() : "HeroUnavailable3";
}

void SendUnitsController::SetTitleForTarget(const std::string& targetName) {
    SetTitle(fmt::format("{0} {1}", LM::_("TargetName"), targetName));
}

void SendUnitsController::PopulateRows() {
    const bool any = model->HasTroopsForSelection();
    scrollViewContainer->SetVisible(any);
    noTroopContainer->SetVisible(!any);
    if (!any) {
        return;
    }
    // Held while the rows are built, so that setting a slider's start value is not taken for a
    // move by the player.
    _settingRows = true;
    int index = 0;
    for (const base::Ref<UnitData>& unit : model->GetTroopsForSelection()) {
        const int inCity = Troops::InBarracks(unit->code);
        // Kinds with nobody in the city or with zero attack get no row and do not advance index.
        // That keeps index equal to the row's position in troopsList, which GetRow relies on
        // later; the list must therefore be empty when this method starts.
        if (inCity == 0 || unit->attack == 0) {
            continue;
        }
        const int chosen = model->GetSelectedTroopsCount(unit->code);
        const ComponentRef row = troopsList->AddRow();
        // The same parameter names mean different things on different components. On the row,
        // INT_1 is the number in the city and OBJECT_1 the sprite; on the slider, INT_1 is the row
        // index; on the icon, OBJECT_1 is the unit.
        row->SetCustomParameter(PARAMETER_NAME_INT_1, inCity);
        row->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit->Icon());
        const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
        slider->SetCustomParameter(PARAMETER_NAME_STRING_1, unit->code);
        slider->SetCustomParameter(PARAMETER_NAME_INT_1, index);
        // Caps a single kind: with 5,000 in the city and a capacity of 1,000 the slider ends at
        // 1,000. The sum over several kinds is limited by CanMoveSlider.
        slider->SetWholeNumbers(true)->SetMin(0)->SetMax(static_cast<float>(std::min(inCity, model->maxCapacity)));
        slider->SetValue(static_cast<float>(chosen));
        slider->SubscribeOnValueEvent(this, &SendUnitsController::OnSliderMoved);
        row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(inCity - chosen));
        row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(chosen));
        row->Find(ROW_TITLE)->SetText(unit->GetLocalizedName());
        const auto icon = row->Find<ButtonComponent>(ROW_ICON);
        icon->SetImage(unit->Icon());
        icon->SetCustomParameter(PARAMETER_NAME_OBJECT_1, unit);
        icon->SubscribeOnPressEvent(this, &SendUnitsController::OnTroopIcon);
        const ComponentRef amount = row->Find(ROW_AMOUNT);
        amount->SetCustomParameter(InputPopupController::PARAM_INDEX_IN_LIST, index);
        amount->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, chosen);
        amount->SubscribeToClick(this, &SendUnitsController::OnInputPressed);
        ++index;
    }
    _settingRows = false;
}

void SendUnitsController::PopulateItemList() {
    const base::Ref<HeroPreset> preset = ActivePreset();
    const ComponentRef gear = Find(Layout::PATH_ACCESSORY_BAR);
    const ComponentRef support = Find(Layout::PATH_SUPPORT_HEROES);
    gear->SetVisible(static_cast<bool>(preset));
    support->SetVisible(static_cast<bool>(preset));
    if (!preset) {
        return;
    }
    for (const ComponentRef& slot : gear->Children()) {
        // The layout encodes the slot in the component's ID as two parts joined by an underscore.
        // An ID with another number of parts, or a slot without an item, keeps the image it
        // already has.
        const std::vector<std::string> parts = base::Split(slot->ID(), "_");
        const auto item = parts.size() == 2 ? preset->GetHeroItemBySlot(parts[0], parts[1]) : std::nullopt;
        const base::Ref<HeroItem> design = item ? item->HeroItem() : nullptr;
        if (design) {
            slot->SetImage(Sprites::GetBackgroundForRarity(item->rarity));
            slot->Find("GearIcon")->SetImage(design->SpriteIcon());
        }
    }
    for (const ComponentRef& slot : support->Children()) {
        const std::vector<std::string> parts = base::Split(slot->ID(), "_");
        // Only the second part of the ID selects the support hero; the first is ignored.
        const base::Ref<Hero> supporter = parts.size() == 2 ? preset->GetSupportHero(parts[1]) : nullptr;
        if (supporter && supporter->heroData) {
            slot->Find("SupportItem")->SetImage(supporter->heroData->GetIcon());
        }
    }
}

// Shows either the hero bar or the info bar, never both. When no reason is given but the preset is
// missing, the info bar appears with empty text.
void SendUnitsController::ShowHero() {
    const std::string reason = DisplayHero();
    const base::Ref<HeroPreset> preset = ActivePreset();
    const bool mayShow = reason.empty() && preset;
    heroBar->SetVisible(mayShow);
    heroInfoBar->SetVisible(!mayShow);
    if (mayShow) {
        if (const base::Ref<HeroData> hero = ActiveHeroData()) {
            Find(Layout::PATH_ROOT_HEROBAR_TITLETEXT)->SetText(hero->GetLevelNameFormat(preset->GetHeroLevel()));
        }
    } else {
        Find(Layout::PATH_INFO_TEXT)->SetText(reason.empty() ? std::string() : LM::_(reason));
    }
}

void SendUnitsController::OnCheckBox(bool withHero) {
    // Without a preset there is no captain to take along.
    const bool sails = withHero && ActivePreset();
    model->SetHeroMarch(sails);
    heroIcon->SetVisible(sails);
    // Sets the box to what was really applied, so a tick made without a preset is taken back, and
    // calls from code keep the box in step with the model.
    heroCheckBox->SetShown(sails);
    UpdateUnitsContext();
    UpdateView();
}

// Keeps the whole fleet within capacity. With a capacity of 1,000, 900 chosen in all and 300 of
// this kind, free is 100; a move to 500 asks for 200 more, so the slider is put at 400 and the
// move is refused. A value of 400 coming back through OnSliderMoved passes, since 100 is not above
// 100.
bool SendUnitsController::CanMoveSlider(const base::Ref<SliderComponent>& slider, float value) {
    const std::string code = slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
    const int current = model->GetSelectedTroopsCount(code);
    const int free = model->maxCapacity - model->GetSelectedTroopsCount();
    if (base::ToInt(value) - current > free) {
        slider->SetValue(static_cast<float>(current + free));
        return false;
    }
    return true;
}

// Filters moves made by code before the virtual OnSliderChange, so overrides need no check of
// their own.
void SendUnitsController::OnSliderMoved(const base::Ref<SliderComponent>& slider, float value) {
    if (!_settingRows) {
        OnSliderChange(slider, value);
    }
}

void SendUnitsController::OnSliderChange(const base::Ref<SliderComponent>& slider, float value) {
    // Must come before SetTroops, because the check compares the new value with the count still
    // stored in the model.
    if (!CanMoveSlider(slider, value)) {
        return;
    }
    const int amount = base::ToInt(value);
    const ComponentRef row = troopsList->GetRow(slider->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    // Shows what stays behind: 500 in the city with 120 chosen gives 380.
    row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(row->GetCustomParameter<int>(PARAMETER_NAME_INT_1) - amount));
    row->Find(ROW_AMOUNT)->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, amount);
    row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(amount));
    model->SetTroops(slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1), amount);
    UpdateView();
    UpdateUnitsContext();
    ShowHero();
}

// The index and the current value were stored on the field by PopulateRows. OnSliderChange and
// SetRowAmount keep the value fresh, so the popup opens with the number now chosen.
void SendUnitsController::OnInputPressed(const base::Ref<BaseComponent>& amount) {
    const int index = amount->GetCustomParameter<int>(InputPopupController::PARAM_INDEX_IN_LIST);
    const ComponentRef row = troopsList->GetRow(index);
    InputPopupController::Show(amount, amount->GetCustomParameter<int>(InputPopupController::PARAM_CURRENT_VALUE),
                               row->Find<SliderComponent>(ROW_SLIDER), scrollViewContainer, index);
}

void SendUnitsController::SetRowAmount(const ComponentRef& row, int amount) {
    const auto slider = row->Find<SliderComponent>(ROW_SLIDER);
    model->SetTroops(slider->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1), amount);
    // The model already holds the amount, so the slider's handler is muted; otherwise each row set
    // in a loop could trigger a full redraw. Callers must refresh the view themselves afterwards.
    _settingRows = true;
    slider->SetValue(static_cast<float>(amount));
    _settingRows = false;
    row->Find(ROW_COUNT_TEXT)->SetText(WithSeparators(row->GetCustomParameter<int>(PARAMETER_NAME_INT_1) - amount));
    row->Find(ROW_AMOUNT)->SetCustomParameter(InputPopupController::PARAM_CURRENT_VALUE, amount);
    row->Find(ROW_AMOUNT_TEXT)->SetText(WithSeparators(amount));
}

void SendUnitsController::OnQuickSelectButton() {
    model->ResetSelectAllTroops();
    int rest = model->maxCapacity;
    for (int index = 0; index < troopsList->Count(); ++index) {
        const ComponentRef row = troopsList->GetRow(index);
        const int inCity = row->GetCustomParameter<int>(PARAMETER_NAME_INT_1);
        // Fills rows from the top until capacity runs out. With a capacity of 1,000 and rows of
        // 600, 300 and 500, they get 600, 300 and the last 100; rest then falls to -400, and max
        // turns that into 0 for later rows.
        SetRowAmount(row, rest - inCity >= 0 ? inCity : std::max(rest, 0));
        rest -= inCity;
    }
    // Takes the hero along if he is in the city, and also does the redraw that SetRowAmount leaves
    // out.
    OnCheckBox(Game().heroes->IsHeroInCity());
}

void SendUnitsController::OnDeselectButton() {
    ResetHeaderLists();
    // This redraws while the troops are still selected and so refills the banner; the UpdateView
    // after the loop is what empties it.
    OnCheckBox(false);
    for (int index = 0; index < troopsList->Count(); ++index) {
        SetRowAmount(troopsList->GetRow(index), 0);
    }
    model->ResetSelectAllTroops();
    UpdateView();
    UpdateUnitsContext();
    ShowHero();
}

void SendUnitsController::OnLeftButton() {
    if (model->isQuickSelect) {
        OnQuickSelectButton();
    } else {
        OnDeselectButton();
    }
    SetBottomButtons();
}

// Changes the flag and the caption together, since OnLeftButton acts on the flag while the player
// sees only the caption.
void SendUnitsController::SetSelect(bool quickSelect) {
    model->isQuickSelect = quickSelect;
    quickSelectButton->SetText(LM::_(quickSelect ? "ButtonQuickSelect" : "Deselect"));
}

void SendUnitsController::SetBottomButtons() {
    const int chosen = model->GetSelectedTroopsCount();
    const int most = std::min(model->GetAvailableTroopsAmount(), model->maxCapacity);
    // With 800 troops available and a capacity of 1,000, most is 800: choosing all 800 turns the
    // button to deselect, and 799 turns it back to quick select. When most is 0 nothing can be
    // chosen, and the chosen == 0 test keeps quick select instead of offering to clear nothing.
    if (chosen >= most) {
        SetSelect(chosen == 0);
    } else if (!model->isQuickSelect) {
        SetSelect(true);
    }
    // At least one soldier is required whatever CanEnableSailing answers, so a hero alone cannot
    // sail.
    sailButton->SetEnabled(chosen >= 1 && model->CanEnableSailing());
}

void SendUnitsController::UpdateView() {
    UpdateIconsTroopsList();
    SetBottomButtons();
    troopsCount->SetText(
        fmt::format(" {0}/{1}", WithSeparators(model->GetSelectedTroopsCount()), WithSeparators(model->maxCapacity)));
    if (const ComponentRef root = RootComponent()) {
        root->RebuildLayout();
    }
}

// The counter must return to zero with the lists, because its parity decides which list takes the
// next icon.
void SendUnitsController::ResetHeaderLists() {
    troopsHList1->ClearRows();
    troopsHList2->ClearRows();
    model->indexForHLists = 0;
}

void SendUnitsController::UpdateIconsTroopsList() {
    ResetHeaderLists();
    for (int index = 0; index < troopsList->Count(); ++index) {
        const ComponentRef row = troopsList->GetRow(index);
        const auto code = row->Find(ROW_SLIDER)->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1);
        if (const int chosen = model->GetSelectedTroopsCount(code); chosen > 0) {
            SetHeaderListTroops(row, chosen);
        }
    }
    // Until something is chosen the banner says what will fill it.
    Find(Layout::PATH_CHOSEN_HINT)->SetVisible(model->indexForHLists == 0 && !model->heroInMarch);
}

void SendUnitsController::SetHeaderListTroops(const ComponentRef& row, int count) {
    // Alternates between the two lists, so five chosen kinds are split three and two.
    const base::Ref<ListComponent>& list = model->indexForHLists % 2 == 0 ? troopsHList1 : troopsHList2;
    const ComponentRef icon = list->AddRow();
    icon->Find("Icon")->SetImage(row->GetCustomParameter<const SpriteConfig*>(PARAMETER_NAME_OBJECT_1));
    icon->Find("CountSmall/Text")->SetText(std::to_string(count));
    ++model->indexForHLists;
}

void SendUnitsController::RefreshTroopsList() {
    // With the flag false, SetBottomButtons calls SetSelect in either branch, so the flag and the
    // caption are both written anew from the fresh numbers.
    model->isQuickSelect = false;
    // A kind chosen beyond what is left in the city is cut at once, so that no fleet asks for troops that are gone.
    model->FitSelectionToCity();
    troopsList->ClearRows();
    PopulateRows();
    UpdateView();
    // SetBottomButtons changes only this button's caption, so whether it can be pressed is decided
    // here as troops leave or return.
    quickSelectButton->SetEnabled(Game().troops->GetTroopsInBarracksTotal() > 0);
}

void SendUnitsController::OnCapacityChanged() {
    if (!troopsList) {
        return;  // the rows are built with the capacity already known
    }
    // The selection is cut before the rows are rebuilt, because PopulateRows reads the chosen
    // counts from the model. The rows are rebuilt since capacity is part of each slider's maximum.
    model->FitSelectionToCity();
    troopsList->ClearRows();
    PopulateRows();
    UpdateView();
}

void SendUnitsController::OnUnitContextModified() {
    UpdateUnitsContext();
    UpdateView();
}

void SendUnitsController::OnHeroIconButton() {
    CallNextPanel(PaxUINames::HALL_OF_HEROES, ControllerParameters::Empty());
}

}  // namespace tidecrown
