/*
 * Shows one material with a row for each rarity, and either hands a chosen rarity back to the
 * opener or asks for a merge into the next one. `Show` packs its arguments into parameters, and
 * `InitObjects` unpacks them, builds the rows and measures the positions that later moves start
 * from. From then on `_selected` and `_chosenRarity` carry the state: clicks and tab changes go
 * through `SelectItem`, while stock changes arrive in `OnMateialsUpdated`. Closing the popup
 * notifies the opener.
 */
#include "view/screens/crafting/craft_popup_controller.h"

#include <algorithm>

#include "engine/canvas/layout/layout.h"
#include "layouts/CraftPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CraftPopup;
using Inventory = CraftingManager::Materials;

constexpr const char* ROW_FRAME = "ItemIcon";
constexpr const char* ROW_ICON = "ItemIcon/Icon";
constexpr const char* ROW_COUNT = "IngredientLabel";

// The enum value indexes `_frames`, `_tabs`, `_buttonFunctions` and the buttons of the tab group,
// so all of them must keep the same order as `TabValue`.
int Index(CraftPopupController::TabValue tab) {
    return static_cast<int>(tab);
}

/// An absent material or rarity counts none.
int CountIn(const Inventory& inventory, const std::string& code, int level) {
    const auto* counts = inventory.Find(code);
    return counts ? counts->ValueOr(level) : 0;
}

}  // namespace

// `InitObjects` reads the parameters back under the same keys and with the same types, so a type
// changed here has to change there too.
void CraftPopupController::Show(TabValue tab, const CraftingCodeRarityPair& material, base::Action<int> onUse,
                                base::Action<> onMaterialsUpdated) {
    UI().ShowPopUp(PaxUINames::CRAFT_POPUP, ControllerParameters::Empty()
                                                ->AddParameter(TAB_VALUE, tab)
                                                ->AddParameter(MATERIAL_DATA, material)
                                                ->AddParameter(ON_USE, std::move(onUse))
                                                ->AddParameter(ON_MATERIALS_UPDATE, std::move(onMaterialsUpdated)));
}

void CraftPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    const ParametersRef& parameters = Parameters();
    // A missing tab falls back to the info tab. The material has no fallback: it is dereferenced
    // at once and must be passed.
    _selected = parameters->GetObject<TabValue>(TAB_VALUE).value_or(TabValue::Info);
    const auto material = *parameters->GetObject<CraftingCodeRarityPair>(MATERIAL_DATA);
    _materialCode = material.code;
    _materialRarity = material.rarity;
    _onUse = parameters->GetObject<base::Action<int>>(ON_USE);
    _onMaterialsUpdated = parameters->GetObject<base::Action<>>(ON_MATERIALS_UPDATE);

    // `front()` needs at least one match, so the code has to be known to the design data.
    const base::Ref<MaterialItem> item = Design().materialsData->GetMaterials({_materialCode}).front();
    Find(Layout::PATH_MESSAGE_POPUP_TITLE)->SetText(LM::_("CRAFT_SINGLE_INGREDIENT"));
    Find(Layout::PATH_ICON_RIGHT)->SetImage(Sprites::GetMaterialOrGearByIcon(item->icon));
    Find(Layout::PATH_TITLE_TEXT)->SetText(item->Text());
    Find(Layout::PATH_DESCRIPTION_TEXT)->Hide();

    _frameContainer = Find(Layout::PATH_FRAME);
    for (const char* frame : _frames) {
        _frameContainer->GetChild(frame)->Hide();
    }
    // `_frame` remembers the one visible frame, so that `OnTabChanged` can hide it without
    // searching.
    _frame = _frameContainer->GetChild(_frames.at(Index(_selected)))->Show();

    _list = Find<ListComponent>(Layout::PATH_LEVEL_LIST);
    // There are as many rows as crafting weights. Levels start at 1 and rows at 0, so the row at
    // index 2 stands for level 3; `OnMateialsUpdated` counts on this.
    const int levels = static_cast<int>(Design().craftingWeightsData->Weights().size());
    for (int level = 1; level <= levels; ++level) {
        const ComponentRef row = _list->AddRow();
        row->SetCustomParameter(PARAMETER_NAME_INT_1, level);
        row->Find(ROW_FRAME)->SetImage(Sprites::GetBackgroundForRarity(std::to_string(level)));
        row->Find(ROW_ICON)->SetImage(item->Sprite());
        row->SubscribeToClick(this, &CraftPopupController::OnRowPressed);
    }
    // The row width is read just below, so the layout has to be worked out now and not at some
    // later pass.
    engine::Layout::RebuildNow(_list->GetRect());
    // Without a row `_raritySize` stays 0, and the frame then keeps its place for every level.
    if (const ComponentRef last = _list->GetRow(_list->Count() - 1)) {
        _raritySize = last->GetRect().Width();
    }
    _arrow = Find(Layout::PATH_ARROW);
    // Taken before `SelectItem` first moves anything: these are the positions for level 1, and
    // later positions are computed from them, not from the last one.
    _initialPos = _frameContainer->GetRect().AnchoredPosition().x;
    _arrowOffset = std::abs(_arrow->GetRect().AnchoredPosition().x - _initialPos);
    _arrow->SetVisible(_selected == TabValue::Merge);

    Find<ButtonComponent>(Layout::PATH_CANCEL_BUTTON)
        ->SubscribeOnPressEvent(this, &CraftPopupController::OnButtonClose);
    _functionButton = Find<ButtonComponent>(Layout::PATH_USE_BUTTON);
    _functionButton->SubscribeOnPressEvent(this, &CraftPopupController::OnUseButton);

    const CraftingManager& crafting = *Game().craftingMechanic;
    _chosenRarity = 1;
    // Finds the highest rarity owned, or 1 if there is none: with stock at levels 2 and 4 it picks
    // 4. This serves the refresh just below; `SelectItem` further down replaces it with the rarity
    // the popup was opened for.
    for (int level = _maximumRarityLevel; level >= 1; --level) {
        if (crafting.HasMaterialOfRarity(_materialCode, level)) {
            _chosenRarity = level;
            break;
        }
    }
    OnMateialsUpdated(crafting.MaterialsInventory());

    _tabGroup = Find<TabGroupComponent>(Layout::PATH_TABS_2_ELEMENTS);
    // The tab is preselected before the handler is attached, so that this does not count as a
    // change made by the player.
    _tabGroup->SetSelected(_tabGroup->ButtonList().at(Index(_selected)));
    _tabGroup->SubscribeOnSelectionChangedEvent(this, &CraftPopupController::OnTabChanged);
    for (size_t index = 0; index < _tabs.size(); ++index) {
        _tabGroup->ButtonList().at(index)->SetText(LM::_(_tabs.at(index)));
    }
    LabelFunctionButton();
    SelectItem(_materialRarity);

    // Subscribed once the list, the frame and the button exist, as the handler uses all three.
    Game().craftingMechanic->SubscribeToInventoryUpdates(this, &CraftPopupController::OnMateialsUpdated);
    // The root closes the popup when clicked. The group gets a handler of its own so that a click
    // on the content is not taken for one on the root.
    Find(Layout::PATH_V_GROUP)->SubscribeToClick(this, &CraftPopupController::OnDoNothing);
    RootComponent()->SubscribeToClick(this, &CraftPopupController::OnButtonClose);
}

void CraftPopupController::Destroy() {
    BasePopUpController::Destroy();
    if (Game().craftingMechanic) {  // a restart drops the managers first
        Game().craftingMechanic->UnsubscribeFromInventoryUpdates(this, &CraftPopupController::OnMateialsUpdated);
    }
    // Runs on every close, even if nothing was merged, and also when the crafting manager is
    // already gone.
    base::CallIfSet(_onMaterialsUpdated);
}

// On the info tab without an `onUse` action the button has nothing to hand over and merely closes
// the popup, hence the plain "OK".
void CraftPopupController::LabelFunctionButton() {
    const bool onlyCloses = _selected == TabValue::Info && !_onUse;
    _functionButton->SetText(LM::_(onlyCloses ? "OK" : _buttonFunctions.at(Index(_selected))));
}

/// A merge shows the rarity it takes from and the one above it, so it stops one short of the top.
int CraftPopupController::ShownLevel(int level) const {
    // With a top level of 6, a pick of 6 counts as 5 on the merge tab, where the pair is 5 and 6.
    // A pick of 3 stays 3, and the info tab leaves any level unchanged.
    return _selected == TabValue::Merge ? std::min(_maximumRarityLevel - 1, level) : level;
}

void CraftPopupController::OnRowPressed(const base::Ref<BaseComponent>& row) {
    SelectItem(row->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
}

// `_chosenRarity` keeps the level as picked, while the cap for merging applies only to what is
// shown and checked.
void CraftPopupController::SelectItem(int level) {
    _chosenRarity = level;
    const int shown = ShownLevel(level);
    const CraftingManager& crafting = *Game().craftingMechanic;
    if (_selected == TabValue::Merge) {
        _functionButton->SetEnabled(crafting.IsMaterialUpgradable(_materialCode, shown));
    } else if (_onUse) {
        // On the info tab without `onUse` neither branch runs, and the button stays as it was,
        // since closing needs no stock.
        _functionButton->SetEnabled(crafting.HasMaterialOfRarity(_materialCode, shown));
    }
    // Level 1 is the starting position and each further level adds one row width: at a width of
    // 80, level 4 lies 240 to the right.
    const float step = static_cast<float>(shown - 1) * _raritySize;
    engine::RectTransform& frame = _frameContainer->GetRect();
    frame.SetAnchoredPosition({_initialPos + step, frame.AnchoredPosition().y});
    engine::RectTransform& arrow = _arrow->GetRect();
    // The arrow moves by the same step, so its distance from the frame stays constant.
    arrow.SetAnchoredPosition({_initialPos + _arrowOffset + step, arrow.AnchoredPosition().y});
}

void CraftPopupController::OnTabChanged(const base::Ref<ButtonComponent>& tab) {
    const std::vector<ButtonRef>& tabs = _tabGroup->ButtonList();
    // The position of the button in the group is the enum value; `tab` must be one of the group's
    // buttons.
    _selected = static_cast<TabValue>(std::ranges::find(tabs, tab) - tabs.begin());
    _frame->Hide();
    _frame = _frameContainer->GetChild(_frames.at(Index(_selected)))->Show();
    // `SelectItem` leaves the button alone on an info tab without `onUse`, so one disabled on the
    // merge tab would otherwise stay disabled here.
    _functionButton->SetEnabled(true);
    LabelFunctionButton();
    _arrow->SetVisible(_selected == TabValue::Merge);
    // Each tab change returns to the rarity the popup was opened with, not to the last row picked.
    SelectItem(_materialRarity);
    if (_selected == TabValue::Info) {
        // Greyed rows mean "cannot be merged", which has no meaning on the info tab.
        for (int index = 0; index < _list->Count(); ++index) {
            _list->GetRow(index)->Find(ROW_FRAME)->SetEffects(UIImageEffects::None);
        }
    }
}

void CraftPopupController::OnMateialsUpdated(const Inventory& inventory) {
    const CraftingManager& crafting = *Game().craftingMechanic;
    bool anyUpgradable = false;
    for (int index = 0; index < _list->Count(); ++index) {
        const int level = index + 1;
        const ComponentRef row = _list->GetRow(index);
        row->Find(ROW_COUNT)->SetText(std::to_string(CountIn(inventory, _materialCode, level)));
        const bool upgradable = crafting.IsMaterialUpgradable(_materialCode, level);
        anyUpgradable = anyUpgradable || upgradable;
        if (upgradable) {
            // The grey effect is cleared on either tab but set only on the merge tab.
            row->Find(ROW_FRAME)->SetEffects(UIImageEffects::None);
        } else if (_selected == TabValue::Merge) {
            row->Find(ROW_FRAME)->SetEffects(UIImageEffects::Disabled);
        }
    }
    _frameContainer->SetVisible(anyUpgradable);
    const int shown = std::min(_maximumRarityLevel - 1, _chosenRarity);
    if (_selected == TabValue::Merge) {
        _enabled = crafting.IsMaterialUpgradable(_materialCode, shown);
        _functionButton->SetEnabled(_enabled);
    } else if (_onUse) {
        _functionButton->SetEnabled(crafting.HasMaterialOfRarity(_materialCode, shown));
    }
}

void CraftPopupController::OnUseButton() {
    if (_selected == TabValue::Info) {
        // Both values are copied first, because closing may end this object's life. The action
        // runs after the close and uses only the copies.
        const base::Action<int> onUse = _onUse;
        const int chosen = _chosenRarity;
        OnButtonClose();
        base::CallIfSet(onUse, chosen);
        return;
    }
    _functionButton->StartLoading();
    // The target is the level above the pick, capped at the top: a pick of 5 asks for 6, and so
    // does a pick of 6, matching the pair that `ShownLevel` gives.
    CraftingManager::Merge(_materialCode, std::min(_maximumRarityLevel, _chosenRarity + 1),
                           Guarded([this](const InventoryResponseData&) { OnMerged(); }),
                           Guarded([this](int) { OnMerged(); }));
}

/// Whatever the answer, the button leaves its loading state and then follows the stocks.
void CraftPopupController::OnMerged() {
    _functionButton->StopLoading();
    // Asks the manager again, as the stocks may have changed and both callbacks drop the content
    // of the answer.
    _enabled = Game().craftingMechanic->IsMaterialUpgradable(_materialCode, ShownLevel(_chosenRarity));
    _functionButton->SetEnabled(_enabled);
}

}  // namespace tidecrown
