/*
 * Shows boosts on two screens: a list of categories with the owned count and running timer of
 * each, and the items of one category. The first screen stores the category on its tappable
 * components and passes it on as a parameter, from which the second builds its list. Both take
 * items from byBoostCategory and names from BoostCategories::Title. The item screen is rebuilt
 * whole after each item action, so its timers and rows match the new state.
 */
#include "view/screens/shop/boost_panels.h"

#include <algorithm>
#include <regex>

#include "base/log.h"
#include "layouts/BoostListPanel.h"
#include "layouts/BoostPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* PROGRESS_BAR_CONTAINER = "ProgressBarContainer";

// Built once on first use, because compiling a std::regex is costly. It ignores case and takes a
// single digit: "RSS2" matches whole, while "rss12" matches only as "rss1".
const std::regex& ResourceRegex() {
    static const std::regex pattern("rss[0-9]", std::regex::icase);
    return pattern;
}

const std::regex& NumberRegex() {
    static const std::regex pattern("[0-9]");
    return pattern;
}

/// A kind without a stat is shown by its code, and without an icon.
base::Ref<StatData> StatOf(std::string_view category) {
    base::Ref<StatData> stat = StatsData::GetStat(category);
    if (!stat) {
        base::Log::Warning("Missing stat: {}", category);
    }
    return stat;
}

const ConsumableItemsData::List& ItemsOf(std::string_view category) {
    // A static empty list lets the function return a reference even for an unknown category, with
    // no copy and no dangling.
    static const ConsumableItemsData::List none;
    const auto* items = Design().consumableItemData->byBoostCategory.Find(category);
    return items ? *items : none;
}

}  // namespace

std::string BoostCategories::Title(std::string_view category) {
    const base::Ref<StatData> stat = StatsData::GetStat(category);
    if (!stat) {
        return std::string(category);
    }
    std::smatch resource;
    // The match results point into the searched string, so stat->id has to outlive them; stat
    // keeps it alive here.
    if (std::regex_search(stat->id, resource, ResourceRegex())) {
        std::smatch number;
        // The match needs a named string, since std::regex_search refuses a temporary when it
        // fills a std::smatch. Searching only this part keeps other digits of the id out: an id
        // such as "t4_rss2" gives "rss2", then "2", then the key "Resource2". The digit is there
        // by the first pattern, so the second search can't fail.
        const std::string matched = resource.str();
        std::regex_search(matched, number, NumberRegex());
        return LM::_(stat->lirra_key, {{"{ResourceType}", LM::_("Resource" + number.str())}});
    }
    return LM::_(stat->lirra_key);
}

void BoostListPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    std::vector<std::string> categories = Design().consumableItemData->byBoostCategory.Keys();
    // Sorted by code, so the order of the rows does not depend on the order in which Keys returns
    // them.
    std::ranges::sort(categories);
    for (const std::string& category : categories) {
        const ConsumableItemsData::List& items = ItemsOf(category);
        // The first item speaks for its whole category: its type decides whether the row appears
        // and is later used to look up the timer. The empty test must come first, as front() on an
        // empty list is undefined.
        if (!items.empty() && items.front()->type != ItemType::AntiScout) {
            AddCategory(category, *items.front());
        }
    }
}

void BoostListPanelController::AddCategory(const std::string& category, const ItemData& first) {
    using Layout = CNST_BoostListPanel;

    const ComponentRef row = Find<ListComponent>(Layout::PATH_MENU_LIST)->AddRow();
    const base::Ref<StatData> stat = StatOf(category);
    row->GetChild("TitleText")->SetText(BoostCategories::Title(category));
    row->GetChild("ItemIcon")->SetImage(stat ? stat->GetIcon() : nullptr);
    const int count = Game().consumables->GetConsumableAmountByBoostCategory(category);
    row->GetChild("Own")->SetVisible(count > 0);
    row->Find("Own/OwnNumber")->SetText(std::to_string(count));
    row->GetChild<TaskComponent>(PROGRESS_BAR_CONTAINER)
        ->InitTimer(ConsumableManager::GetTimerByBoostCategory(first.type, category));

    // The category is stored on the row and again on the arrow, because OnRightArrow reads it from
    // whichever of the two was tapped.
    row->SetCustomParameter(PARAMETER_NAME_STRING_1, category);
    row->ClearAllEvents()->SubscribeToClick(this, &BoostListPanelController::OnRightArrow);
    const ButtonRef arrow = row->GetChild<ButtonComponent>("ArrowRight");
    arrow->SetCustomParameter(PARAMETER_NAME_STRING_1, category);
    arrow->ClearButtonEvents()->SubscribeOnPressEvent(this,
                                                      [this](const ButtonRef& pressed) { OnRightArrow(pressed); });
}

void BoostListPanelController::OnRightArrow(const ComponentRef& tapped) {
    CallNextPanel(PaxUINames::BOOST_PANEL, ControllerParameters::Empty()->AddParameter(
                                               BoostPanelController::PARAM_CATEGORY,
                                               tapped->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1)));
}

void BoostPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    category = Parameters()->GetString(PARAM_CATEGORY);
    SetTitle(BoostCategories::Title(category));
    CreateList();
}

/// The cheaper of two items of the same place comes first.
void BoostPanelController::CreateList() {
    using Layout = CNST_BoostPanel;

    // This must be a copy: ItemsOf returns a reference to the shared design data, which the sort
    // would otherwise have to reorder.
    ConsumableItemsData::List items = ItemsOf(category);
    // The pair compares display_order first and cost second: (2, 100), (1, 500), (1, 200) become
    // (1, 200), (1, 500), (2, 100).
    std::ranges::stable_sort(
        items, {}, [](const base::Ref<ItemData>& item) { return std::pair(item->display_order, item->GetCost()); });
    const auto list = Find<ListComponent>(Layout::PATH_MENU_LIST);
    list->ClearRows();
    for (const base::Ref<ItemData>& item : items) {
        const auto row = list->AddRow<ConsumableComponent>();
        row->InitItem(list, item, true, nullptr, -1, ShopTab::StoreTab)
            ->SetOnItemAction(base::Bind(this, &BoostPanelController::OnItemAction));
        row->GetChild<TaskComponent>(PROGRESS_BAR_CONTAINER)->InitTimer(GetTimer(*item));
    }
}

void BoostPanelController::OnItemAction(ConsumableComponent& /*row*/) {
    // Using an item can start a boost and so move the progress bar to another row, hence the full
    // rebuild. It clears the rows, the one passed in included, so nothing here may use that row
    // afterwards.
    CreateList();
}

/// The bar stands on every item whose duration is that of the running boost, to the nearest second.
base::Ref<TimerCalv> BoostPanelController::GetTimer(const ItemData& item) const {
    if (item.BoostUI().empty()) {
        return nullptr;
    }
    base::Ref<TimerCalv> timer = ConsumableManager::GetTimerByBoostCategory(item.type, category);
    // The running time is a fraction, so it is rounded before the comparison: 3599.7 becomes 3600
    // and matches an item of 3600, but not one of 7200. Without a running boost there is no timer,
    // and the bar gets null.
    if (!timer || base::RoundToInt(timer->TotalTime()) != item.Duration()) {
        return nullptr;
    }
    return timer;
}

}  // namespace tidecrown
