/*
 * Lists the owned materials in rows of four cells and opens a detail frame over the pressed one,
 * with buttons for information and merging. SetMaterials builds the rows at the start and again on
 * every inventory update. A press runs ShowFrame, which scrolls if the frame would leave the view,
 * and OnScrollEnd then places, fills and shows it. Cells and buttons carry their code and rarity
 * as a custom parameter, which links the steps without a stored selection.
 */
#include "view/screens/crafting/ingredients_panel_controller.h"

#include <algorithm>

#include "base/text.h"
#include "layouts/IngredientsPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/materials_data.h"
#include "model/game/game_manager.h"
#include "view/screens/crafting/craft_popup_controller.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_IngredientsPanel;
using Anchor = ScrollListComponent::ScrollAnchor;

constexpr const char* DISABLED = "Disabled";
constexpr int HIGHEST_RARITY = 6;
// Must equal the length of materialSlots, which is indexed by the remainder of a division by this
// number.
constexpr int CELLS_IN_ROW = 4;

// Works for cells and for the frame's buttons, as both keep the pair under the same parameter.
CraftingCodeRarityPair PairOf(const BaseComponent& element) {
    return element.GetCustomParameter<CraftingCodeRarityPair>(BaseController::PARAMETER_NAME_OBJECT_1);
}

// A code that the inventory does not hold counts as 0.
int CountOf(const CraftingManager::Materials& inventory, const std::string& code, int rarity) {
    const auto* counts = inventory.Find(code);
    return counts ? counts->ValueOr(rarity) : 0;
}

}  // namespace

// With equal names, rarity 5 comes before rarity 2. Two equal entries compare false both ways, as
// the sort requires.
bool IngredientsPanelController::MaterialConfiguration::Compare(const MaterialConfiguration& a,
                                                                const MaterialConfiguration& b) {
    if (const int order = base::Collate(a.Item->Text(), b.Item->Text()); order != 0) {
        return order < 0;
    }
    return a.Rarity > b.Rarity;
}

void IngredientsPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    hoverShadow = Find(Layout::PATH_HOVER_BACKGROUND);
    hoverShadow->Hide();
    hoverShadow->SubscribeToClick(this, &IngredientsPanelController::HideFrame);
    frame = Find(Layout::PATH_HOVER_ITEM);
    frame->Hide();
    scroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    SetMaterials(Game().craftingMechanic->MaterialsInventory());
    // The layout is brought up to date at once, because the limits taken from the screen rectangle
    // below are read a single time and kept.
    engine::Layout::RebuildNow(scroll->GetRect());
    const engine::Rect bounds = scroll->GetRect().ScreenRect();
    upperLimit = bounds.Max().y;
    lowerLimit = bounds.Min().y;
    Game().craftingMechanic->SubscribeToInventoryUpdates(this, &IngredientsPanelController::OnMateialsUpdated);
}

void IngredientsPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (Game().craftingMechanic) {  // a restart drops the managers first
        Game().craftingMechanic->UnsubscribeFromInventoryUpdates(this, &IngredientsPanelController::OnMateialsUpdated);
    }
}

void IngredientsPanelController::SetMaterials(const CraftingManager::Materials& inventory) {
    ListComponent& rows = *scroll->List();
    rows.ClearRows();
    std::vector<MaterialConfiguration> cells;
    const MaterialsData& materials = *Design().materialsData;
    std::vector<std::string> codes = inventory.Keys();
    // Gives the stable sort a fixed starting order, so materials that share a name and a rarity do
    // not change places between updates.
    std::ranges::sort(codes);
    for (const std::string& code : codes) {
        const base::Ref<MaterialItem> item = materials.materials.ValueOr(code);
        // A code without design data yields a null item and is skipped, which also spares Compare
        // a null dereference.
        for (int rarity = HIGHEST_RARITY; item && rarity >= 1; --rarity) {
            if (const int count = CountOf(inventory, code, rarity); count != 0) {
                cells.push_back({code, rarity, count, item});
            }
        }
    }
    std::ranges::stable_sort(cells, &MaterialConfiguration::Compare);

    ComponentRef row;
    for (size_t index = 0; index < cells.size(); ++index) {
        const MaterialConfiguration& material = cells[index];
        // Index 5 is place 1 of row 1: the second cell in the second row.
        const size_t place = index % CELLS_IN_ROW;
        if (place == 0) {
            row = rows.AddRow();
        }
        const ComponentRef cell = row->GetChild(materialSlots.at(place));
        // A reused row keeps the cells that its last use hid.
        cell->Show();
        CraftingListPanelController::ConfigureItemFrame(*cell, material.Code, material.Rarity, material.Value);
        cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, CraftingCodeRarityPair{material.Code, material.Rarity});
        // ShowFrame needs the row's number to tell the scroll view where to go.
        cell->SetCustomParameter(PARAMETER_NAME_INT_1, static_cast<int>(index / CELLS_IN_ROW));
        cell->SubscribeToClick(this, &IngredientsPanelController::ShowFrame);
        cell->GetChild(DISABLED)->Hide();
        // Six cells end at place 1 of the second row, so places 2 and 3 are hidden there. A full
        // last row hides nothing.
        if (index + 1 == cells.size()) {
            for (size_t empty = place + 1; empty < materialSlots.size(); ++empty) {
                row->GetChild(materialSlots.at(empty))->Hide();
            }
        }
    }
}

// Moves the frame by the difference between centres and top edges. A cell centred at 300 with its
// top at 800 shifts a frame at 250 and 760 by 50 and 40. A repeated call changes nothing while the
// cell stays put.
void IngredientsPanelController::PlaceFrameOver(const BaseComponent& cell) {
    const engine::Rect target = cell.GetRect().ScreenRect();
    const engine::Rect own = frame->GetRect().ScreenRect();
    engine::Node& node = frame->GetNode();
    node.SetPosition(node.Position() +
                     engine::Vec3(target.Center().x - own.Center().x, target.Max().y - own.Max().y, 0));
}

void IngredientsPanelController::ShowFrame(const base::Ref<BaseComponent>& cell) {
    if (cell->HasParameter(PARAMETER_NAME_OBJECT_1)) {
        const CraftingCodeRarityPair pair = PairOf(*cell);
        // The cell may show a stock that has been used up since; then no frame opens.
        if (!Game().craftingMechanic->HasMaterialOfRarity(pair.code, pair.rarity)) {
            return;
        }
    }
    // Places the frame before it is shown, in order to measure whether it would fit at this cell.
    PlaceFrameOver(*cell);
    const engine::Rect bounds = frame->GetRect().ScreenRect();
    const int row = cell->GetCustomParameter<int>(PARAMETER_NAME_INT_1);
    // An inventory update during the scroll can rebuild the rows. The weak reference does not keep
    // the old cell alive, and the frame stays closed if it is gone.
    const base::Weak<BaseComponent> weakCell = cell;
    const auto atEnd = Guarded([this, weakCell](const base::Ref<ScrollviewComponent>&, int) {
        if (const ComponentRef shown = weakCell.Lock()) {
            OnScrollEnd(shown);
        }
    });
    if (bounds.Max().y > upperLimit) {
        scroll->AutoScroll(SPEED, row, Anchor::Top, 0, atEnd);
    } else if (bounds.Min().y < lowerLimit) {
        // The frame hangs from the cell's top and reaches below it, so the offset is the
        // difference in height: a cell of 150 and a frame of 400 give -250.
        scroll->AutoScroll(SPEED, row, Anchor::Bottom, cell->GetRect().Height() - frame->GetRect().Height(), atEnd);
    } else {
        OnScrollEnd(cell);
    }
}

void IngredientsPanelController::OnScrollEnd(const base::Ref<BaseComponent>& cell) {
    // Repeated because scrolling has moved the cell since ShowFrame measured it.
    PlaceFrameOver(*cell);
    // The last rows cannot scroll up far enough: there the details rise until they are seen whole.
    if (const engine::Rect bounds = frame->GetRect().ScreenRect(); bounds.Min().y < lowerLimit) {
        engine::Node& node = frame->GetNode();
        // The smaller distance wins: with 60 missing below and 20 free above, the frame rises by
        // 20, so its top stays within the view.
        node.SetPosition(node.Position() +
                         engine::Vec3(0, std::min(lowerLimit - bounds.Min().y, upperLimit - bounds.Max().y), 0));
    }
    hoverShadow->Show();
    frame->Show();
    const CraftingCodeRarityPair pair = PairOf(*cell);
    // Reads the count anew, as the stock may have changed while the list scrolled.
    CraftingListPanelController::ConfigureItemFrame(
        *frame, pair.code, pair.rarity, CountOf(Game().craftingMechanic->MaterialsInventory(), pair.code, pair.rarity));
    const auto info = frame->Find<ButtonComponent>(Layout::INFO_BUTTON);
    // Removing the handler first keeps a single subscription when the frame is shown again without
    // HideFrame in between; otherwise one press would open the popup twice. The merge button
    // follows the same pattern.
    info->UnSubscribeOnPressEvent(this, &IngredientsPanelController::OnInfo);
    info->SubscribeOnPressEvent(this, &IngredientsPanelController::OnInfo);
    info->SetCustomParameter(PARAMETER_NAME_OBJECT_1, pair)->SetText(LM::_("Items_ButtonInfo"));
    const auto merge = frame->Find<ButtonComponent>(Layout::MERGE_BUTTON);
    merge->UnSubscribeOnPressEvent(this, &IngredientsPanelController::OnMerge);
    merge->SubscribeOnPressEvent(this, &IngredientsPanelController::OnMerge);
    merge->SetCustomParameter(PARAMETER_NAME_OBJECT_1, pair)->SetText(LM::_("CRAFT_MERGE"));
}

void IngredientsPanelController::HideFrame() {
    hoverShadow->Hide();
    frame->Hide();
    frame->Find<ButtonComponent>(Layout::INFO_BUTTON)
        ->UnSubscribeOnPressEvent(this, &IngredientsPanelController::OnInfo);
    frame->Find<ButtonComponent>(Layout::MERGE_BUTTON)
        ->UnSubscribeOnPressEvent(this, &IngredientsPanelController::OnMerge);
}

// HideFrame removes the handlers but leaves the pair on the button, so it can still be read
// afterwards. OnMerge relies on this too.
void IngredientsPanelController::OnInfo(const base::Ref<ButtonComponent>& button) {
    HideFrame();
    CraftPopupController::Show(CraftPopupController::TabValue::Info, PairOf(*button), nullptr, nullptr);
}

void IngredientsPanelController::OnMerge(const base::Ref<ButtonComponent>& button) {
    HideFrame();
    CraftPopupController::Show(CraftPopupController::TabValue::Merge, PairOf(*button), nullptr, nullptr);
}

void IngredientsPanelController::OnMateialsUpdated(const CraftingManager::Materials& inventory) {
    SetMaterials(inventory);
}

}  // namespace tidecrown
