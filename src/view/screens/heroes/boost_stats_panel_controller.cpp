/*
 * Shows boosts by category on three tabs, for one hero preset that may be null. The model derives
 * a table per tab from the modifier store and the preset, and keeps it until a modifier change or
 * a new preset marks it stale. Selecting a tab clears the lists and refills them from that tab's
 * table, and a change in the store repeats this for the open tab. The tab's enum value is also the
 * button index, the stale flag's index and the row of text keys, so these orders must agree.
 */
#include "view/screens/heroes/boost_stats_panel_controller.h"

#include "base/log.h"
#include "base/text.h"
#include "layouts/BoostStatsPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/game/game_manager.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_BoostStatsPanel;

// InitObjects subscribes and Destroy unsubscribes with this one list, which keeps the two in step.
// A class left out could change without the open tab being refreshed.
const std::array<std::type_index, 6> MODIFIER_CLASSES = {
    typeid(BuildingsModifiersData), typeid(CraftingModifierData), typeid(GatheringModifierData),
    typeid(MiscModifierData),       typeid(ResearchModifierData), typeid(UnitModifierData),
};

/// Those of a preset that may be absent.
ModifierValues ModifiersOf(const base::Ref<HeroPreset>& preset) {
    return preset ? preset->GetAllModifiers() : ModifierValues();
}

/// Takes each value out of every class that holds its id; what falls to 0 or below goes.
void Subtract(ModifierTable& table, const ModifierValues& values) {
    for (const auto& [id, value] : values) {
        for (auto& [type, group] : table) {
            if (double* entry = group.Find(id)) {
                *entry -= value;
                // With 15 held, taking 10 leaves 5; with 10 held the entry is erased. The pointer
                // leads into the group, so it must not be used after the erase.
                if (*entry <= 0) {
                    group.erase(id);
                }
            }
        }
    }
}

void Put(ModifierTable& table, const std::string& id, double value) {
    // The class comes from the design data because the table may have no group for the id yet. An
    // id without a class is dropped after ClassOf's warning.
    if (const std::optional<std::type_index> type = BoostStatsModel::ClassOf(id)) {
        table[*type][id] += value;
    }
}

}  // namespace

std::optional<std::type_index> BoostStatsModel::ClassOf(std::string_view modifierId) {
    for (const auto& [type, group] : Design().modifiersData->modifiers) {
        if (group.contains(modifierId)) {
            return type;
        }
    }
    base::Log::Warning("[BoostStats] No modifier {} in the design data", modifierId);
    return std::nullopt;
}

void BoostStatsModel::SetData(const base::Ref<HeroPreset>& preset) {
    _heroPreset = preset;
    const base::Ref<HeroPreset>& active = Game().heroes->activePreset;
    // Ids are compared, not pointers, so another object of the same preset still counts as active.
    // With either one null the flag is false.
    _isActivePreset = preset && active && preset->presetId == active->presetId;
    // The flags are empty until this runs, and every table getter resets its own with at(), which
    // throws when there is none. SetData therefore has to come before the first getter.
    needUpdate.clear();
    for (size_t i = 0; i < base::EnumValues<BoostsTabsPanel>().size(); ++i) {
        needUpdate.push_back(true);
    }
}

void BoostStatsModel::UpdateModifiers() {
    needUpdate.assign(needUpdate.size(), true);
}

bool BoostStatsModel::IsStale(BoostsTabsPanel tab) const {
    return needUpdate.at(static_cast<size_t>(tab));
}

ModifierTable BoostStatsModel::CopyModifiers(const ModifierTable& table) {
    ModifierTable copy;
    for (const auto& [type, group] : table) {
        copy[type] = group;
    }
    return copy;
}

const ModifierTable& BoostStatsModel::GetTotalModifiers() {
    if (modifiers && !IsStale(BoostsTabsPanel::TOTAL)) {
        return *modifiers;
    }
    // A copy is needed because the swap of presets below must not alter the store's own values.
    // With no preset the swap still runs: it takes the active hero out and adds nothing, so the
    // total equals the OTHER table.
    modifiers = CopyModifiers(Game().modifiers->GetModfiersValues());
    if (!_isActivePreset) {
        RecalculateModifiers();
    }
    needUpdate.at(static_cast<size_t>(BoostsTabsPanel::TOTAL)) = false;
    return *modifiers;
}

void BoostStatsModel::RecalculateModifiers() {
    // The active preset goes out before the shown one comes in. With 30 in the store, 10 of it
    // from the active preset, and 25 from the shown one, the total is 30 - 10 + 25 = 45.
    RemoveOldHeroMidifiers(*modifiers);
    for (const auto& [id, value] : ModifiersOf(_heroPreset)) {
        const auto holder =
            std::ranges::find_if(*modifiers, [&](const auto& entry) { return entry.second.contains(id); });
        if (holder != modifiers->end()) {
            holder->second.at(id) += value;
        } else {
            // Reached when no group holds the id, which the subtraction itself can cause: 10 in
            // the store less 10 from the active preset erases the entry, and Put makes a new one.
            Put(*modifiers, id, value);
        }
    }
}

void BoostStatsModel::RemoveOldHeroMidifiers(ModifierTable& table) const {
    Subtract(table, ModifiersOf(Game().heroes->activePreset));
}

const ModifierTable& BoostStatsModel::GetHeroModifiers() {
    if (heroModifiers && !IsStale(BoostsTabsPanel::HERO)) {
        return *heroModifiers;
    }
    heroModifiers = ModifierTable();
    for (const auto& [id, value] : ModifiersOf(_heroPreset)) {
        Put(*heroModifiers, id, value);
    }
    needUpdate.at(static_cast<size_t>(BoostsTabsPanel::HERO)) = false;
    return *heroModifiers;
}

const ModifierTable& BoostStatsModel::GetOtherModifiers() {
    if (otherModifiers && !IsStale(BoostsTabsPanel::OTHER)) {
        return *otherModifiers;
    }
    otherModifiers = CopyModifiers(Game().modifiers->GetModfiersValues());
    // The active preset is the one taken out here, even when the panel shows another, so the shown
    // preset has no effect on this table.
    RemoveOldHeroMidifiers(*otherModifiers);
    needUpdate.at(static_cast<size_t>(BoostsTabsPanel::OTHER)) = false;
    return *otherModifiers;
}

double BoostStatsPanelController::RowValue(std::string_view modifierId, double value) {
    const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(modifierId);
    if (!modifier) {
        return value;
    }
    // Worked out here rather than by the store, which counts only the ids that it holds: a preset that does not
    // lead may have others.
    if (base::Contains(base::EnumName(modifier->effect_operation), PERCENT)) {
        double share = value;
        if (const base::Ref<DRData> cap = Design().modifiersDRData->GetDRData(modifier->property)) {
            share = ModifiersManager::ApplyDiminishingReturns(share, *cap);
        }
        // Diminishing returns, if the property has any, have already been applied to the share.
        // The operation then works on a base of 1 and only the change is kept: a result of 1.25
        // gives 25, and 0.8 gives -20.
        return (ModifiersManager::CalculateValue(modifier->effect_operation, 1, share) - 1) * 100;
    }
    return ModifiersManager::CalculateValue(modifier->effect_operation, 0, value);
}

void BoostStatsPanelController::PrepareModel() {
    model = GetModel<BoostStatsModel>();
    // The tab handler reads its tables from the model, so this has to run before InitObjects
    // selects a tab.
    model->SetData(Parameters()->GetObject<HeroPreset>(PARAM_HERO_PRESET));
}

void BoostStatsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    tabs = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    vg = Find(Layout::PATH_V_GROUP);
    const std::vector<base::Ref<ListComponent>> lists = vg->GetChildrenOfType<ListComponent>();
    const std::vector<base::Ref<SpoilerComponent>> spoilers = vg->GetChildrenOfType<SpoilerComponent>();
    std::vector<base::Ref<BaseComponent>> borders = vg->GetChildrenOfType<BaseComponent>();
    std::erase_if(borders, [](const auto& element) { return !base::Contains(element->ID(), BORDER); });
    // Lists, spoilers and borders are paired by position, so the layout must keep them in the same
    // order. The list's customData is the key that AddRow looks up by modifier tag. A missing
    // spoiler or border is stored as null, which OnTabChanged skips.
    for (size_t i = 0; i < lists.size(); ++i) {
        const std::string& key = lists[i]->Symbol().customData;
        categoryList[key] = lists[i];
        categorySpoiler[key] = i < spoilers.size() ? spoilers[i] : nullptr;
        categoryBorder[key] = i < borders.size() ? borders[i] : nullptr;
    }
    const std::vector<ButtonRef>& buttons = tabs->ButtonList();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // OnTabChanged casts this index back to the enum, so it must be set before a tab is
        // selected.
        buttons[i]->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(i));
    }
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)
        ->SubscribeOnPressEvent(this, &BoostStatsPanelController::OnButtonInfo);
    tabs->SubscribeOnSelectionChangedEvent(this, &BoostStatsPanelController::OnTabChanged);
    const int first = Parameters()->HasInteger(PARAM_TAB_SELECTED) ? Parameters()->GetInteger(PARAM_TAB_SELECTED) : 0;
    // The handler is already attached, so a change event raised here fills the first tab. An index
    // outside the buttons makes at() throw.
    tabs->SetSelected(buttons.at(static_cast<size_t>(first)));
    for (const std::type_index& type : MODIFIER_CLASSES) {
        Game().modifiers->SubscribeToModifierUpdate(type, this, &BoostStatsPanelController::OnModifierChange);
    }
}

void BoostStatsPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().modifiers) {  // a restart drops the managers first
        for (const std::type_index& type : MODIFIER_CLASSES) {
            Game().modifiers->UnsubscribeToModifierUpdate(type, this, &BoostStatsPanelController::OnModifierChange);
        }
    }
}

void BoostStatsPanelController::OnTabChanged(const base::Ref<ButtonComponent>& button) {
    tab = static_cast<BoostsTabsPanel>(button->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    for (const auto& [tag, list] : categoryList) {
        list->ClearRows();
    }
    const ModifierTable& table = tab == BoostsTabsPanel::TOTAL  ? model->GetTotalModifiers()
                                 : tab == BoostsTabsPanel::HERO ? model->GetHeroModifiers()
                                                                : model->GetOtherModifiers();
    for (const auto& [type, group] : table) {
        for (const auto& [id, value] : group) {
            // Values of 0 or less get no row, so a category with nothing else ends up hidden
            // below.
            if (value > 0) {
                AddRow(id, value);
            }
        }
    }
    SetInformationText();
    Find(Layout::PATH_SCROLLVIEW)->MarkForRebuild();
    for (const auto& [tag, list] : categoryList) {
        // This has to follow the filling, because it asks whether the list has a visible row. The
        // spoiler and border share the answer, so an empty category leaves no bare heading.
        const bool filled = !list->HasNoChildVisible();
        list->SetVisible(filled);
        for (const base::Ref<BaseComponent>& part :
             {categorySpoiler.ValueOr(tag).As<BaseComponent>(), categoryBorder.ValueOr(tag)}) {
            if (part) {
                part->SetVisible(filled);
            }
        }
        if (filled) {
            list->MarkForRebuild();
        }
    }
}

void BoostStatsPanelController::AddRow(const std::string& modifierId, double value) {
    const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(modifierId);
    // An unknown modifier, or one whose tag has no list, is logged and left out while the rest of
    // the table is still shown.
    const base::Ref<ListComponent> list = modifier ? categoryList.ValueOr(modifier->tag) : nullptr;
    if (!list) {
        base::Log::Warning("[BoostStats] Nowhere to list {}", modifierId);
        return;
    }
    const ComponentRef row = list->AddRow();
    row->GetNode().SetName(modifierId);
    row->GetChild("Column1")->SetText(LM::_(modifier->lirra_key));
    row->GetChild("Column2")->SetText(
        ModifiersData::Format(RowValue(modifierId, value), modifier, Formatter::ModifierFormatOption::ADD_POLARITY));
}

void BoostStatsPanelController::SetInformationText() {
    // Rows follow the enum's order; columns stand for the active preset, another preset and no
    // preset. The HERO tab without a preset reads row 1, column 2, which is PROFILE_NO_HERO_DESC.
    static const std::array<std::array<const char*, 3>, 3> KEYS = {{
        {"PROFILE_CURRENT_BOOSTS_INCLUDED", "PROFILE_ANOTHER_HERO", "PROFILE_NO_HERO"},
        {"PROFILE_CURRENT_BOOSTS_INCLUDED_DESC", "PROFILE_ANOTHER_HERO_DESC", "PROFILE_NO_HERO_DESC"},
        {"PROFILE_RESEARCH_BUILDING_BOOSTS", "PROFILE_RESEARCH_BUILDING_BOOSTS", "PROFILE_RESEARCH_BUILDING_BOOSTS"},
    }};
    const base::Ref<HeroPreset>& preset = model->heroPreset();
    const size_t column = !preset ? 2 : model->isActivePreset() ? 0 : 1;
    const char* key = KEYS.at(static_cast<size_t>(tab)).at(column);
    const std::string text =
        preset ? LM::_(key, {{HERO_NAME, LM::_(preset->hero->heroData->name_loc_key)}}) : LM::_(key);
    Find(Layout::PATH_INFORMATION_TEXT)->SetText(text);
}

void BoostStatsPanelController::OnModifierChange(const std::string& /*modifierId*/) {
    model->UpdateModifiers();
    // The handler is called directly because the selected tab stays the same and only its rows are
    // out of date.
    OnTabChanged(tabs->ButtonList().at(static_cast<size_t>(tab)));
}

void BoostStatsPanelController::OnButtonInfo() {
    using Popup = ProtectRssPopupController;
    UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(Popup::PARAM_TITLE, "POP_UP_PROFILE_BOOSTS_TITLE")
                       ->AddParameter(Popup::PARAM_CONTENT1, "POP_UP_PROFILE_BOOSTS_CONTENT1")
                       ->AddParameter(Popup::PARAM_CONTENT2, "POP_UP_PROFILE_BOOSTS_CONTENT2")
                       ->AddParameter(Popup::PARAM_ICON, Sprites::Footer_Icon_Rally));
}

}  // namespace tidecrown
