#pragma once

#include <array>
#include <string>

#include "model/economy/crafting/crafting_manager.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class MaterialItem;
class ScrollListComponent;

/// Every material owned, a cell for each rarity with its count, to be inspected or merged in the craft popup.
class IngredientsPanelController final : public BreadcrumbsController {
public:
    /// The cells of a row, from the left.
    static constexpr std::array<const char*, 4> materialSlots = {"IngredientItem1", "IngredientItem2",
                                                                 "IngredientItem3", "IngredientItem4"};
    static constexpr float SPEED = 1200;

    /// One shown cell.
    struct MaterialConfiguration {
        std::string Code;
        int Rarity = 0;
        int Value = 0;
        base::Ref<MaterialItem> Item;

        /// By name as the player's language sorts it, then the better rarity first.
        static bool Compare(const MaterialConfiguration& a, const MaterialConfiguration& b);
    };

    void InitObjects() override;
    void Destroy() override;

private:
    void SetMaterials(const CraftingManager::Materials& inventory);
    void ShowFrame(const base::Ref<BaseComponent>& cell);
    void OnScrollEnd(const base::Ref<BaseComponent>& cell);
    void PlaceFrameOver(const BaseComponent& cell);
    void HideFrame();
    void OnInfo(const base::Ref<ButtonComponent>& button);
    void OnMerge(const base::Ref<ButtonComponent>& button);
    void OnMateialsUpdated(const CraftingManager::Materials& inventory);

    base::Ref<BaseComponent> frame;
    base::Ref<BaseComponent> hoverShadow;
    base::Ref<ScrollListComponent> scroll;
    float upperLimit = 0;
    float lowerLimit = 0;
};

}  // namespace tidecrown
