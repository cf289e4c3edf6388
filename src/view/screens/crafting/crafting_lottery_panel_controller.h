#pragma once

#include <array>
#include <string>

#include "base/ordered_map.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class HeroItem;
class ScrollListComponent;
class ScrollviewComponent;

/// The choice of the rarity of each material of a recipe, with the chance that it gives of each rarity of the
/// item, before the item is crafted. The server draws the rarity.
class CraftingLotteryPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* ITEM = "Item";
    /// The choice to restore on coming back.
    static constexpr const char* MATERIALS_SET = "MaterialsSet";
    /// Units a second of every scroll that the panel makes.
    static constexpr float SPEED = 1200;
    static constexpr const char* LEVEL_FORMAT = "{0}: {1}";
    static constexpr std::array<const char*, 4> _materialSlots = {
        "Root/IngredientsSlotsContainer/IngredientSlot1", "Root/IngredientsSlotsContainer/IngredientSlot2",
        "Root/IngredientsSlotsContainer/IngredientSlot3", "Root/IngredientsSlotsContainer/IngredientSlot4"};

    void InitObjects() override;

    /// The position of the slot's first row of that rarity, or 0.
    [[nodiscard]] static int GetIndexByRarity(const ScrollListComponent& scroll, int level);
    /// Scrolls the slot to the row of that rarity at once.
    static void SetSelectedRarity(ScrollListComponent& scroll, int level);

private:
    void BindSlot(size_t index, const std::string& code);
    /// One row for each rarity owned, the best on top; a placeholder when none is.
    void BuildSlotContainer(BaseComponent& slot, const std::string& code);
    void MoveSlot(const base::Ref<ScrollListComponent>& scroll, int step);
    void OnEndDrag(const base::Ref<BaseComponent>& scroll);
    void UpdateStats(const base::Ref<ScrollviewComponent>& scroll, int index);
    void ShowFrame(const base::Ref<BaseComponent>& scroll);
    void HideFrame();
    void OnInfo(const base::Ref<ButtonComponent>& button);
    void OnChosenRarityUse(int level);
    void RepopulateListValues();
    void RedrawChances();
    void OnNext();
    [[nodiscard]] std::vector<base::Ref<ScrollListComponent>> Slots() const;

    base::Ref<HeroItem> _item;
    base::OrderedMap<std::string, int> _materialsSet;
    base::Ref<BaseComponent> _statsContainer;
    base::Ref<BaseComponent> _frame;
    base::Ref<BaseComponent> _hoverShadow;
    base::Ref<ButtonComponent> _craftButton;
    base::Ref<ScrollListComponent> _clickedScroll;
    bool _isScrolling = false;
};

}  // namespace tidecrown
