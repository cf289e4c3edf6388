/*
 * Shows one timer with the items that shorten it, and leaves the panel once that timer is over.
 * InitObjects takes the timer from the panel's parameters and finds the list before BuildList
 * runs, since the rows are chosen from the timer's own speed-up action. Each item row reports its
 * button state through SetButtonsState, and a completion with the same timer id builds the rows
 * anew.
 */
#include "view/screens/city/speed_up_panel_controller.h"

#include "layouts/SpeedUpPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_SpeedUpPanel;

/// Those that fit the timer and can be had, in display order; of two equals, the one sold for gold is first.
ConsumableItemsData::List ItemsFor(const TimerCalv& timer) {
    auto items = Design().consumableItemData->GetItemList({ItemType::SailSpeedUp, ItemType::SpeedUp});
    std::erase_if(items, [&timer](const base::Ref<ItemData>& item) {
        // Speed-up items go with fixed-duration timers and sail speed-ups with percentage timers,
        // so a timer never lists both kinds.
        const auto action = item->type == ItemType::SpeedUp ? TimerCalv::FIXED_DURATION : TimerCalv::PERCENTAGE;
        const bool canBeHad = item->available_in_shop || Game().consumables->GetConsumableAmount(item->code) > 0;
        return action != timer.SpeedUpAction() || !canBeHad;
    });
    std::ranges::stable_sort(items, {}, [](const base::Ref<ItemData>& item) {
        // False sorts before true, hence the negation: with orders 2 (no gold), 2 (gold) and 1,
        // the result is 1, 2 (gold), 2 (no gold). Full ties keep the order of the design data.
        return std::pair(item->display_order, !item->cost.contains(RSS::HARD_CURRENCY));
    });
    return items;
}

}  // namespace

void SpeedUpPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    timerTask = Parameters()->GetObject<TimerCalv>(PARAM_TASK_DATA);
    listComponent = Find<ListComponent>(Layout::PATH_CELL_LIST);
    task = Find<TaskComponent>(Layout::PATH_TASK);

    SetTitle(LM::_("Speed up"));
    const bool takesGold = timerTask->SpeedUpAction() == TimerCalv::FIXED_DURATION;
    Find(Layout::PATH_HARD_CURRENCY)->SetVisible(takesGold);
    Find(Layout::PATH_ALLIANCE_CURRENCY)->SetVisible(!takesGold);
    task->InitTimer([id = timerTask->TimerId()](const base::Ref<TimerCalv>& timer) { return timer->TimerId() == id; },
                    base::Bind(this, &SpeedUpPanelController::OnTimerAction));
    BuildList();
    Game().timers->SubscribeToTimerComplete(this, &SpeedUpPanelController::OnTimerComplete);
}

void SpeedUpPanelController::BuildList() {
    listComponent->ClearRows();
    if (timerTask->IsFreeTimerType()) {
        AddRow()->InitFreeSpeedupItem(timerTask);
    }
    const auto scroll = Find<ScrollListComponent>(Layout::PATH_SCROLLVIEW);
    for (const base::Ref<ItemData>& item : ItemsFor(*timerTask)) {
        // Read before the row is added, so it is the new row's index from zero: 1 for the first
        // item when a free row stands above it.
        const int index = listComponent->Count();
        const base::Ref<ConsumableComponent> row = AddRow();
        row->GetNode().SetName(item->code);
        row->AddParam(timerTask)->InitItem(listComponent, item, true, scroll, index, ShopTab::StoreTab);
    }
}

base::Ref<ConsumableComponent> SpeedUpPanelController::AddRow() {
    return listComponent->AddRow<ConsumableComponent>()->SetOnItemAction(
        base::Bind(this, &SpeedUpPanelController::SetButtonsState));
}

void SpeedUpPanelController::SetButtonsState(ConsumableComponent& acting) {
    for (const base::Ref<ConsumableComponent>& row : listComponent->GetChildrenOfType<ConsumableComponent>()) {
        // The acting row is left out because it looks after its own button; the others load while
        // that button is disabled and are released when it is enabled again.
        if (row != &acting) {
            row->StartLoadingButton(!acting.ButtonIsEnable());
        }
    }
}

void SpeedUpPanelController::OnTimerAction() {
    if (!timerTask->IsComplete()) {
        return;
    }
    // Has to come before PreviousPanel, which would otherwise lead back to the popup of a finished
    // march.
    if (GetPrevBreadcrumbUIObject() == PaxUINames::MARCH_POPUP) {
        RemovePrevBreadcrumb();  // that march is over
    }
    PreviousPanel();
}

void SpeedUpPanelController::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    // Other timers complete too, and they must not rebuild this list.
    if (timer->TimerId() == timerTask->TimerId()) {
        BuildList();
    }
}

}  // namespace tidecrown
