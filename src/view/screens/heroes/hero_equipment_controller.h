#pragma once

#include <optional>

#include "engine/math.h"
#include "model/economy/modifiers/modifier_values.h"
#include "model/network/messages/item_instance.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class Hero;
class HeroPreset;
class ListComponent;
class ScrollviewComponent;
class SpoilerComponent;
class VGComponent;
struct HeroUnequipRequestData;

/// What the equipment screen remembers between openings: the slot shown and whether it compares.
class HeroEquipmentModel final : public base::Object {
public:
    /// None for an empty slot.
    [[nodiscard]] std::optional<ModifierValues> GetCurrentItemModifiers() const;
    void SetModelData(const std::string& slotIndex, const std::string& type, const std::string& hero,
                      const std::string& preset);
    [[nodiscard]] base::Ref<HeroPreset> Preset() const;

    /// Worn in the slot when the screen opened, until the server takes it off.
    std::optional<ItemInstance> currentItem;
    base::Ref<Hero> currentHero;
    std::string heroId;
    std::string presetId;
    std::string slotType;
    std::string slotIndex;
    bool isComparationOn = false;
};

/// One gear cell of one preset: what it wears, the player's other pieces of that type, and how a chosen piece
/// compares with the worn one. Equipping, swapping and taking off go to the server and back to the hero panel.
class HeroEquipmentController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_TYPE = "Type";
    static constexpr const char* PARAM_SLOT_INDEX = "SlotIndex";
    static constexpr const char* PARAM_HERO_ID = "HeroId";
    static constexpr const char* PARAM_PRESET_ID = "PresetId";
    /// The cells of a row of the grid, in order.
    static constexpr std::array<const char*, 4> equipmentItems = {"EquipmentItem1", "EquipmentItem2", "EquipmentItem3",
                                                                  "EquipmentItem4"};

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    /// Candidate minus worn, for each modifier of either; the worn one's alone first, in its order. Without a
    /// candidate, the worn item's own values.
    [[nodiscard]] static ModifierValues CalculateDifferenceOnModifiers(const std::optional<ModifierValues>& equipped,
                                                                       const ModifierValues* selected);
    /// A modifier's value as the table shows it; a loss reads with the opposite of the operation's sign.
    [[nodiscard]] static std::string ModifierText(std::string_view modifierId, double value);

private:
    void UpdateList();
    void SetInfoForEquipmentItem(const base::Ref<BaseComponent>& cell, const ItemInstance& item);
    void SetBottomBar();
    void SetCurrentItemInfo();
    void OnEquippedItemSelected();
    void OnSelectItem(const base::Ref<BaseComponent>& cell);
    void SetModifiers(const ItemInstance& item);
    void SetStats(const ModifierValues& modifiers, int requiredLevel);
    void OnToggleButton();
    void SetSizeStatsScroll(float height);
    void ResizeItemsScroll();
    void MeasureDistances();
    void OnScrollValueChange();
    void OnInfoItem(const base::Ref<ButtonComponent>& button);
    void OnUnequipItem();
    void EquipAndUnequip();
    void OnEquipItem(const ItemInstance& candidate);
    void OnGoToForge();
    [[nodiscard]] std::optional<ItemInstance> SelectedCandidate() const;
    [[nodiscard]] static HeroUnequipRequestData UnequipRequest(const HeroEquipmentModel& model);
    [[nodiscard]] bool HeroCanWear(const ItemInstance& item) const;

    base::Ref<HeroEquipmentModel> _model;
    base::Weak<BaseComponent> currentActiveElement;
    base::Ref<BaseComponent> toggle;
    base::Ref<BaseComponent> equipmentTop;
    base::Ref<BaseComponent> itemEquipedIcon;
    base::Ref<BaseComponent> itemEquipedText;
    base::Ref<BaseComponent> bottomBar;
    base::Ref<VGComponent> VGroup;
    base::Ref<SpoilerComponent> spoiler;
    base::Ref<ListComponent> itemsList;
    base::Ref<ListComponent> statsContentList;
    base::Ref<ScrollviewComponent> itemsScrollview;
    base::Ref<ScrollviewComponent> statsScrollView;
    base::Ref<ButtonComponent> _equipButton;
    base::Ref<ButtonComponent> _unequipButton;
    engine::Color originalTopElementColor{1, 1, 1, 1};
    float minHeightTopElement = 140;
    float initialOffset = 0;
    float initialTopElementHeight = 0;
    float initialIconTopElement = 0;
    float initialTextIconDistance = 0;
    float itemsScollHeight = 0;
    engine::Vec3 initialPositionGemHolder{0};
};

/// Every piece of gear that the player owns, worn or not. A piece opens its details.
class EquipmentsPanelController final : public BreadcrumbsController {
public:
    static constexpr std::array<const char*, 4> _itemsSlots = {"IngredientItem1", "IngredientItem2", "IngredientItem3",
                                                               "IngredientItem4"};

    void InitObjects() override;

private:
    void OnItemPressed(const base::Ref<BaseComponent>& cell);
};

}  // namespace tidecrown
