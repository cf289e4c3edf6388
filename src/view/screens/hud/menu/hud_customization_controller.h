#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class GridComponent;
class ShortcutData;
class ShortcutInfo;

/// The HUD's fourteen shortcut slots, drawn where the HUD has them. A tap on one chooses what it shows;
/// the choice is kept when the screen closes.
class HUDCustomizationController final : public BaseController {
public:
    void InitObjects() override;
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    void Destroy() override;

private:
    /// Only the first call binds the slots' presses, so that redrawing adds none.
    void InitShortcuts(bool subscribe);
    void OnCustom(const base::Ref<ButtonComponent>& slotIcon);
    void OnReset();
    void OnExit();
    void OnMoreOptions();

    base::Ref<BaseComponent> leftContainer;
    base::Ref<BaseComponent> topContainer;
};

/// Chooses the shortcut of one slot, or none, among those its edge allows.
class HUDShortcutPopupController final : public BasePopUpController {
public:
    // Parameter names.
    static constexpr const char* SHORTCUT = "Shortcut";
    static constexpr const char* ICON = "Icon";

    /// `icon` is the slot's element on the customisation screen, which shows the choice.
    static void Show(const base::Ref<ShortcutInfo>& shortcut, const base::Ref<BaseComponent>& icon);

    void InitObjects() override;

private:
    void InitGrid(const base::Ref<GridComponent>& grid);
    void InitGridElement(const base::Ref<GridComponent>& grid, const base::Ref<ShortcutData>& shortcut);
    void OnGridElement(const base::Ref<BaseComponent>& cell);
    void OnApply();

    base::Ref<ShortcutInfo> _shortcut;
    base::Ref<BaseComponent> _selectedGridElement;
};

}  // namespace tidecrown
