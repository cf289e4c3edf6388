#pragma once

#include <array>

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class CraftingModel;
class FilledImageComponent;
class TabGroupComponent;
class TaskComponent;
class TimerCalv;
struct NormalCraftingResponseData;

/// The last step of crafting: the item with the materials chosen for it, the chance of each rarity, and the
/// price of crafting it over time or at once for gold. A finished craft leads back to the forge's menu.
class CraftingPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* ITEM = "Item";
    static constexpr const char* MATERIALS_SET = "MaterialsSet";
    /// The slots of a recipe's materials, in the order of their codes.
    static constexpr std::array<const char*, 4> _materialSlots = {"IngredientItem1", "IngredientItem2",
                                                                  "IngredientItem3", "IngredientItem4"};
    /// Seconds of one turn of the ring.
    static constexpr float ANIMATION_DURATION = 2;

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    /// Shows the craft bar, and lets each button be pressed when it can be paid: one craft runs at a time.
    void EnableCrafting();

    /// While a craft runs, the way back skips the choice of materials that it used.
    static bool ValidateParameters(const ControllerParameters& parameters);

private:
    void FillMaterials();
    void HideWhatIsMissing();
    void ShowFinalState();
    void UpdateContructionTime();
    void UpdateTaskBackground();
    void PlayRing(bool play);
    void OnTabChange(const base::Ref<ButtonComponent>& tab);
    void OnTaskStateChanged();
    void OnCancelTimer();
    void SetBackground(int level);

    void OnInstantPressed();
    void OnProceedInstant();
    void DoOnCancel();
    void OnCraftPressed();
    void StartLoading();
    void OnCraftFailed(int code);
    void OnInstantCraftSuccess();
    void OnCraftSuccess(const NormalCraftingResponseData& response);
    void ReturnToForge();

    base::Ref<CraftingModel> _model;
    base::Ref<FilledImageComponent> _left;
    base::Ref<FilledImageComponent> _right;
    base::Ref<TaskComponent> _task;
    base::Ref<ButtonComponent> _craft;
    base::Ref<ButtonComponent> _instantCraft;
    base::Ref<BaseComponent> _craftBar;
};

}  // namespace tidecrown
