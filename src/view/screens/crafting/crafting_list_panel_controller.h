#pragma once

#include <string>

#include "base/ordered_map.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class HeroItem;
class ListComponent;
class TabGroupComponent;
class TaskComponent;

/// Every piece of equipment of one slot type, each with what crafting it needs, the chance of each rarity with
/// the best materials owned, and what it gives at each rarity. Also the parts that every forge screen shares.
class CraftingListPanelController final : public BreadcrumbsController {
public:
    /// The slot type, which is also the key of the heading.
    static constexpr const char* TYPE = "Type";
    static constexpr const char* FORMAT = "{0}: {1}";
    static constexpr const char* CHANCE_FORMAT = "{0}%";
    static constexpr const char* CRT_LVL = "{CurrentLevel}";
    static constexpr const char* REQ_LVL = "{RequiredLevel}";
    static constexpr const char* SET = "{HeroName}";

    /// Material code to rarity; 0 for a material owned at none.
    using MaterialSet = base::OrderedMap<std::string, int>;
    /// Rarity to chance in per cent.
    using Chances = base::OrderedMap<int, double>;

    void InitObjects() override;

    /// Writes the chances of the set onto the tabs, selects the likeliest rarity (the higher one of a tie) and
    /// lists what the item gives at it. A tab picked later lists its own rarity. Gives the rarity selected.
    static int ConfigureStats(const MaterialSet& materialLevels, const base::Ref<HeroItem>& item,
                              const base::Ref<TabGroupComponent>& tabs, const base::Ref<ListComponent>& list);
    /// Selects the first tab whose chance beats all before it: of a tie, the lower rarity.
    static void DisplayChances(const Chances& chances, TabGroupComponent& tabs);
    static void DisplayStats(ListComponent& list, const base::OrderedMap<std::string, float>& modifiers);
    /// Binds the row to the player's craft, if there is one; a null row is only asked about.
    static bool SetTask(const base::Ref<TaskComponent>& task, base::Action<> stateAction);
    /// Fills a material's cell: count, name, icon and the frame of its rarity.
    static void ConfigureItemFrame(BaseComponent& cell, const std::string& code, int level, int count);
    /// Shows the task's container while a craft runs, and starts the list below it.
    static void PlaceBelowTask(const base::Ref<TaskComponent>& task, BaseComponent& container, BaseComponent& list);
    /// Lays the cells out again, then the panel.
    static void Rebuild(CraftingListPanelController& panel);

private:
    void AddCell(const base::Ref<HeroItem>& item);
    /// Whether the active hero is of the level that the item needs.
    bool AddHeroRequirement(ListComponent& requirements, const HeroItem& item);
    void OnCraftPressed(const base::Ref<ButtonComponent>& button);
    void OnTaskStateChanged();

    base::Ref<ListComponent> _cellList;
    base::Ref<BaseComponent> _statsVg;
};

}  // namespace tidecrown
