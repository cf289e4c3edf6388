/*
 * Lets the player scroll each material's slot to a rarity and shows the chances that follow from
 * the choice. The choice lives in _materialsSet, and the rows of the slots carry their rarity as a
 * custom parameter, so a scroll that stops at a row can be turned back into an entry of the set.
 * Arrows and drags both go through MoveSlot to UpdateStats, which stores the rarity and redraws
 * the chances. A click on a slot opens a frame with the material's details, and from there a popup
 * whose callbacks either choose a rarity or rebuild the slots. OnNext keeps the set in this
 * panel's own parameters, where InitObjects finds it on return.
 */
#include "view/screens/crafting/crafting_lottery_panel_controller.h"

#include <algorithm>

#include "layouts/CraftingLotteryPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/colors.h"
#include "view/screens/crafting/craft_popup_controller.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CraftingLotteryPanel;
using Anchor = ScrollListComponent::ScrollAnchor;

constexpr const char* SLOT_SCROLL = "Scrollview";
constexpr const char* SLOT_ARROW_UP = "ArrowUp";
constexpr const char* SLOT_ARROW_DOWN = "ArrowDown";
constexpr const char* ARROW_BUTTON = "CraftArrowDown";
constexpr const char* ROW_LEVEL = "IngredientItem/IngredientLevel";
constexpr const char* ROW_NAME = "IngredientItem/IngredientName";
constexpr const char* ROW_ICON = "IngredientItem/IngredientIcon/Icon";
constexpr const char* ROW_BACKGROUND = "IngredientItem/IngredientIcon/Bg";
constexpr const char* FRAME_LEVEL = "IngredientLevel/LevelText";
constexpr const char* FRAME_INFO = "InfoButton";
// BuildSlotContainer tries each rarity from this one down to 1; a material owned above it would
// get no row.
constexpr int HIGHEST_RARITY = 6;

std::string CodeOf(const BaseComponent& scroll) {
    // BindSlot stores the code on the scroll, so this holds only for slots that have been bound,
    // not for the hidden ones.
    return scroll.GetCustomParameter<std::string>(BaseController::PARAMETER_NAME_STRING_1);
}

std::string LevelText(int level) {
    return fmt::format(CraftingLotteryPanelController::LEVEL_FORMAT, LM::_("LevelShort"), level);
}

/// Moves an element sideways until it stands over another.
void AlignOver(BaseComponent& element, const BaseComponent& target) {
    // The distance between the two centres: with the target at x 500 and the element at 350, the
    // element moves 150 to the right. Only x changes.
    const float shift = target.GetRect().ScreenRect().Center().x - element.GetRect().ScreenRect().Center().x;
    engine::Node& node = element.GetNode();
    node.SetPosition(node.Position() + engine::Vec3(shift, 0, 0));
}

}  // namespace

void CraftingLotteryPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _item = Parameters()->GetObject<HeroItem>(ITEM);
    const CraftingManager& crafting = *Game().craftingMechanic;
    // Has to be filled before Slots is called, which takes the number of slots in use from its
    // size.
    _materialsSet = crafting.GetMaterialsHighestLevelsOwned(_item->materials);
    std::vector<std::string> codes = _item->materials.Keys();
    // Sorting gives each material the same slot on each visit, whatever the order of the recipe's
    // keys.
    std::ranges::sort(codes);

    _hoverShadow = Find(Layout::PATH_HOVER_BACKGROUND);
    _hoverShadow->Hide();
    _hoverShadow->SubscribeToClick(this, &CraftingLotteryPanelController::HideFrame);
    _frame = Find(Layout::PATH_HOVER_ITEM);
    _frame->Hide();
    for (size_t index = 0; index < _materialSlots.size(); ++index) {
        if (index < codes.size()) {
            BindSlot(index, codes[index]);
        } else {
            // A recipe with two materials binds the first two slots and hides the other two.
            Find(_materialSlots.at(index))->Hide();
        }
    }
    // Present when the player returns after OnNext. The saved choice replaces the best rarities,
    // and the slots, whose rows BindSlot has already built, are scrolled to match. This comes
    // before ConfigureStats so that the first chances shown are those of the restored choice.
    if (const auto restored = Parameters()->GetObject<base::OrderedMap<std::string, int>>(MATERIALS_SET)) {
        _materialsSet = *restored;
        for (const base::Ref<ScrollListComponent>& scroll : Slots()) {
            SetSelectedRarity(*scroll, _materialsSet.ValueOr(CodeOf(*scroll)));
        }
    }

    _statsContainer = Find(Layout::PATH_STATS);
    CraftingListPanelController::ConfigureStats(_materialsSet, _item, Find<TabGroupComponent>(Layout::PATH_STATS_TABS),
                                                Find<ListComponent>(Layout::PATH_TABLE_LIST));
    _craftButton = Find<ButtonComponent>(Layout::PATH_NEXT_BUTTON);
    _craftButton->SetText(LM::_("CRAFT_NEXT"));
    _craftButton->SubscribeOnPressEvent(this, &CraftingLotteryPanelController::OnNext);

    const auto task = Find<TaskComponent>(Layout::PATH_TASK);
    CraftingListPanelController::SetTask(task, nullptr);
    // SetTask has bound or hidden the row by now, so its state can be read. No callback was given,
    // so the container keeps this visibility when the state changes later.
    Find(Layout::PATH_TASK_CONTAINER)->SetVisible(task->State());
}

std::vector<base::Ref<ScrollListComponent>> CraftingLotteryPanelController::Slots() const {
    std::vector<base::Ref<ScrollListComponent>> slots;
    // Hidden slots are left out because they have no code. The set keeps an entry of 0 for a
    // material that is not owned, so its slot is still counted.
    for (size_t index = 0; index < _materialSlots.size() && index < _materialsSet.size(); ++index) {
        slots.push_back(Find(_materialSlots.at(index))->Find<ScrollListComponent>(SLOT_SCROLL));
    }
    return slots;
}

// Holds the subscriptions of a slot, apart from the building of its rows: BuildSlotContainer runs
// again after a merge, and handlers added there would pile up.
void CraftingLotteryPanelController::BindSlot(size_t index, const std::string& code) {
    const ComponentRef slot = Find(_materialSlots.at(index));
    const auto scroll = slot->Find<ScrollListComponent>(SLOT_SCROLL);
    scroll->SetCustomParameter(PARAMETER_NAME_STRING_1, code);
    // The arrows hold the scroll weakly, so their handlers do not keep it alive; MoveSlot ignores
    // the null that a lost one gives.
    const base::Weak<ScrollListComponent> weak = scroll;
    slot->Find(SLOT_ARROW_UP)->Find<ButtonComponent>(ARROW_BUTTON)->SubscribeOnPressEvent(this, [this, weak] {
        // The best rarity is on top, so a step of -1 goes towards a better one and 1 towards a
        // lesser one.
        MoveSlot(weak.Lock(), -1);
    });
    slot->Find(SLOT_ARROW_DOWN)->Find<ButtonComponent>(ARROW_BUTTON)->SubscribeOnPressEvent(this, [this, weak] {
        MoveSlot(weak.Lock(), 1);
    });
    scroll->SubscribeToClick(this, &CraftingLotteryPanelController::ShowFrame);
    scroll->SubscribeToEvent<PaxEventEndDragHandler>(this, &CraftingLotteryPanelController::OnEndDrag);
    scroll->SubscribeToEvent<PaxEventBeginDragHandler>(this, [this] { _isScrolling = true; });
    BuildSlotContainer(*slot, code);
}

void CraftingLotteryPanelController::BuildSlotContainer(BaseComponent& slot, const std::string& code) {
    ListComponent& list = *slot.Find<ScrollListComponent>(SLOT_SCROLL)->List();
    list.ClearRows();
    for (const ComponentRef& cached : list.GetChildren()) {
        list.RemoveRow(cached);  // a cached row would count as a place to scroll to
    }
    const CraftingManager& crafting = *Game().craftingMechanic;
    const base::Ref<MaterialItem> material = Design().materialsData->GetMaterials({code}).front();
    for (int level = HIGHEST_RARITY; level >= 1; --level) {
        if (crafting.HasMaterialOfRarity(code, level)) {
            const ComponentRef row = list.AddRow();
            // GetIndexByRarity and UpdateStats know a row by this number, not by its position. A
            // player who owns 5, 3 and 1 gets them at positions 0, 1 and 2.
            row->SetCustomParameter(PARAMETER_NAME_INT_1, level);
            row->Find(ROW_LEVEL)->Show()->SetText(LevelText(level));
            row->Find(ROW_NAME)->SetText(material->Text());
            row->Find(ROW_ICON)->SetImage(material->Sprite());
            row->Find(ROW_BACKGROUND)->SetImage(Sprites::GetBackgroundForRarity(std::to_string(level)));
        }
    }
    const bool owned = list.Count() > 0;
    slot.Find(SLOT_ARROW_UP)->SetVisible(owned);
    slot.Find(SLOT_ARROW_DOWN)->SetVisible(owned);
    if (!owned) {
        const ComponentRef row = list.AddRow();
        // Rarity 0 marks the placeholder: ShowFrame refuses to open on it, and a search for 0
        // finds it at position 0.
        row->SetCustomParameter(PARAMETER_NAME_INT_1, 0);
        row->Find(ROW_LEVEL)->Hide();
        row->Find(ROW_NAME)->SetText(material->Text());
        row->Find(ROW_ICON)->SetImage(material->Sprite())->SetColor(Colors::PaxBGRTransparent);
        row->Find(ROW_BACKGROUND)->SetImage(Sprites::Empty_Slot);
    }
    list.RebuildLayout();
}

int CraftingLotteryPanelController::GetIndexByRarity(const ScrollListComponent& scroll, int level) {
    const ListComponent& list = *scroll.List();
    for (int index = 0; index < list.Count(); ++index) {
        if (list.GetRow(index)->GetCustomParameter<int>(PARAMETER_NAME_INT_1) == level) {
            return index;
        }
    }
    // A rarity without a row falls back to the top row, which is the best one owned or the
    // placeholder.
    return 0;
}

// Moves only the view. The caller has to keep _materialsSet in step and redraw the chances.
void CraftingLotteryPanelController::SetSelectedRarity(ScrollListComponent& scroll, int level) {
    const int rows = scroll.List()->Count();
    const float index = static_cast<float>(GetIndexByRarity(scroll, level));
    // A single row stands at the top.
    scroll.SetVScroll(rows > 1 ? std::clamp(1 - index / static_cast<float>(rows - 1), 0.0F, 1.0F) : 1);
}

void CraftingLotteryPanelController::MoveSlot(const base::Ref<ScrollListComponent>& scroll, int step) {
    if (!scroll) {
        return;
    }
    scroll->AutoScroll(
        SPEED, scroll->GetNextIndex(step), Anchor::Center, 0,
        Guarded([this](const base::Ref<ScrollviewComponent>& view, int index) { UpdateStats(view, index); }));
}

void CraftingLotteryPanelController::OnEndDrag(const base::Ref<BaseComponent>& scroll) {
    // The flag covers the drag alone. The movement that MoveSlot starts next is covered by
    // AutoScrolling, which ShowFrame checks as well.
    _isScrolling = false;
    const auto list = scroll.As<ScrollListComponent>();
    MoveSlot(list, static_cast<int>(list->Direction()));
}

void CraftingLotteryPanelController::UpdateStats(const base::Ref<ScrollviewComponent>& scroll, int index) {
    const auto slot = scroll.As<ScrollListComponent>();
    const std::string code = CodeOf(*slot);
    const ComponentRef row = slot->List()->GetRow(index);
    // Without a row at that index the choice and the chances stay as they were.
    if (!row) {
        return;
    }
    _materialsSet[code] = row->GetCustomParameter<int>(PARAMETER_NAME_INT_1);
    RedrawChances();
    _craftButton->SetEnabled(Game().craftingMechanic->HasMaterialOfRarity(code, _materialsSet.at(code)));
}

void CraftingLotteryPanelController::RedrawChances() {
    // Writes only the tabs. The table of stats is filled by the selection handler that
    // ConfigureStats put on them in InitObjects.
    CraftingListPanelController::DisplayChances(CraftingManager::Lottery(_materialsSet),
                                                *Find<TabGroupComponent>(Layout::PATH_STATS_TABS));
}

void CraftingLotteryPanelController::ShowFrame(const base::Ref<BaseComponent>& scroll) {
    const auto slot = scroll.As<ScrollListComponent>();
    const std::string code = CodeOf(*slot);
    const int level = _materialsSet.ValueOr(code);
    // A material owned at no rarity has nothing to show.
    if (_isScrolling || slot->AutoScrolling() || level == 0) {
        return;
    }
    // Remembered for OnChosenRarityUse, since the popup's callback brings a rarity but not the
    // slot it is meant for.
    _clickedScroll = slot;
    AlignOver(*_frame, *slot);
    _hoverShadow->Show();
    _frame->Show();
    _frame->Find(FRAME_LEVEL)->SetText(LevelText(level));
    // The inventory may have no entry for the code, or none for this rarity; both show as 0.
    const auto* counts = Game().craftingMechanic->MaterialsInventory().Find(code);
    CraftingListPanelController::ConfigureItemFrame(*_frame, code, level, counts ? counts->ValueOr(level) : 0);
    const auto info = _frame->Find<ButtonComponent>(FRAME_INFO);
    info->SetCustomParameter(PARAMETER_NAME_OBJECT_1, CraftingCodeRarityPair{code, level});
    // Removed before it is added, so that showing the frame again without HideFrame in between
    // leaves one handler, and one press opens one popup.
    info->UnSubscribeOnPressEvent(this, &CraftingLotteryPanelController::OnInfo);
    info->SubscribeOnPressEvent(this, &CraftingLotteryPanelController::OnInfo);
}

void CraftingLotteryPanelController::HideFrame() {
    _hoverShadow->Hide();
    _frame->Hide();
    _frame->Find<ButtonComponent>(FRAME_INFO)->UnSubscribeOnPressEvent(this, &CraftingLotteryPanelController::OnInfo);
}

void CraftingLotteryPanelController::OnInfo(const base::Ref<ButtonComponent>& button) {
    // Hiding the frame does not clear the button's parameter, so the code and rarity can still be
    // read for the popup.
    HideFrame();
    CraftPopupController::Show(CraftPopupController::TabValue::Info,
                               button->GetCustomParameter<CraftingCodeRarityPair>(PARAMETER_NAME_OBJECT_1),
                               Guarded([this](int level) { OnChosenRarityUse(level); }),
                               Guarded([this] { RepopulateListValues(); }));
}

void CraftingLotteryPanelController::OnChosenRarityUse(int level) {
    if (!_clickedScroll) {
        return;
    }
    SetSelectedRarity(*_clickedScroll, level);
    _materialsSet[CodeOf(*_clickedScroll)] = level;
    // UpdateStats stores the rarity of the row it is given, so the row has the last word: if 4 is
    // asked for and the slot has only 5 and 3, the search gives position 0 and the set ends up
    // with 5.
    UpdateStats(_clickedScroll, GetIndexByRarity(*_clickedScroll, level));
    HideFrame();
}

/// A merge in the popup may have changed the rarities owned: the slots show them again, each at the best one.
void CraftingLotteryPanelController::RepopulateListValues() {
    for (size_t index = 0; index < _materialSlots.size() && index < _materialsSet.size(); ++index) {
        const ComponentRef slot = Find(_materialSlots.at(index));
        BuildSlotContainer(*slot, CodeOf(*slot->Find(SLOT_SCROLL)));
    }
    // Drops the player's choices in all slots, not only in the one that was merged. The rows are
    // rebuilt above because the selection below searches them for the new rarities.
    _materialsSet = Game().craftingMechanic->GetMaterialsHighestLevelsOwned(_item->materials);
    for (const base::Ref<ScrollListComponent>& scroll : Slots()) {
        SetSelectedRarity(*scroll, _materialsSet.ValueOr(CodeOf(*scroll)));
    }
    RedrawChances();
}

void CraftingLotteryPanelController::OnNext() {
    // Saved here for the way back and passed on below for the next panel; the restore in
    // InitObjects reads this copy.
    Parameters()->OverwriteParameter(MATERIALS_SET, _materialsSet);
    CallNextPanel(PaxUINames::CRAFTING_PANEL,
                  ControllerParameters::Empty()->AddParameter(ITEM, _item)->AddParameter(MATERIALS_SET, _materialsSet));
}

}  // namespace tidecrown
