/*
 * Runs the screen that fills one equipment slot of a hero preset, and a plain grid of the whole
 * crafted inventory. The slot screen keeps its state in a HeroEquipmentModel, which PrepareModel
 * fills from the panel parameters before InitObjects reads it. Choosing a cell makes it the
 * candidate, and its stats are shown alone or as the difference to the worn item. Equipping sends
 * requests to the server, and the local preset changes only in the success callbacks. A worn item
 * is taken off first, and the equip request goes out from the answer to that. The item list is
 * resized whenever the widgets around it change, because it takes the height they leave over.
 */
#include "view/screens/heroes/hero_equipment_controller.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/EquipmentsPanel.h"
#include "layouts/HeroEquipment.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/requests_manager.h"
#include "model/tracking/heroes/hero_track_events.h"
#include "model/tracking/tracking_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_HeroEquipment;
using Option = Formatter::ModifierFormatOption;

// Counts the row for the required hero level too, so at most four modifiers show without
// scrolling.
constexpr int STATS_ROWS_SHOWN = 5;

/// The sign that a loss of this operation reads with.
ModifierOperation Opposite(ModifierOperation operation) {
    // ModifierText strips the minus sign before formatting, so the operation has to carry it: -5
    // on an OP_ADD_PERCENT modifier is formatted as 5 with OP_SUB_PERCENT. The default branch
    // takes OP_ADD_VALUE along with every operation not listed.
    switch (operation) {
        case ModifierOperation::OP_SUB_VALUE:
            return ModifierOperation::OP_ADD_VALUE;
        case ModifierOperation::OP_ADD_PERCENT:
            return ModifierOperation::OP_SUB_PERCENT;
        case ModifierOperation::OP_SUB_PERCENT:
            return ModifierOperation::OP_ADD_PERCENT;
        default:
            return ModifierOperation::OP_SUB_VALUE;
    }
}

void TrackEquipment(const std::string& presetId, HeroEquipmentAction action) {
    Game().tracking->GetEvent<HeroEquipmentEvent>()->TrackHeroEquipment(presetId, action);
}

float HeightOf(const BaseComponent& element) {
    return element.GetRect().Height();
}

}  // namespace

// Gives nullopt both for an empty slot and for a worn item without level data, so a caller can
// tell "nothing to compare with" from a set of modifiers that happens to be empty.
std::optional<ModifierValues> HeroEquipmentModel::GetCurrentItemModifiers() const {
    const base::Ref<HeroItemLevel> level = currentItem ? currentItem->ItemLevel() : nullptr;
    if (!level) {
        return std::nullopt;
    }
    ModifierValues values;
    AddModifierValues(values, level->modifiers);
    return values;
}

void HeroEquipmentModel::SetModelData(const std::string& index, const std::string& type, const std::string& hero,
                                      const std::string& preset) {
    // The ids must be stored before Preset() is called below, since it looks the preset up by
    // presetId. That id must name an existing preset, as the result is used directly.
    slotIndex = index;
    slotType = type;
    heroId = hero;
    presetId = preset;
    const base::Ref<HeroPreset> shown = Preset();
    // A snapshot of what the slot holds when the screen opens. The request callbacks reset it when
    // the item comes off, and the rest of the screen reads it to decide whether the slot is taken.
    currentItem = shown->GetHeroItemBySlot(slotType, slotIndex);
    // The hero comes from the preset, not from heroId, which is kept for the server requests.
    // Level checks use this hero.
    currentHero = shown->hero;
}

base::Ref<HeroPreset> HeroEquipmentModel::Preset() const {
    return Game().heroes->GetPreset(presetId);
}

// With a selected set the result is selected minus equipped, that is, what the hero gains by
// switching: equipped 10 and selected 15 give 5, and a modifier found only on the equipped item
// comes out negative. Without a selected set the equipped values are returned unchanged, and with
// neither the result is empty.
ModifierValues HeroEquipmentController::CalculateDifferenceOnModifiers(const std::optional<ModifierValues>& equipped,
                                                                       const ModifierValues* selected) {
    ModifierValues difference;
    if (equipped) {
        AddModifierValues(difference, *equipped, selected ? -1 : 1);
    }
    if (selected) {
        AddModifierValues(difference, *selected);
    }
    return difference;
}

std::string HeroEquipmentController::ModifierText(std::string_view modifierId, double value) {
    // Values strictly between -1 and 1 are taken as fractions and shown as percentages: 0.25
    // becomes 25 and -0.05 becomes -5, while 1 and 12 stay as they are.
    const double shown = value > -1 && value < 1 ? value * 100 : value;
    const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(modifierId);
    // An id missing from the design data still gets a signed number, only without the property
    // that the modifier would supply.
    if (!modifier) {
        return Formatter::FormatModifier(std::abs(shown),
                                         shown < 0 ? ModifierOperation::OP_SUB_VALUE : ModifierOperation::OP_ADD_VALUE,
                                         Option::ADD_POLARITY);
    }
    // The formatter gets the magnitude, and the reversed operation expresses the loss. Passing the
    // negative number with the modifier's own operation would state the sign twice.
    if (shown < 0) {
        return Formatter::FormatModifier(-shown, Opposite(modifier->effect_operation), modifier->property,
                                         Option::ADD_POLARITY);
    }
    return ModifiersData::Format(shown, modifier, Option::ADD_POLARITY);
}

void HeroEquipmentController::PrepareModel() {
    _model = GetModel<HeroEquipmentModel>();
    const ControllerParameters& parameters = *Parameters();
    _model->SetModelData(parameters.GetString(PARAM_SLOT_INDEX), parameters.GetString(PARAM_TYPE),
                         parameters.GetString(PARAM_HERO_ID), parameters.GetString(PARAM_PRESET_ID));
}

void HeroEquipmentController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // UpdateList and the selection handlers lock this reference to clear the old highlight, so it
    // must not point into an earlier grid.
    currentActiveElement = nullptr;
    toggle = Find(Layout::PATH_TOGGLE_TEXTURE);
    equipmentTop = Find(Layout::PATH_EQUIPMENT_TOP);
    itemEquipedIcon = Find(Layout::PATH_ITEM_ICON);
    itemEquipedText = Find("Root/VG/EquipmentTop/TitleText");
    bottomBar = Find(Layout::PATH_BOTTOM_BAR);
    VGroup = Find<VGComponent>(Layout::PATH_V_G);
    spoiler = Find<SpoilerComponent>(Layout::PATH_STATS_SPOILER);
    itemsList = Find<ListComponent>(Layout::PATH_EQUIPMENT_LIST);
    statsContentList = Find<ListComponent>(Layout::PATH_TABLE_LIST);
    itemsScrollview = Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW);
    statsScrollView = Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW_TABLE_LIST);
    _equipButton = Find<ButtonComponent>(Layout::PATH_EQUIP_BUTTON);
    _unequipButton = Find<ButtonComponent>(Layout::PATH_UNEQUIP_BUTTON);
    itemsScrollview->Scroll().OnValueChanged.Add(this, &HeroEquipmentController::OnScrollValueChange);

    SetTitle(LM::_(_model->slotType));
    spoiler->SubscribeOnPressEvent(Guarded([this](bool) { ResizeItemsScroll(); }));

    // The order of the next calls matters. UpdateList and SetBottomBar settle what the bottom bar
    // shows, MeasureDistances records the header's full size while nothing has shrunk it yet, and
    // only then may SetCurrentItemInfo hide the header. ResizeItemsScroll comes after them because
    // it counts the visible children.
    UpdateList();
    SetBottomBar();
    MeasureDistances();
    initialPositionGemHolder = Find("Root/VG/EquipmentTop/GemHolder")->GetNode().Position();
    SetSizeStatsScroll(0);
    SetCurrentItemInfo();
    ResizeItemsScroll();
    // The hint row stands in for the stats while the slot is empty. OnSelectItem hides it once
    // there is a candidate.
    Find(Layout::PATH_INFO_ROW)->SetVisible(!_model->currentItem);
    // Subscribed last, when every widget that UpdateList touches has been found. Destroy has to
    // remove the same pair of object and method, or an inventory change would call into a screen
    // that is gone.
    Game().craftingMechanic->SubscribeToInventoryUpdates(this, &HeroEquipmentController::UpdateList);
}

void HeroEquipmentController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().craftingMechanic) {  // a restart drops the managers first
        Game().craftingMechanic->UnsubscribeFromInventoryUpdates(this, &HeroEquipmentController::UpdateList);
    }
}

// A level equal to the required one is enough. An item without design data cannot be worn, since
// its requirement is unknown.
bool HeroEquipmentController::HeroCanWear(const ItemInstance& item) const {
    const base::Ref<HeroItem> design = item.HeroItem();
    return design && _model->currentHero->level >= design->hero_level;
}

// The candidate is read from the chosen cell itself, where UpdateList stored a copy of the item.
// The reference to the cell is weak, so a cell that no longer exists counts as no choice, just
// like none having been chosen.
std::optional<ItemInstance> HeroEquipmentController::SelectedCandidate() const {
    const base::Ref<BaseComponent> cell = currentActiveElement.Lock();
    if (!cell || !cell->HasParameter(PARAMETER_NAME_OBJECT_1)) {
        return std::nullopt;
    }
    return cell->GetCustomParameter<ItemInstance>(PARAMETER_NAME_OBJECT_1);
}

// Runs once from InitObjects and again on each inventory update, so it rebuilds the grid from
// nothing and drops the candidate. A cell chosen before the update may show another item
// afterwards.
void HeroEquipmentController::UpdateList() {
    itemsList->ClearRows();
    if (const base::Ref<BaseComponent> selected = currentActiveElement.Lock()) {
        selected->GetChild("EquipmentFrame")->Hide();
    }
    currentActiveElement = nullptr;
    std::vector<ItemInstance> items = Game().craftingMechanic->GetItemsInventoryByType(_model->slotType);

    const auto infoButton = Find<ButtonComponent>(Layout::PATH_BOTTOM_BAR + std::string("/InfoButton"));
    const auto forgeButton = Find<ButtonComponent>(Layout::PATH_GO_TO_FORGE_BUTTON);
    bottomBar->Hide();
    // Tested before the worn items are taken out, so the way to the forge is offered only when the
    // inventory holds nothing at all for this slot type.
    if (items.empty()) {
        bottomBar->Show();
        infoButton->SetEnabled(false)->Hide();
        _equipButton->SetEnabled(false)->Hide();
        Find(Layout::PATH_COMPARE_TEXT)->Hide();
        toggle->Hide();
        forgeButton->SetEnabled(true)->Show();
    } else {
        forgeButton->SetEnabled(false)->Hide();
    }

    // Items that this preset already wears in slots of this type are not offered again. They are
    // matched by instance id, so a second copy of the same design stays in the list.
    for (const std::string& worn : _model->Preset()->GetItemsBySlotType(_model->slotType)) {
        if (const auto found = std::ranges::find(items, worn, &ItemInstance::instance_id); found != items.end()) {
            items.erase(found);
        }
    }
    // Four cells to a row: item 5 goes to row 1, cell 1. A row is added at each multiple of four,
    // so GetRow finds it for the three items that follow.
    for (size_t i = 0; i < items.size(); ++i) {
        const ComponentRef row = i % 4 == 0 ? itemsList->AddRow() : itemsList->GetRow(static_cast<int>(i / 4));
        const ComponentRef cell = row->GetChild(equipmentItems.at(i % 4));
        SetInfoForEquipmentItem(cell, items[i]);
        cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, items[i]);
        cell->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(i));
        cell->SubscribeToClick(this, &HeroEquipmentController::OnSelectItem);
        // A reused row may hold cells that its last filling hid.
        cell->Show();
    }
    // Blanks the unused end of the last row: with 6 items, filled is 2 and the cells at 2 and 3
    // are hidden. A full last row or an empty list gives 0 and skips this, so GetRow is never
    // asked for row -1.
    if (const size_t filled = items.size() % 4; filled != 0) {
        const ComponentRef last = itemsList->GetRow(itemsList->Count() - 1);
        for (size_t cell = filled; cell < equipmentItems.size(); ++cell) {
            last->GetChild(equipmentItems.at(cell))->Hide();
        }
    }
    // Nothing is chosen in a new grid.
    _equipButton->SetEnabled(false);
    itemsList->MarkForRebuild();
}

void HeroEquipmentController::SetInfoForEquipmentItem(const base::Ref<BaseComponent>& cell, const ItemInstance& item) {
    const base::Ref<HeroItem> design = item.HeroItem();
    cell->GetChild("EquipmentIcon")->SetImage(Sprites::GetBackgroundForRarity(item.rarity));
    cell->Find("EquipmentIcon/Bg")->SetImage(design ? design->SpriteIcon() : nullptr);
    const ComponentRef name = cell->GetChild("EquipmentName");
    name->SetText(design ? LM::_(design->lirra_key) : item.code);
    // Red marks an item that the hero cannot wear. It can still be chosen to see its stats, but
    // OnSelectItem then leaves the equip button off.
    name->SetTextColor(HeroCanWear(item) ? Fonts::PaxIngredient->ColorConfiguration() : Colors::RED);
    cell->GetChild("EquipmentFrame")->Hide();
}

void HeroEquipmentController::SetBottomBar() {
    Find<ButtonComponent>(Layout::PATH_BOTTOM_BAR + std::string("/InfoButton"))
        ->SubscribeOnPressEvent(this, &HeroEquipmentController::OnInfoItem);
    _equipButton->SubscribeOnPressEvent(this, &HeroEquipmentController::EquipAndUnequip);
    // Comparing needs a worn item, so the text and the toggle are shown only when the slot is
    // taken.
    Find(Layout::PATH_COMPARE_TEXT)->SetVisible(_model->currentItem.has_value());
    Find<ButtonComponent>(Layout::PATH_GO_TO_FORGE_BUTTON)
        ->SubscribeOnPressEvent(this, &HeroEquipmentController::OnGoToForge);
    toggle.As<ButtonComponent>()->SubscribeOnPressEvent(this, &HeroEquipmentController::OnToggleButton);
    toggle->SetImage(_model->isComparationOn ? Sprites::CompareOn : Sprites::CompareOff);
    toggle->SetVisible(_model->currentItem.has_value());
}

void HeroEquipmentController::SetCurrentItemInfo() {
    equipmentTop->SetVisible(_model->currentItem.has_value());
    if (!_model->currentItem) {
        return;
    }
    // The colour must be read before OnEquippedItemSelected below tints the header as selected.
    // OnSelectItem puts this colour back when the choice moves to a cell.
    if (const auto* image = equipmentTop->FindComponent<engine::Image>()) {
        originalTopElementColor = image->GetColor();
    }
    OnEquippedItemSelected();
    equipmentTop->SubscribeToClick(this, &HeroEquipmentController::OnEquippedItemSelected);

    const base::Ref<HeroItem> design = _model->currentItem->HeroItem();
    itemEquipedIcon->SetImage(design ? design->SpriteIcon() : nullptr);
    itemEquipedText->SetText(design ? LM::_(design->LocalizationKey()) : _model->currentItem->code);
    Find<ButtonComponent>("Root/VG/EquipmentTop/InfoButton")
        ->SubscribeOnPressEvent(this, &HeroEquipmentController::OnInfoItem);
    _unequipButton->SubscribeOnPressEvent(this, &HeroEquipmentController::OnUnequipItem);
}

// Makes the worn item the selected one, both at opening and on a click on the header. The
// candidate is cleared before SetStats, which colours values as gains and losses while a cell is
// chosen, so here the item's own values appear in the plain colour.
void HeroEquipmentController::OnEquippedItemSelected() {
    equipmentTop->SetColor(Colors::GetColorConfigurationByTitle(equipmentTop->Symbol().customData));
    if (const base::Ref<BaseComponent> selected = currentActiveElement.Lock()) {
        selected->GetChild("EquipmentFrame")->Hide();
    }
    currentActiveElement = nullptr;
    // There is no candidate to equip until one is chosen again.
    _equipButton->SetEnabled(false);
    const base::Ref<HeroItem> design = _model->currentItem ? _model->currentItem->HeroItem() : nullptr;
    SetStats(_model->GetCurrentItemModifiers().value_or(ModifierValues()), design ? design->hero_level : 0);
    ResizeItemsScroll();
}

void HeroEquipmentController::OnSelectItem(const base::Ref<BaseComponent>& cell) {
    // Taken as a copy, so the steps below do not depend on what the cell holds later.
    const auto candidate = cell->GetCustomParameter<ItemInstance>(PARAMETER_NAME_OBJECT_1);
    if (const base::Ref<BaseComponent> previous = currentActiveElement.Lock()) {
        previous->GetChild("EquipmentFrame")->Hide();
    }
    if (auto* image = equipmentTop->FindComponent<engine::Image>()) {
        image->SetColor(originalTopElementColor);
    }
    // Must be set before SetModifiers, because SetStats looks at it to decide whether the values
    // are a comparison. The old frame is hidden before the new one is shown, so a second click on
    // the same cell leaves it framed.
    currentActiveElement = cell;
    cell->GetChild("EquipmentFrame")->Show();

    SetModifiers(candidate);
    Find(Layout::PATH_INFO_ROW)->Hide();
    const base::Ref<HeroItem> design = candidate.HeroItem();
    Find(Layout::PATH_STATS_ITEM_NAME)->SetText(design ? LM::_(design->LocalizationKey()) : candidate.code);

    bottomBar->Show();
    _equipButton->Show();
    _equipButton->SetEnabled(HeroCanWear(candidate));
    Find(Layout::PATH_BOTTOM_BAR + std::string("/InfoButton")).As<ButtonComponent>()->SetEnabled(true)->Show();
    // The bottom bar, the hint row and the stats table may all have changed height or visibility,
    // so the room for the list is worked out again.
    ResizeItemsScroll();
}

void HeroEquipmentController::SetModifiers(const ItemInstance& item) {
    ModifierValues modifiers;
    if (const base::Ref<HeroItemLevel> level = item.ItemLevel()) {
        AddModifierValues(modifiers, level->modifiers);
    }
    // With an empty slot there is nothing to subtract, and the candidate's own values come through
    // unchanged. An item without level data counts as giving nothing, so the comparison then shows
    // the loss of all that the worn item gives.
    if (_model->isComparationOn) {
        modifiers = CalculateDifferenceOnModifiers(_model->GetCurrentItemModifiers(), &modifiers);
    }
    const base::Ref<HeroItem> design = item.HeroItem();
    SetStats(modifiers, design ? design->hero_level : 0);
}

void HeroEquipmentController::SetStats(const ModifierValues& modifiers, int requiredLevel) {
    statsContentList->ClearRows();
    const ComponentRef first = statsContentList->AddRow();
    first->GetChild("Column1")->SetText(LM::_("STATS_HERO_LEVEL_REQUIRED"));
    first->GetChild("Column2")->SetText(std::to_string(requiredLevel));
    // Tells the player why the equip button is off: the requirement turns red under the same level
    // test that HeroCanWear makes.
    const bool tooLow = _model->currentHero->level < requiredLevel;
    for (const char* column : {"Column1", "Column2"}) {
        first->GetChild(column)->SetTextColor(tooLow ? Colors::RED : Fonts::PaxTableNumber->ColorConfiguration());
    }

    // Both are needed: the toggle may be on while the worn item's own values are shown, and those
    // are no gain or loss.
    const bool comparing = _model->isComparationOn && currentActiveElement;
    for (const auto& [id, value] : modifiers) {
        const ComponentRef row = statsContentList->AddRow();
        const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(id);
        row->GetChild("Column1")->SetText(modifier ? LM::_(modifier->lirra_key) : id);
        const ComponentRef text = row->GetChild("Column2");
        text->SetText(ModifierText(id, value));
        if (comparing) {
            text->SetTextColor(value > 0 ? Colors::WIN : Colors::RED);
        } else {
            text->SetTextColor(Fonts::PaxTableNumber->ColorConfiguration());
        }
    }
    // The table grows with its rows up to the cap and scrolls beyond it. Two modifiers make 3
    // rows, so the height is three rows plus two gaps of 4; seven make 8 rows, capped to 5, so
    // five rows plus 16. The level row stands for the height of all.
    const float rows = static_cast<float>(std::min(std::ssize(modifiers) + 1, std::ptrdiff_t{STATS_ROWS_SHOWN}));
    SetSizeStatsScroll(HeightOf(*first) * rows + 4 * (rows - 1));
}

void HeroEquipmentController::OnToggleButton() {
    _model->isComparationOn = !_model->isComparationOn;
    toggle->SetImage(_model->isComparationOn ? Sprites::CompareOn : Sprites::CompareOff);
    // Without a candidate only the flag and the icon change. The flag lives in the model and takes
    // effect at the next selection.
    if (const std::optional<ItemInstance> candidate = SelectedCandidate()) {
        SetModifiers(*candidate);
    }
    ResizeItemsScroll();
}

void HeroEquipmentController::SetSizeStatsScroll(float height) {
    statsScrollView->ResizeHeight(height);
}

void HeroEquipmentController::ResizeItemsScroll() {
    // The column grows with its children, so the room is what the panel leaves it.
    const ComponentRef root = RootComponent();
    // Gives the item list whatever height the other visible widgets leave. With a root of 1000,
    // frame padding of 20 and 20, two other visible children of 200 and 100, spacing 10 and group
    // padding of 5 and 5, the list gets 1000 - 40 - 300 - 20 - 10 = 630.
    const PaddingOffsets frame = root->Symbol().padding.value_or(PaddingOffsets{});
    float height = HeightOf(*root) - static_cast<float>(frame.top + frame.bottom);
    int shown = 0;
    for (const ComponentRef& child : VGroup->GetChildren()) {
        if (child->IsVisible()) {
            ++shown;
            // The list's own height is left out, as it is the value being computed, but it still
            // counts as shown, because the spacing next to it takes up room. Hidden children cost
            // neither height nor spacing.
            if (child->ID() != Layout::SCROLLVIEW) {
                height -= HeightOf(*child);
            }
        }
    }
    const PaxSymbol& group = VGroup->Symbol();
    const PaddingOffsets padding = group.padding.value_or(PaddingOffsets{});
    height -=
        group.spacing * static_cast<float>(std::max(shown - 1, 0)) + static_cast<float>(padding.top + padding.bottom);
    // Never negative, even when the other widgets fill the panel. It is stored as the base to
    // which OnScrollValueChange adds the height that the header gives up.
    itemsScollHeight = std::max(height, 0.0F);

    itemsScrollview->ResizeHeight(itemsScollHeight);
}

void HeroEquipmentController::MeasureDistances() {
    // The positions and sizes read below are right only after the layout has run, and normally
    // that would not have happened yet at this point.
    engine::Layout::RebuildNow(VGroup->GetRect());
    // The height that the header can give up while the list scrolls: the distance from the header
    // to the spoiler, less the minimum height of the header. Positions of 300 and 100 with a
    // minimum of 80 give 120.
    initialOffset =
        equipmentTop->GetNode().LocalPosition().y - minHeightTopElement - spoiler->GetNode().LocalPosition().y;
    initialTopElementHeight = HeightOf(*equipmentTop);
    initialIconTopElement = HeightOf(*itemEquipedIcon);
    const engine::RectTransform& icon = itemEquipedIcon->GetRect();
    // The gap between the icon's width and the title, kept so that the title can follow the icon
    // as it shrinks.
    initialTextIconDistance =
        itemEquipedText->GetRect().AnchoredPosition().x - icon.Width() - icon.AnchoredPosition().x;
}

// Shrinks the header as the candidates scroll up and hands the freed height to the list. Every
// size is computed from the values taken in MeasureDistances, not from the current ones, so
// repeated events do not add up and scrolling back restores the full header.
void HeroEquipmentController::OnScrollValueChange() {
    // Without a worn item there is no header to shrink. The test on the offset also keeps the
    // division below away from zero.
    if (initialOffset <= 0 || !_model->currentItem) {
        return;
    }
    // How far the candidates have moved up from the top.
    const float overflow = std::max(itemsScrollview->Content().Height() - HeightOf(*itemsScrollview), 0.0F);
    // The scroll value is 1 at the top and 0 at the bottom. With an overflow of 400, a value of
    // 0.9 means the content has moved 40.
    const float scrolled = (1 - std::clamp(itemsScrollview->GetVScroll(), 0.0F, 1.0F)) * overflow;
    // Runs from 0 for the full header to 1 for the shrunken one. With an offset of 100, the 40
    // above give 0.4, so the header loses 40 and the list gains 40; past 100 nothing shrinks
    // further.
    const float t = std::clamp(scrolled / initialOffset, 0.0F, 1.0F);
    engine::RectTransform& icon = itemEquipedIcon->GetRect();
    const float side = initialIconTopElement - t * initialOffset;
    icon.SetSizeDelta({side, side});
    engine::RectTransform& title = itemEquipedText->GetRect();
    title.SetAnchoredPosition(
        {icon.AnchoredPosition().x + icon.Width() + initialTextIconDistance, title.AnchoredPosition().y});
    equipmentTop->GetRect().SetSize(engine::VERTICAL, initialTopElementHeight - t * initialOffset);
    Find("Root/VG/EquipmentTop/InfoButton")->SetVisible(t == 0);
    _unequipButton->SetVisible(t == 0);
    engine::Node& gems = Find("Root/VG/EquipmentTop/GemHolder")->GetNode();
    // The gems have two fixed places and jump between them: the measured one at the very top, and
    // the holder laid out for the shrunken header as soon as scrolling starts.
    gems.SetPosition(t == 0 ? initialPositionGemHolder : Find(Layout::PATH_GEM_HOLDER_SCROLL)->GetNode().Position());
    itemsScrollview->ResizeHeight(itemsScollHeight + t * initialOffset);
}

void HeroEquipmentController::OnInfoItem(const base::Ref<ButtonComponent>& button) {
    const std::optional<ItemInstance> candidate = SelectedCandidate();
    // Both info buttons call this handler, so the sender decides. The header's button means the
    // worn item even while a candidate is chosen, and the bottom one falls back to the worn item
    // when there is no candidate. With neither, no panel opens.
    const bool equipped = !candidate || button == Find("Root/VG/EquipmentTop/InfoButton");
    const std::optional<ItemInstance> item = equipped ? _model->currentItem : candidate;
    if (item) {
        CallNextPanel(PaxUINames::CRAFTED_EQUIPMENT_PANEL, ControllerParameters::Empty()->AddParameter("item", *item));
    }
}

// Also supplies the slot fields for the equip request, so both requests address the slot in the
// same way. A slot index that is not a number is sent as 0.
HeroUnequipRequestData HeroEquipmentController::UnequipRequest(const HeroEquipmentModel& model) {
    return {.hero_id = model.heroId,
            .slot_type = model.slotType,
            .slot_cell_index = base::ParseInt(model.slotIndex).value_or(0),
            .preset_id = model.presetId};
}

// The preset follows the server's answer even when the screen has gone meanwhile; only the screen's part waits for it.

void HeroEquipmentController::OnUnequipItem() {
    // Off while the request runs, so a second press cannot send it again. Only a failure turns it
    // back on, since success leaves the screen.
    _unequipButton->SetEnabled(false);
    // The callback holds its own reference to the model, so the preset can be updated without
    // touching the controller.
    const base::Ref<HeroEquipmentModel> model = _model;
    auto back = Guarded([this] { PreviousPanel(); });
    auto onTakenOff = [model, back = std::move(back)](const HeroUnequipResponseData&) mutable {
        // The item is passed to the preset before it is reset, as UnequipItem still needs to know
        // what comes off.
        if (model->currentItem) {
            model->Preset()->UnequipItem(*model->currentItem, model->slotType, model->slotIndex);
            model->currentItem.reset();
        }
        back();
        TrackEquipment(model->presetId, HeroEquipmentAction::Remove);
    };
    Requests().UnequipHeroItem(UnequipRequest(*model), std::move(onTakenOff),
                               Guarded([this](int) { _unequipButton->SetEnabled(true); }));
}

void HeroEquipmentController::EquipAndUnequip() {
    // The candidate is the one chosen at the press; the button is off while there is none.
    const std::optional<ItemInstance> candidate = SelectedCandidate();
    if (!candidate) {
        return;
    }
    _equipButton->SetEnabled(false);
    // An empty slot needs one request. This path is also taken after a swap whose second half
    // failed: the old item is already off, so another press only sends the equip.
    if (!_model->currentItem) {
        OnEquipItem(*candidate);
        return;
    }
    const base::Ref<HeroEquipmentModel> model = _model;
    // The candidate is copied into the closure, because an inventory update during the first
    // request rebuilds the grid and clears the selection.
    auto equip = Retained([this, candidate = *candidate] { OnEquipItem(candidate); });
    auto onTakenOff = [model, equip = std::move(equip)](const HeroUnequipResponseData&) mutable {
        if (model->currentItem) {
            model->Preset()->UnequipItem(*model->currentItem, model->slotType, model->slotIndex);
        }
        // The slot is empty now, whatever becomes of the equip.
        model->currentItem.reset();
        equip();
    };
    Requests().UnequipHeroItem(UnequipRequest(*model), std::move(onTakenOff),
                               Guarded([this](int) { _equipButton->SetEnabled(true); }));
}

void HeroEquipmentController::OnEquipItem(const ItemInstance& candidate) {
    const base::Ref<HeroEquipmentModel> model = _model;
    const HeroUnequipRequestData slot = UnequipRequest(*model);
    const HeroEquipRequestData request = {.hero_id = slot.hero_id,
                                          .item_instance_id = candidate.instance_id,
                                          .slot_type = slot.slot_type,
                                          .slot_cell_index = slot.slot_cell_index,
                                          .preset_id = slot.preset_id};
    auto back = Guarded([this] { PreviousPanel(); });
    // The candidate parameter is a reference that may be gone by the time the answer comes, so the
    // callback keeps a copy. The same copy goes into the preset once the server has accepted it.
    auto onWorn = [model, candidate, back = std::move(back)](const HeroEquipResponseData&) mutable {
        model->Preset()->EquipItem(candidate, model->slotType, model->slotIndex);
        back();
        TrackEquipment(model->presetId, HeroEquipmentAction::Add);
    };
    Requests().EquipHeroItem(request, std::move(onWorn), Guarded([this](int) { _equipButton->SetEnabled(true); }));
}

void HeroEquipmentController::OnGoToForge() {
    const BuildingsManager::BuildingRef forge = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDFORGE);
    // The forge panel needs a building to show, so a city without one gets a message instead.
    if (!forge) {
        PaxUIManager::ShowMessage("Build a forge");
        return;
    }
    CallNextPanel(PaxUINames::FORGE_PANEL, ControllerParameters::Empty()->AddParameter("BuildingData", forge));
}

// Lists the whole inventory, whatever the slot type and whether or not an item is worn, in rows of
// four like the slot screen. The inventory is walked by iterator, so a separate counter picks the
// row and the cell.
void EquipmentsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle(LM::_("CRAFT_CRAFTED_EQUIPMENT"));
    const auto grid = Find<ListComponent>(CNST_EquipmentsPanel::PATH_INGREDIENTS_LIST);
    size_t i = 0;
    for (const auto& [instanceId, item] : Game().craftingMechanic->ItemsInventory()) {
        const ComponentRef row = i % 4 == 0 ? grid->AddRow() : grid->GetRow(static_cast<int>(i / 4));
        const ComponentRef cell = row->GetChild(_itemsSlots.at(i % 4));
        const base::Ref<HeroItem> design = item.HeroItem();
        cell->Find("IngredientIcon/Icon")->SetImage(design ? Sprites::GetMaterialOrGearByIcon(design->icon) : nullptr);
        cell->Find("IngredientIcon/Bg")->SetImage(Sprites::GetBackgroundForRarity(item.rarity));
        cell->GetChild("IngredientName")->SetText(design ? LM::_(design->lirra_key) : item.code);
        // The cell carries its item, so the click handler can open the details without looking
        // into the inventory again.
        cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, item);
        cell->SubscribeToClick(this, &EquipmentsPanelController::OnItemPressed);
        cell->Show();
        ++i;
    }
    // With 9 items the last row has one filled cell and the rest are hidden. An empty inventory
    // gives 0 here, so no row is asked for when none exists.
    if (const size_t filled = i % 4; filled != 0) {
        const ComponentRef last = grid->GetRow(grid->Count() - 1);
        for (size_t cell = filled; cell < _itemsSlots.size(); ++cell) {
            last->GetChild(_itemsSlots.at(cell))->Hide();
        }
    }
}

void EquipmentsPanelController::OnItemPressed(const base::Ref<BaseComponent>& cell) {
    CallNextPanel(PaxUINames::CRAFTED_EQUIPMENT_PANEL,
                  ControllerParameters::Empty()->AddParameter(
                      "item", cell->GetCustomParameter<ItemInstance>(PARAMETER_NAME_OBJECT_1)));
}

}  // namespace tidecrown
