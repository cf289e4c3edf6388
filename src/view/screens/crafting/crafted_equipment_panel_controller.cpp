/*
 * Shows one owned item with its modifiers at its own rarity, and lets the player destroy it after
 * a confirmation. `InitObjects` stores the item from the parameters, and the other methods work
 * from that `_item`. The break button leads through a choice popup to `Break`, whose answer hides
 * the popup and leaves the panel.
 */
#include "view/screens/crafting/crafted_equipment_panel_controller.h"

#include "layouts/CraftedEquipmentPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CraftedEquipmentPanel;

constexpr const char* COLUMN_1 = "Column1";
constexpr const char* COLUMN_2 = "Column2";

}  // namespace

void CraftedEquipmentPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Dereferenced without a fallback, so the opener must pass `ITEM`.
    _item = *Parameters()->GetObject<ItemInstance>(ITEM);
    // Null when the design data does not know the item. The raw code then serves as the name, and
    // the icon, the set text and the stats are left out.
    const base::Ref<HeroItem> item = _item.HeroItem();
    const std::string name = item ? LM::_(item->lirra_key) : _item.code;
    SetTitle(LM::_("CRAFT_EQUIPMENT_NAME_LEVEL", {{NAME, name}, {LEVEL, _item.rarity}}));
    if (item) {
        Find(Layout::PATH_ITEM_ICON)->SetImage(Sprites::GetMaterialOrGearByIcon(item->icon));
        Find(Layout::PATH_SET_TEXT)->SetText(LM::_("CRAFT_SET", {{SET, LM::_(item->set_lirra_key)}}));
    }
    Find(Layout::PATH_LEVEL_TEXT)->SetText(fmt::format(FORMAT, LM::_("Lvl"), LM::_(_item.rarity)));
    Find(Layout::PATH_ROOT_SCROLLVIEW_ITEMCELL_ITEMTOP_TITLETEXT)->SetText(name);
    const auto breakButton = Find<ButtonComponent>(Layout::PATH_BREAK_BUTTON);
    breakButton->SetText(LM::_("CRAFT_DESTROY"));
    breakButton->SubscribeOnPressEvent(this, &CraftedEquipmentPanelController::OnBreakPressed);
    FillStats();
}

/// Shares below one are shown as per cent. An id that the design data lacks is shown as it is.
void CraftedEquipmentPanelController::FillStats() {
    ListComponent& list = *Find<ListComponent>(Layout::PATH_TABLE_LIST);
    // Cleared before the null check, so an unknown item leaves an empty table.
    list.ClearRows();
    const base::Ref<HeroItem> item = _item.HeroItem();
    if (!item) {
        return;
    }
    for (const base::Ref<HeroItemLevel>& level : item->levels) {
        if (level->Rarity() != _item.Rarity()) {
            continue;
        }
        for (const auto& [id, value] : level->modifiers) {
            // Only values strictly between -1 and 1 are scaled: 0.25 becomes 25 and -0.5 becomes
            // -50, while exactly 1 stays 1.
            const double shown = value > -1 && value < 1 ? value * 100 : value;
            const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(id);
            const ComponentRef row = list.AddRow();
            row->Find(COLUMN_1)->SetText(modifier ? LM::_(modifier->lirra_key) : id);
            row->Find(COLUMN_2)->SetText(
                ModifiersData::Format(shown, modifier, Formatter::ModifierFormatOption::ADD_POLARITY));
        }
    }
}

// Cancelling hides the popup here; after a confirmation it is hidden in `Break`, once the answer
// has come.
void CraftedEquipmentPanelController::OnBreakPressed() {
    PaxUIManager::ShowLocalizedChoice(
        "CRAFT_BREAK_EQUIPMENT", "CRAFT_DESTROY_ITEM_CONTENT", "CANCEL", [] { UI().HidePopUp(); }, "CRAFT_DESTROY",
        Guarded([this] { Break(); }));
}

void CraftedEquipmentPanelController::Break() {
    // Sends the id of this one piece and not its code, which other pieces may share.
    CraftingManager::Break(_item.instance_id, Guarded([this](const InventoryResponseData&) {
                               UI().HidePopUp();
                               PreviousPanel();
                           }),
                           nullptr);
}

}  // namespace tidecrown
