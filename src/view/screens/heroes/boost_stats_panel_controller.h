#pragma once

#include <optional>
#include <typeindex>
#include <vector>

#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "model/economy/modifiers/modifier_values.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ButtonComponent;
class HeroPreset;
class ListComponent;
class SpoilerComponent;
class TabGroupComponent;

NAMED_ENUM(BoostsTabsPanel, TOTAL, HERO, OTHER);

/// Modifier class to id to value, as the modifier store keeps them.
using ModifierTable = base::OrderedMap<std::type_index, ModifierValues>;

/// The player's boosts as they would be with one preset leading: all of them, the preset's alone, and the rest.
/// Each table is worked out once between two changes of the modifiers.
class BoostStatsModel final : public base::Object {
public:
    /// Marks every table stale.
    void SetData(const base::Ref<HeroPreset>& preset);
    void UpdateModifiers();
    [[nodiscard]] const ModifierTable& GetTotalModifiers();
    [[nodiscard]] const ModifierTable& GetHeroModifiers();
    [[nodiscard]] const ModifierTable& GetOtherModifiers();

    /// May be null.
    [[nodiscard]] const base::Ref<HeroPreset>& heroPreset() const { return _heroPreset; }
    void SetHeroPreset(const base::Ref<HeroPreset>& preset) { _heroPreset = preset; }
    [[nodiscard]] bool isActivePreset() const { return _isActivePreset; }
    void SetIsActivePreset(bool active) { _isActivePreset = active; }

    /// The class whose group holds the id; none, with a warning, when no group does.
    [[nodiscard]] static std::optional<std::type_index> ClassOf(std::string_view modifierId);

private:
    [[nodiscard]] static ModifierTable CopyModifiers(const ModifierTable& table);
    void RecalculateModifiers();
    void RemoveOldHeroMidifiers(ModifierTable& table) const;
    [[nodiscard]] bool IsStale(BoostsTabsPanel tab) const;

    std::optional<ModifierTable> heroModifiers;
    std::optional<ModifierTable> otherModifiers;
    std::optional<ModifierTable> modifiers;
    std::vector<bool> needUpdate;
    base::Ref<HeroPreset> _heroPreset;
    bool _isActivePreset = false;
};

/// The boosts that apply to the player, by category, on three tabs: all of them, what one preset's hero brings,
/// and the rest.
class BoostStatsPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_HERO_PRESET = "preset";
    static constexpr const char* PARAM_TAB_SELECTED = "tabSelected";
    static constexpr const char* PERCENT = "PERCENT";
    static constexpr const char* BORDER = "Border";
    static constexpr const char* HERO_NAME = "{hero_name}";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    /// A row's number, from its own value alone: a share in per cent after the stat's cap, or a flat amount.
    [[nodiscard]] static double RowValue(std::string_view modifierId, double value);

private:
    void OnTabChanged(const base::Ref<ButtonComponent>& button);
    void AddRow(const std::string& modifierId, double value);
    void SetInformationText();
    void OnModifierChange(const std::string& modifierId);
    void OnButtonInfo();

    base::Ref<TabGroupComponent> tabs;
    base::Ref<BaseComponent> vg;
    base::OrderedMap<std::string, base::Ref<ListComponent>> categoryList;
    base::OrderedMap<std::string, base::Ref<SpoilerComponent>> categorySpoiler;
    base::OrderedMap<std::string, base::Ref<BaseComponent>> categoryBorder;
    BoostsTabsPanel tab = BoostsTabsPanel::TOTAL;
    base::Ref<BoostStatsModel> model;
};

}  // namespace tidecrown
