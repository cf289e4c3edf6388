#pragma once

#include <array>

#include "model/registry/registered_icons.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class SpriteConfig;

/// The forge: a menu of crafting, the materials and the crafted equipment, and, one step further into
/// crafting, the slot types of equipment. Which page shows depends only on the step before.
class ForgePanelController final : public BreadcrumbsController {
public:
    /// The entries of the menu, in their order: a text key each.
    static constexpr std::array<const char*, 3> fields = {"PRG_CRAFTING", "CRAFT_INGREDIENTS",
                                                          "CRAFT_CRAFTED_EQUIPMENT"};
    /// The screen that each entry opens.
    static constexpr std::array<const char*, 3> panels = {"ForgePanel", "IngredientsPanel", "EquipmentsPanel"};
    /// The icon of each entry.
    static const std::array<const RegisteredIcons::IconConfig*, 3> panelsIcons;

    void InitObjects() override;

private:
    void ShowItemTypes();
    void ShowMenu();
    [[nodiscard]] base::Ref<BaseComponent> AddRow(std::string_view title, const SpriteConfig* icon,
                                                  std::string_view target);
    void OnTypePressed(const base::Ref<ButtonComponent>& row);
    void OnEntryPressed(const base::Ref<ButtonComponent>& row);
    void OnTaskStateChanged();

    base::Ref<ListComponent> list;
};

}  // namespace tidecrown
