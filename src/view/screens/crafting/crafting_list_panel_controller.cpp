/*
 * Builds one cell for each item of the slot type in the panel's parameters, and passes a pressed
 * craft on to the lottery panel. AddCell settles whether an item can be crafted while it builds
 * the cell: the hero's level and each material must pass, and the result drives the check icon and
 * the button. The stats part goes through ConfigureStats, which turns rarities into chances,
 * writes them on the tabs and fills the table. The static methods work only on the widgets handed
 * to them, which lets the lottery panel use several of them on its own tabs and task row.
 */
#include "view/screens/crafting/crafting_list_panel_controller.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/canvas/layout/layout_groups.h"
#include "layouts/CraftingListPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CraftingListPanel;

constexpr const char* CELL_ICON = "ItemTop/ItemIcon";
constexpr const char* CELL_TITLE = "ItemTop/TitleText";
constexpr const char* CELL_LEVEL = "ItemTop/LevelText";
constexpr const char* CELL_SET = "ItemTop/SetText";
constexpr const char* CELL_CRAFT = "ItemTop/CraftButton";
constexpr const char* CELL_REQUIREMENTS = "ReqContent";
constexpr const char* CELL_REQUIREMENTS_SPOILER = "RequirementsSpoiler";
constexpr const char* CELL_CROSS_ICON = "RequirementsSpoiler/CrossIcon";
constexpr const char* CELL_STATS_SPOILER = "StatsSpoiler";
constexpr const char* CELL_STATS = "VGroup";
constexpr const char* STATS_TABS = "StatsTabs";
constexpr const char* STATS_LIST = "TableList";

constexpr const char* ROW_NAME = "Name";
constexpr const char* ROW_ICON = "Icon";
constexpr const char* ROW_ACTION = "Action";
constexpr const char* COLUMN_1 = "Column1";
constexpr const char* COLUMN_2 = "Column2";

constexpr const char* FRAME_COUNT = "IngredientLabel/Text";
constexpr const char* FRAME_NAME = "IngredientName";
constexpr const char* FRAME_ICON = "IngredientIcon/Icon";
constexpr const char* FRAME_BACKGROUND = "IngredientIcon/Bg";

/// The rarity that a tab stands for.
int LevelOf(const ButtonRef& tab) {
    // DisplayChances writes this parameter, so it has to run on a tab group before a tab's rarity
    // is read.
    return tab->GetCustomParameter<int>(BaseController::PARAMETER_NAME_INT_1);
}

/// What the item gives at a rarity; nothing for a rarity that its table lacks.
const base::OrderedMap<std::string, float>& ModifiersAt(const HeroItem& item, int level) {
    // Static because the function returns a reference: a local map would be gone before the caller
    // could read it.
    static const base::OrderedMap<std::string, float> none;
    // Rarities count from 1 and the table from 0, so rarity 3 reads levels[2]. With five levels,
    // both 0 and 6 give the empty map.
    return level >= 1 && level <= static_cast<int>(item.levels.size()) ? item.levels[level - 1]->modifiers : none;
}

// Rarity 1 is the first tab. A rarity outside the group goes to the nearest end: with five tabs, 0
// gives the first and 9 the last. The group must hold at least one tab.
ButtonRef TabAt(const TabGroupComponent& tabs, int level) {
    const std::vector<ButtonRef>& buttons = tabs.ButtonList();
    return buttons.at(std::clamp(level, 1, static_cast<int>(buttons.size())) - 1);
}

}  // namespace

void CraftingListPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    const std::string type = Parameters()->GetString(TYPE);
    _cellList = Find<ListComponent>(Layout::PATH_CELL_LIST);
    for (const base::Ref<HeroItem>& item : Design().heroItemsData->GetOrderedItemsForType(type)) {
        AddCell(item);
    }
    Find(Layout::PATH_TYPE_HEADING)->SetText(LM::_(type));
    SetTask(Find<TaskComponent>(Layout::PATH_TASK), base::Bind(this, &CraftingListPanelController::OnTaskStateChanged));
    // Lays the panel out for the state at opening; later changes come through the callback. This
    // follows SetTask because it reads the state of the row that SetTask has just bound or hidden,
    // and it needs _cellList to be set.
    OnTaskStateChanged();
}

// Stock and hero level are read once, here. No other method of this class refreshes a cell, so a
// later change in either does not reach a cell already built.
void CraftingListPanelController::AddCell(const base::Ref<HeroItem>& item) {
    const CraftingManager& crafting = *Game().craftingMechanic;
    const ComponentRef cell = _cellList->AddRow();
    cell->Find(CELL_ICON)->SetImage(Sprites::GetMaterialOrGearByIcon(item->icon));
    cell->Find(CELL_TITLE)->SetText(LM::_(item->lirra_key));
    cell->Find(CELL_LEVEL)->SetText(fmt::format(FORMAT, LM::_("Lvl"), item->hero_level));
    cell->Find(CELL_SET)->SetText(LM::_("CRAFT_SET", {{SET, LM::_(item->set_lirra_key)}}));

    ListComponent& requirements = *cell->Find<ListComponent>(CELL_REQUIREMENTS);
    requirements.ClearRows();
    // The hero's row comes first and its result is the starting value; the materials below can
    // only turn it to false.
    bool craftable = AddHeroRequirement(requirements, *item);
    std::vector<std::string> codes = item->materials.Keys();
    std::ranges::sort(codes);
    for (const base::Ref<MaterialItem>& material : Design().materialsData->GetMaterials(codes)) {
        const ComponentRef row = requirements.AddRow();
        row->Find(ROW_ICON)->SetImage(material->Sprite());
        row->Find(ROW_NAME)->SetText(material->Text());
        // The recipe gives the lowest rarity it accepts. With 2 asked for, a player who owns the
        // material only at 3 still passes, through the second check.
        const int least = item->materials.at(material->code);
        const bool owned = crafting.HasMaterialOfRarity(material->code, least) ||
                           crafting.HasMaterialOfBetterRarity(material->code, least);
        const ButtonRef mark = row->Find<ButtonComponent>(ROW_ACTION);
        mark->SetImage(Sprites::PaxReqOK)->SetRaycastTarget(false);
        mark->SetVisible(owned);
        // One missing material settles the outcome, but the loop goes on so that each material
        // still gets its row.
        craftable = craftable && owned;
    }
    cell->Find(CELL_CROSS_ICON)->SetImage(craftable ? Sprites::PaxCheckIcon : nullptr);

    _statsVg = cell->Find(CELL_STATS);
    // The chances shown assume the best rarity owned of each material; the lottery panel starts
    // from the same set and lets the player change it.
    ConfigureStats(crafting.GetMaterialsHighestLevelsOwned(item->materials), item,
                   _statsVg->Find<TabGroupComponent>(STATS_TABS), _statsVg->Find<ListComponent>(STATS_LIST));

    const ButtonRef craft = cell->Find<ButtonComponent>(CELL_CRAFT);
    craft->SetEnabled(craftable);
    craft->SetText(LM::_("BUTTON_CRAFT"));
    // The button carries its item, so one handler serves the cells: OnCraftPressed reads the item
    // back from the button pressed.
    craft->SetCustomParameter(PARAMETER_NAME_OBJECT_1, item);
    if (craftable) {
        craft->SubscribeOnPressEvent(this, &CraftingListPanelController::OnCraftPressed);
    }
    // Both parts start closed. Opening or closing one changes the height of its cell, so the list
    // and the panel around it have to be laid out again.
    for (const char* spoiler : {CELL_REQUIREMENTS_SPOILER, CELL_STATS_SPOILER}) {
        cell->Find<SpoilerComponent>(spoiler)->SetShown(false)->SubscribeOnPressEvent(
            Guarded([this](bool) { Rebuild(*this); }));
    }
}

bool CraftingListPanelController::AddHeroRequirement(ListComponent& requirements, const HeroItem& item) {
    // A player without a leader counts as level 0, and shows no portrait.
    const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
    const base::Ref<Hero> hero = preset ? preset->hero : nullptr;
    const int level = hero ? hero->level : 0;
    const ComponentRef row = requirements.AddRow();
    row->Find(ROW_NAME)->SetText(LM::_("CRAFT_HERO_LEVEL_REQUIREMENT", {{CRT_LVL, level}, {REQ_LVL, item.hero_level}}));
    row->Find(ROW_ICON)->SetImage(hero && hero->heroData ? hero->heroData->GetIcon() : nullptr);
    // Equal levels are enough: an item of level 10 passes with a hero of 10 and fails with 9. An
    // item that asks for level 0 passes even without a hero.
    const bool met = level >= item.hero_level;
    const ButtonRef mark = row->Find<ButtonComponent>(ROW_ACTION);
    mark->SetImage(met ? Sprites::PaxReqOK : Sprites::PaxReqFind)->SetRaycastTarget(false);
    mark->SetVisible(met);
    return met;
}

void CraftingListPanelController::OnCraftPressed(const base::Ref<ButtonComponent>& button) {
    CallNextPanel(PaxUINames::CRAFTING_LOTTERY_PANEL,
                  ControllerParameters::Empty()->AddParameter(
                      "Item", button->GetCustomParameter<HeroItem>(PARAMETER_NAME_OBJECT_1)));
}

void CraftingListPanelController::OnTaskStateChanged() {
    PlaceBelowTask(Find<TaskComponent>(Layout::PATH_TASK), *Find(Layout::PATH_TASK_CONTAINER), *_cellList);
}

int CraftingListPanelController::ConfigureStats(const MaterialSet& materialLevels, const base::Ref<HeroItem>& item,
                                                const base::Ref<TabGroupComponent>& tabs,
                                                const base::Ref<ListComponent>& list) {
    const Chances chances = CraftingManager::Lottery(materialLevels);
    // Must come before the subscription below, since its handler reads the rarity that this call
    // stores on each tab.
    DisplayChances(chances, *tabs);
    // The handler keeps the item alive but holds the list weakly, so it does not extend the life
    // of the list, and a tab picked after the list is gone does nothing.
    tabs->SubscribeOnSelectionChangedEvent(list.Get(),
                                           [item, list = base::Weak<ListComponent>(list)](const ButtonRef& tab) {
                                               if (const base::Ref<ListComponent> stats = list.Lock()) {
                                                   DisplayStats(*stats, ModifiersAt(*item, LevelOf(tab)));
                                               }
                                           });
    int level = 1;
    double best = -1;
    for (const auto& [rarity, chance] : chances) {
        // A tie goes to the higher rarity. With 40, 40 and 20 for rarities 1 to 3, rarity 1 leads
        // first, 2 takes over on the tie and 3 loses. DisplayChances chose tab 1 for the same
        // numbers, so the selection is made again below. Starting best at -1 lets even a chance of
        // 0 count.
        if (chance > best || (chance == best && rarity > level)) {
            best = chance;
            level = rarity;
        }
    }
    // Lifts a key below 1 to the first rarity: chances that hold only rarity 0 end at 1. Empty
    // chances leave the starting value of 1.
    level = std::max(level, 1);
    DisplayStats(*list, ModifiersAt(*item, level));
    tabs->SetSelected(TabAt(*tabs, level));
    return level;
}

void CraftingListPanelController::DisplayChances(const Chances& chances, TabGroupComponent& tabs) {
    ButtonRef candidate;
    double highest = 0;
    int level = 0;
    for (const ButtonRef& tab : tabs.ButtonList()) {
        // A tab's place in the group is its rarity, so the order of the tabs matters: the first
        // stands for 1.
        ++level;
        const double chance = chances.ValueOr(level);
        tab->SetText(fmt::format(CHANCE_FORMAT, base::FormatNumber(chance, "0.#")));
        // The label is rounded for display; this parameter takes the chance before that rounding.
        tab->SetCustomParameter(PARAMETER_NAME_STRING_1, base::ToText(chance));
        tab->SetCustomParameter(PARAMETER_NAME_INT_1, level);
        // The first tab is taken whatever its chance, so a group with tabs gets a selection even
        // when each chance is 0. After that only a greater chance wins: 10, 45, 45 selects the
        // second tab.
        if (!candidate || chance > highest) {
            candidate = tab;
            highest = std::max(highest, chance);
        }
    }
    if (candidate) {
        tabs.SetSelected(candidate);
    }
}

void CraftingListPanelController::DisplayStats(ListComponent& list,
                                               const base::OrderedMap<std::string, float>& modifiers) {
    // The same list is filled again for each rarity picked, so the old rows go first. An empty map
    // leaves an empty table.
    list.ClearRows();
    for (const auto& [id, value] : modifiers) {
        const ComponentRef row = list.AddRow();
        row->Find(COLUMN_1)->SetText(ModifiersData::NameOf(id));
        row->Find(COLUMN_2)->SetText(Formatter::FormatStat(value));
    }
}

bool CraftingListPanelController::SetTask(const base::Ref<TaskComponent>& task, base::Action<> stateAction) {
    // The answer depends only on the player's timers, not on the row. Without a craft timer the
    // row is hidden and stateAction is dropped.
    if (!Game().timers->HasTimerTypeOf(TimerOwner::my_user, TimerType::craft)) {
        if (task) {
            task->Hide();
        }
        return false;
    }
    if (task) {
        task->InitTimer([](const base::Ref<TimerCalv>& timer) { return timer->timerType() == TimerType::craft; },
                        std::move(stateAction));
    }
    return true;
}

void CraftingListPanelController::ConfigureItemFrame(BaseComponent& cell, const std::string& code, int level,
                                                     int count) {
    cell.Find(FRAME_COUNT)->SetText(std::to_string(count));
    // Takes the first result without a check, so the code must be one that the materials table
    // knows.
    const base::Ref<MaterialItem> material = Design().materialsData->GetMaterials({code}).front();
    cell.Find(FRAME_NAME)->SetText(material->Text());
    cell.Find(FRAME_ICON)->SetImage(material->Sprite());
    cell.Find(FRAME_BACKGROUND)->SetImage(Sprites::GetBackgroundForRarity(std::to_string(level)));
}

void CraftingListPanelController::PlaceBelowTask(const base::Ref<TaskComponent>& task, BaseComponent& container,
                                                 BaseComponent& list) {
    const bool running = task->State();
    container.SetVisible(running);
    if (engine::LayoutGroup* group = list.FindComponent<engine::LayoutGroup>()) {
        engine::Padding padding = group->GetPadding();
        // The padding is set, not added to, so repeated calls do not pile up. A container 120 high
        // gives a top of 120 while a craft runs and 0 once it has ended; the other sides keep
        // their values.
        padding.top = running ? container.GetRect().Height() : 0;
        group->SetPadding(padding);
    }
    list.MarkForRebuild();
}

void CraftingListPanelController::Rebuild(CraftingListPanelController& panel) {
    panel._cellList->MarkForRebuild();
    if (const ComponentRef root = panel.RootComponent()) {
        root->MarkForRebuild();
    }
}

}  // namespace tidecrown
