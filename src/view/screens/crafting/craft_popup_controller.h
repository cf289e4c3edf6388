#pragma once

#include <array>
#include <string>

#include "model/designdata/types/loots.h"
#include "model/economy/crafting/crafting_manager.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
class TabGroupComponent;

/// One material at every rarity with the count owned of each: to pick a rarity to use, or to merge four of one
/// rarity into one of the next.
class CraftPopupController final : public BasePopUpController {
public:
    enum class TabValue { Info = 0, Merge = 1 };

    static constexpr const char* TAB_VALUE = "tabValue";
    static constexpr const char* MATERIAL_DATA = "data";
    static constexpr const char* ON_USE = "onUse";
    static constexpr const char* ON_MATERIALS_UPDATE = "onMaterialsUpdate";

    static constexpr std::array<const char*, 2> _frames = {"SingleFrame", "DoubleFrame"};
    static constexpr std::array<const char*, 2> _tabs = {"Items_ButtonInfo", "CRAFT_MERGE"};
    static constexpr std::array<const char*, 2> _buttonFunctions = {"Boost_ButtonUse", "CRAFT_MERGE"};

    /// `onUse` gets the rarity picked on the info tab; `onMaterialsUpdated` runs when the popup closes.
    static void Show(TabValue tab, const CraftingCodeRarityPair& material, base::Action<int> onUse,
                     base::Action<> onMaterialsUpdated);

    void InitObjects() override;
    void Destroy() override;

private:
    void SelectItem(int level);
    void OnTabChanged(const base::Ref<ButtonComponent>& tab);
    void OnMateialsUpdated(const CraftingManager::Materials& inventory);
    void OnUseButton();
    void OnMerged();
    void LabelFunctionButton();
    [[nodiscard]] int ShownLevel(int level) const;
    void OnRowPressed(const base::Ref<BaseComponent>& row);

    TabValue _selected = TabValue::Info;
    std::string _materialCode;
    int _materialRarity = 1;
    int _maximumRarityLevel = 6;
    int _chosenRarity = 1;
    base::Ref<BaseComponent> _frameContainer;
    base::Ref<BaseComponent> _frame;
    base::Ref<BaseComponent> _arrow;
    base::Ref<ButtonComponent> _functionButton;
    base::Ref<TabGroupComponent> _tabGroup;
    base::Ref<ListComponent> _list;
    float _raritySize = 0;
    float _initialPos = 0;
    float _arrowOffset = 0;
    base::Action<int> _onUse;
    base::Action<> _onMaterialsUpdated;
    bool _enabled = true;
};

}  // namespace tidecrown
