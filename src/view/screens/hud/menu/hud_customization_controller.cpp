/*
 * Lets the player change the HUD's shortcuts in two steps: a screen that draws each slot as a
 * button, and a popup that picks what one slot holds. A slot's button carries its ShortcutInfo as
 * a custom parameter, and a press hands that info and the button itself to the popup. The popup
 * lists the allowed shortcuts in a grid, tracks one selected cell, and on apply changes both the
 * button's image and the shortcuts manager. The manager is shared by both, and the screen calls
 * Save on it after a reset and when it is destroyed.
 */
#include "view/screens/hud/menu/hud_customization_controller.h"

#include "layouts/HUDCustomization.h"
#include "layouts/HUDShortcutPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/economy/shortcuts_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* CUSTOM_ICON = "CustomIcon";

// Slots count from 1 in the layout, so slot 3 is the child named CustomIcon3.
ComponentRef SlotIcon(const ComponentRef& container, int slot) {
    return container->GetChild(CUSTOM_ICON + std::to_string(slot));
}

}  // namespace

void HUDCustomizationController::InitObjects() {
    using Layout = CNST_HUDCustomization;

    BaseController::InitObjects();
    const bool onTheMap = Flow().CurrentState() == GameFlowState::KINGDOM;
    // The top slots are visible only in the KINGDOM state, but InitShortcuts fills them in any
    // state.
    Find(Layout::PATH_CUSTOM_ICONS_TOP)->SetVisible(onTheMap);
    Find(Layout::PATH_DISABLED_EFFECT1)->SetVisible(onTheMap);
    Find(Layout::PATH_QUEST_BAR)->Hide();
    Find(Layout::PATH_HIDE_ICON)->Hide();
    Find(Layout::PATH_MORE_OPTIONS_BUTTON)->Hide();

    Find<ButtonComponent>(Layout::PATH_EXIT_BUTTON)->SubscribeOnPressEvent(this, &HUDCustomizationController::OnExit);
    Find<ButtonComponent>(Layout::PATH_RESET_BUTTON)->SubscribeOnPressEvent(this, &HUDCustomizationController::OnReset);
    Find<ButtonComponent>(Layout::PATH_MORE_OPTIONS_BUTTON)
        ->SubscribeOnPressEvent(this, &HUDCustomizationController::OnMoreOptions);

    leftContainer = Find(Layout::PATH_CUSTOM_ICONS_LEFT);
    topContainer = Find(Layout::PATH_CUSTOM_ICONS_TOP);
    // Both containers must be set by now, because InitShortcuts looks up the slot icons in them.
    InitShortcuts(true);
}

void HUDCustomizationController::Destroy() {
    BaseController::Destroy();
    Game().shortcuts->Save();
}

// Each run replaces the attached ShortcutInfo along with the image, so a press after a reset opens
// the popup with the slot's current info.
void HUDCustomizationController::InitShortcuts(bool subscribe) {
    const ShortcutsManager& shortcuts = *Game().shortcuts;
    const auto show = [&](const ComponentRef& container, int slot, const base::Ref<ShortcutInfo>& info) {
        const auto icon = SlotIcon(container, slot).As<ButtonComponent>();
        icon->SetImage(info->GetIcon())->SetCustomParameter(PARAMETER_NAME_OBJECT_1, info);
        if (subscribe) {
            icon->SubscribeOnPressEvent(this, &HUDCustomizationController::OnCustom);
        }
    };
    // The left container shows what the manager calls the right shortcuts; the slot numbers are
    // the same on both sides.
    for (int slot = 1; slot <= ShortcutsManager::RIGHT_COUNT; ++slot) {
        show(leftContainer, slot, shortcuts.GetRightShortcut(slot));
    }
    for (int slot = 1; slot <= ShortcutsManager::TOP_COUNT; ++slot) {
        show(topContainer, slot, shortcuts.GetTopShortcut(slot));
    }
}

void HUDCustomizationController::OnCustom(const base::Ref<ButtonComponent>& slotIcon) {
    HUDShortcutPopupController::Show(slotIcon->GetCustomParameter<ShortcutInfo>(PARAMETER_NAME_OBJECT_1), slotIcon);
}

void HUDCustomizationController::OnReset() {
    PaxUIManager::ShowLocalizedChoice("Confirm", "POP_UP_CONFIRM_RESET_SETTINGS_CONTENT", "CANCEL", nullptr,
                                      "YES_BUTTON", Guarded([this] {
                                          // The defaults must be in the manager before the redraw,
                                          // which reads the slots back from it.
                                          Game().shortcuts->ToDefault();
                                          Game().shortcuts->Save();
                                          InitShortcuts(false);
                                      }));
}

void HUDCustomizationController::OnExit() {
    UI().Close();
}

void HUDCustomizationController::OnMoreOptions() {
    PaxUIManager::ShowMessage("Not implemented yet!");
}

// Passing the button itself lets OnApply repaint that slot directly, without the screen redrawing
// the others.
void HUDShortcutPopupController::Show(const base::Ref<ShortcutInfo>& shortcut, const base::Ref<BaseComponent>& icon) {
    UI().ShowPopUp(PaxUINames::H_U_D_SHORTCUT_POPUP,
                   ControllerParameters::Empty()->AddParameter(SHORTCUT, shortcut)->AddParameter(ICON, icon));
}

void HUDShortcutPopupController::InitObjects() {
    using Layout = CNST_HUDShortcutPopup;

    BasePopUpController::InitObjects();
    Find(Layout::PATH_ROOT)->SubscribeToClick(this, &HUDShortcutPopupController::OnButtonClose);
    Find<ButtonComponent>(Layout::PATH_BUTTON2)->SubscribeOnPressEvent(this, &HUDShortcutPopupController::OnApply);
    Find<ButtonComponent>(Layout::PATH_BUTTON1)
        ->SubscribeOnPressEvent(this, &HUDShortcutPopupController::OnButtonClose);

    // Set before InitGrid, which reads the slot's edge and its present choice from it.
    _shortcut = Parameters()->GetObject<ShortcutInfo>(SHORTCUT);
    Find(Layout::PATH_TITLE_TEXT)->SetText(_shortcut->GetTitle());
    Find(Layout::PATH_ICON_LEFT)->SetImage(_shortcut->GetIcon());
    Find(Layout::PATH_DESCRIPTION)
        ->SetText(LM::_(_shortcut->IsTop() ? "CUSTOM_UI_SETTINGS_WORLD" : "CUSTOM_UI_SETTINGS_CITY_WORLD"));

    InitGrid(Find<GridComponent>(Layout::PATH_CONTENT));

    // The root closes the popup on a click, so the inner parts get a handler that does nothing;
    // otherwise a tap inside the window could close it.
    for (const char* inner :
         {Layout::PATH_MESSAGE_POPUP_TITLE, Layout::PATH_TILE_CONTAINER1, Layout::PATH_SCROLLVIEW,
          Layout::PATH_DESCRIPTION, Layout::PATH_TWO_BUTTONS_CONTAINER, Layout::PATH_BOTTOM_CONTAINER}) {
        Find(inner)->SubscribeToClick(this, &HUDShortcutPopupController::OnDoNothing);
    }
    Find(Layout::PATH_V_GROUP)->RebuildLayout();
}

void HUDShortcutPopupController::InitGrid(const base::Ref<GridComponent>& grid) {
    // The first cell has no shortcut and stands for leaving the slot empty.
    InitGridElement(grid, nullptr);
    const bool top = _shortcut->IsTop();
    for (const auto& [id, shortcut] : Design().shortcuts->items) {
        if (top ? shortcut->AllowedOnTopSide : shortcut->AllowedOnRightSide) {
            InitGridElement(grid, shortcut);
        }
    }
}

// A cell starts out selected when its shortcut's id equals the slot's dataId or, for the null
// shortcut, when the slot is empty. The shortcut is attached to the cell so that OnApply can read
// it back.
void HUDShortcutPopupController::InitGridElement(const base::Ref<GridComponent>& grid,
                                                 const base::Ref<ShortcutData>& shortcut) {
    const ComponentRef cell = grid->AddChild();
    const bool selected = shortcut ? shortcut->id == _shortcut->dataId : _shortcut->IsEmpty();
    cell->GetChild("Text")->SetText(LM::_(shortcut ? shortcut->LirraKey : "EMPTY"));
    cell->GetChild("CustomIcon")->SetImage(shortcut ? shortcut->GetIcon() : Sprites::PaxMock);
    cell->GetChild("SelectIcon")->SetVisible(selected);
    cell->GetChild("LockIcon")->Hide();
    cell->GetChild("Disabled")->Hide();
    cell->SubscribeToClick(this, &HUDShortcutPopupController::OnGridElement);
    cell->SetCustomParameter(PARAMETER_NAME_OBJECT_1, shortcut);
    if (selected) {
        _selectedGridElement = cell;
    }
}

void HUDShortcutPopupController::OnGridElement(const base::Ref<BaseComponent>& cell) {
    // Nothing is selected yet if the slot's present shortcut is not among the cells listed.
    if (_selectedGridElement) {
        _selectedGridElement->GetChild("SelectIcon")->Hide();
    }
    _selectedGridElement = cell;
    cell->GetChild("SelectIcon")->Show();
}

// With no cell selected the popup just closes. The empty cell yields a null shortcut, which puts
// back the image from the icon's own symbol and removes the slot's shortcut.
void HUDShortcutPopupController::OnApply() {
    if (_selectedGridElement) {
        const auto icon = Parameters()->GetObject<BaseComponent>(ICON);
        const auto shortcut = _selectedGridElement->GetCustomParameter<ShortcutData>(PARAMETER_NAME_OBJECT_1);
        if (shortcut) {
            icon->SetImage(shortcut->GetIcon());
            Game().shortcuts->SetShortcut(_shortcut, *shortcut);
        } else {
            icon->SetImage(icon->Symbol().image);
            Game().shortcuts->RemoveShortcut(_shortcut);
        }
    }
    OnButtonClose();
}

}  // namespace tidecrown
