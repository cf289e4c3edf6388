/*
 * Shows which heroes can fill one support slot of a preset and asks for the chosen one to be
 * added, swapped in or removed. The model turns the two ids into the preset and its leader's kin,
 * and ShowPanel draws from it at opening and again after each successful request.
 * FillHeroTopWidget serves both the slot's current hero on top and the rows of the list. During a
 * request the pressed button shows loading and the others are disabled; currentButtonPressed tells
 * them apart until ShowPanel or OnRequestFailed clears it.
 */
#include "view/screens/heroes/hero_support_screens.h"

#include "engine/canvas/layout/layout.h"
#include "layouts/HeroSupportList.h"
#include "layouts/HeroSupportPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HeroSupportList;

// The top cell and the list rows share this path, which lets SetListButtonsState treat them alike.
constexpr const char* BUTTON = "ItemTop/Button";

std::string KinOf(const Hero& hero) {
    return hero.heroData->kin;
}

}  // namespace

void HeroSupportListModel::SetModelData(const std::string& preset, const std::string& slot) {
    presetId = preset;
    slotId = slot;
    heroPreset = Game().heroes->GetPreset(presetId);
    // Without a preset there is no leader to read, so the kin stays null as well.
    heroKin = heroPreset ? Design().heroesKinData->GetKin(KinOf(*heroPreset->hero)) : nullptr;
}

base::Ref<Hero> HeroSupportListModel::GetSupportHero() const {
    // Needs a preset that SetModelData has found, because the pointer is followed without a test.
    return heroPreset->GetSupportHero(slotId);
}

void HeroSupportListController::PrepareModel() {
    model = GetModel<HeroSupportListModel>();
    model->SetModelData(Parameters()->GetString(PARAM_PRESET_ID), Parameters()->GetString(PARAM_SLOT_ID));
}

void HeroSupportListController::InitObjects() {
    BreadcrumbsController::InitObjects();
    VGroup = Find<VGComponent>(Layout::PATH_V_G);
    scroll = Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW);
    SetTitle(LM::_("HERO_CHOOSE_SUPPORT"));
    ShowPanel();
}

void HeroSupportListController::ShowPanel() {
    // This also runs as the answer to a request, and without a root component there is nothing to
    // draw on.
    if (!RootComponent()) {
        return;
    }
    ButtonComponent::TryStopLoading(currentButtonPressed.Lock());
    SetListButtonsState(true);
    currentButtonPressed = nullptr;
    // The order counts: the top cell's visibility and the list must be settled before
    // UpdateScrollListrLayout measures what is left for the scroll view.
    UpdateTopInfo();
    UpdateList();
    UpdateScrollListrLayout();
    RootComponent()->MarkForRebuild();
}

/// The pressed button recovers and the others wake, as after any refusal.
void HeroSupportListController::OnRequestFailed() {
    ButtonComponent::TryStopLoading(currentButtonPressed.Lock());
    // Cleared before the next call, because SetListButtonsState passes over the pressed button and
    // would otherwise leave it out.
    currentButtonPressed = nullptr;
    SetListButtonsState(true);
}

void HeroSupportListController::UpdateTopInfo() {
    const base::Ref<Hero> hero = model->GetSupportHero();
    const ComponentRef selected = Find(Layout::PATH_SELECTED_CELL);
    selected->SetVisible(static_cast<bool>(hero));
    const auto info = Find<ButtonComponent>(Layout::PATH_INFO_BUTTON);
    // The button outlives a redraw, so without this each successful request would add one more
    // handler to it.
    info->ClearButtonEvents();
    info->SubscribeOnPressEvent(this,
                                [] { UI().ShowPopUp(PaxUINames::HERO_SUPPORT_POPUP, ControllerParameters::Empty()); });
    if (hero) {
        FillHeroTopWidget(selected, hero);
    }
}

void HeroSupportListController::UpdateList() {
    const auto list = Find<ListComponent>(Layout::PATH_CELL_LIST);
    list->ClearRows();
    const HeroPreset& preset = *model->heroPreset;
    for (const auto& [heroId, hero] : Game().heroes->heroes) {
        // Heroes in any support slot of the preset are left out, not just the one in this slot.
        // The leader is left out too, so a listed hero is free to be chosen.
        const bool supports = std::ranges::count(preset.supportHeroes.Values(), hero) > 0;
        if (hero == preset.hero || supports) {
            continue;
        }
        const ComponentRef row = list->AddRow();
        row->GetNode().SetName(heroId);
        FillHeroTopWidget(row, hero);
    }
}

void HeroSupportListController::FillHeroTopWidget(const base::Ref<BaseComponent>& widget, const base::Ref<Hero>& hero) {
    const base::Ref<Hero> slotHero = model->GetSupportHero();
    const HeroKin* kin = model->heroKin.Get();
    const std::string heroKin = KinOf(*hero);
    const ColorConfiguration* color =
        kin ? kin->GetCompatibilityColor(heroKin) : Fonts::PaxTableNumber->ColorConfiguration();
    // Compatibility is judged from the leader's kin towards the shown hero's. Without a leader's
    // kin the factor is 1, so the bonuses appear unscaled and in the default colour.
    const double factor = kin ? kin->GetCompatibilityFactor(heroKin) : 1;

    const HeroData& data = *hero->heroData;
    widget->Find("ItemTop/ItemIcon")->SetImage(data.GetIcon());
    widget->Find("ItemTop/TitleText")->SetText(data.GetLevelNameFormat(hero->level));
    const base::Ref<HeroKin> ownKin = Design().heroesKinData->GetKin(heroKin);
    widget->Find("ItemTop/KinText")->SetText(ownKin ? ownKin->GetName() : heroKin);
    widget->Find("ItemTop/KinIcon")->SetImage(kin ? kin->GetIcon() : nullptr);
    const ComponentRef bonus = widget->Find("ItemTop/BonusText");
    bonus->SetText(kin ? kin->GetCompatibilityText(heroKin) : LM::_("HERO_NORMAL_BONUS"));
    bonus->SetTextColor(color);
    widget->Find<SpoilerComponent>("SupportSpoiler")->SetShown(false);

    const auto button = widget->Find<ButtonComponent>(BUTTON);
    button->ClearButtonEvents();
    // Taking a support hero out loses its bonuses.
    button->SetImage(slotHero == hero ? Sprites::Button_Red_x246 : Sprites::ButtonGreen_x288);
    // Three cases: the slot's own hero can be removed, any other hero replaces it when the slot is
    // taken, and an empty slot takes an addition. With hero A in the slot, A's button removes and
    // B's swaps; with nobody there, B's adds.
    if (slotHero == hero) {
        button->SubscribeOnPressEvent(this, &HeroSupportListController::RemoveHero);
        button->SetText(LM::_("HERO_REMOVE_BUTTON"));
    } else if (slotHero) {
        button->SubscribeOnPressEvent(this, &HeroSupportListController::SwapHero);
        button->SetText(LM::_("ButtonSwitchCityMap"));
    } else {
        button->SubscribeOnPressEvent(this, &HeroSupportListController::AddHero);
        button->SetText(LM::_("HERO_ADD_BUTTON"));
    }
    // AddHero and SwapHero take the hero back from the pressed button, so one handler serves all
    // rows.
    button->SetCustomParameter(PARAMETER_NAME_OBJECT_1, hero);

    const auto table = widget->Find<ListComponent>("TableList");
    table->ClearRows();
    for (const auto& [skillId, level] : hero->teamSkills) {
        const base::Ref<HeroSkillData> skill = data.GetHeroSkill(skillId);
        const base::Ref<HeroSkillLevelData> row = skill ? skill->GetLevel(level) : nullptr;
        // A skill or level missing from the design data adds no line to the table.
        if (!row) {
            continue;
        }
        for (const auto& [modifierId, value] : row->modifiers) {
            const ComponentRef line = table->AddRow();
            line->GetChild("Column1")->SetText(ModifiersData::NameOf(modifierId));
            // The shown value is what the hero would bring here: a modifier of 10 with a factor of
            // 0.5 reads as 5.
            line->GetChild("Column2")->SetText(Formatter::FormatStatDelta(factor * value))->SetTextColor(color);
        }
    }
}

void HeroSupportListController::SetListButtonsState(bool enabled) {
    const base::Ref<ButtonComponent> pressed = currentButtonPressed.Lock();
    const auto apply = [&](const ComponentRef& widget) {
        const auto button = widget->Find<ButtonComponent>(BUTTON);
        // The pressed button is passed over so that its loading state is not disturbed. When none
        // is pressed, the comparison lets all of them through.
        if (button != pressed) {
            button->SetEnabled(enabled);
        }
    };
    apply(Find(Layout::PATH_SELECTED_CELL));
    const auto list = Find<ListComponent>(Layout::PATH_CELL_LIST);
    for (int i = 0; i < list->Count(); ++i) {
        apply(list->GetRow(i));
    }
}

void HeroSupportListController::UpdateScrollListrLayout() {
    // The heights read below are only current once the column has been laid out.
    engine::Layout::RebuildNow(VGroup->GetRect());
    const ComponentRef root = RootComponent();
    const PaddingOffsets frame = root->Symbol().padding.value_or(PaddingOffsets{});
    const PaddingOffsets inner = VGroup->Symbol().padding.value_or(PaddingOffsets{});
    // The column follows its children, so its room is what the panel leaves it.
    float height = root->GetRect().Height() - static_cast<float>(frame.top + frame.bottom + inner.top + inner.bottom);
    for (const ComponentRef& child : VGroup->GetChildren()) {
        if (child->IsVisible() && child != scroll) {
            height -= child->GetRect().Height() + VGroup->Symbol().spacing;
        }
    }
    // Children taller than the panel would make the height negative.
    scroll->ResizeHeight(std::max(height, 0.0F));
}

void HeroSupportListController::StartRequest(const base::Ref<ButtonComponent>& button) {
    // Must be set before SetListButtonsState, which would otherwise disable the button that is
    // loading.
    currentButtonPressed = button;
    button->StartLoading();
    SetListButtonsState(false);
}

void HeroSupportListController::AddHero(const base::Ref<ButtonComponent>& button) {
    StartRequest(button);
    // Success redraws the whole panel from the changed preset; failure only restores the buttons,
    // and the error code is not used.
    model->heroPreset->AddSupportHero(button->GetCustomParameter<Hero>(PARAMETER_NAME_OBJECT_1), model->slotId,
                                      Guarded([this] { ShowPanel(); }), Guarded([this](int) { OnRequestFailed(); }));
}

void HeroSupportListController::SwapHero(const base::Ref<ButtonComponent>& button) {
    StartRequest(button);
    model->heroPreset->SwapSupportHero(button->GetCustomParameter<Hero>(PARAMETER_NAME_OBJECT_1), model->slotId,
                                       Guarded([this] { ShowPanel(); }), Guarded([this](int) { OnRequestFailed(); }));
}

void HeroSupportListController::RemoveHero(const base::Ref<ButtonComponent>& button) {
    StartRequest(button);
    // The slot id is enough here, so the hero stored on the button is not read.
    model->heroPreset->RemoveSupportHero(model->slotId, Guarded([this] { ShowPanel(); }),
                                         Guarded([this](int) { OnRequestFailed(); }));
}

void HeroSupportPopupController::InitObjects() {
    // The base sets up the popup first; the OK button then only closes it.
    BasePopUpController::InitObjects();
    Find<ButtonComponent>(CNST_HeroSupportPopup::PATH_O_K_BUTTON)
        ->SubscribeOnPressEvent(this, &HeroSupportPopupController::OnButtonClose);
}

}  // namespace tidecrown
