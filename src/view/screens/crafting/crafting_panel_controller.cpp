/*
 * Shows an item with the materials chosen for it and starts its craft, either over time or at once
 * for gold. PrepareModel fills the model and subscribes to its events, then InitObjects finds the
 * widgets, takes up a running craft and lets ShowFinalState decide between leaving, hiding the
 * craft bar and offering the buttons. A press goes through CraftingManager::Craft to the model,
 * whose events bring the result back to the panel. The timer of the last craft is global state
 * outside the panel, because the static ValidateParameters reads it without an instance.
 */
#include "view/screens/crafting/crafting_panel_controller.h"

#include <algorithm>

#include "base/globals.h"
#include "layouts/CraftingPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/modifiers/crafting_context.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/timer_extra_data.h"
#include "view/screens/city/instant_purchase.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/screens/crafting/crafting_model.h"
#include "view/screens/heroes/items/price_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_CraftingPanel;

// This path and the two below are searched from the panel and belong to the item being crafted,
// while SLOT_ICON and SLOT_BACKGROUND are searched from a material's slot.
constexpr const char* ITEM_NAME = "Root/IngredientsContainer/IngredientItem2/IngredientName";
constexpr const char* ITEM_ICON = "Root/IngredientsContainer/IngredientItem2/IngredientIcon/Icon";
constexpr const char* ITEM_BACKGROUND = "Root/IngredientsContainer/IngredientItem2/IngredientIcon/Bg";
constexpr const char* SLOT_ICON = "IngredientIcon/Icon";
constexpr const char* SLOT_BACKGROUND = "IngredientIcon/Bg";
constexpr const char* CRAFT_TIME = "UpgradeTimer/Time";
// Compared with the screen the player came from, in ShowFinalState.
constexpr const char* SPEED_UP_PANEL = "SpeedUpPanel";
constexpr float HALF_SEEN = 0.5F;
/// The lottery, the list of a slot type and the page of slot types.
constexpr int STEPS_INTO_CRAFTING = 3;

/// The craft that a crafting panel bound last, also once the panel is gone.
struct LastCraft {
    // Null while no craft is tracked: after a cancel, after the return to the forge, or when
    // InitObjects finds no running task.
    base::Ref<TimerCalv> timer;
};

// Returns a reference, so an assignment to LastTimer() replaces the shared timer itself.
base::Ref<TimerCalv>& LastTimer() {
    return base::Global<LastCraft>().timer;
}

// FillMaterials and HideWhatIsMissing both number the slots by this order, so an index means the
// same material in both. Codes "b" and "a" put "a" into the first slot.
std::vector<std::string> SortedCodes(const HeroItem& item) {
    std::vector<std::string> codes = item.materials.Keys();
    std::ranges::sort(codes);
    return codes;
}

}  // namespace

// Both parameters must be present, as the materials set is dereferenced without a check.
// UpdateContructionTime is subscribed here but writes into _craftBar, which InitObjects finds, so
// the context should not change in between.
void CraftingPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<CraftingModel>();
    _model->SetItem(Parameters()->GetObject<HeroItem>(ITEM));
    _model->materialsSet = *Parameters()->GetObject<base::OrderedMap<std::string, int>>(MATERIALS_SET);
    _model->InitPrices();
    _model->craftingContext->contextModifiedEvent.Add(this, &CraftingPanelController::UpdateContructionTime);
    _model->onInstantCraftAction.Add(this, &CraftingPanelController::OnInstantCraftSuccess);
    _model->onNormalCraftAction.Add(this, &CraftingPanelController::OnCraftSuccess);
}

// The callbacks of a pending craft hold the model beyond the panel's life. Without these removals
// a late answer would raise an event on a panel that is gone.
void CraftingPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    if (!_model) {  // a refused bag prepares nothing
        return;
    }
    _model->craftingContext->contextModifiedEvent.Remove(this, &CraftingPanelController::UpdateContructionTime);
    _model->onInstantCraftAction.Remove(this, &CraftingPanelController::OnInstantCraftSuccess);
    _model->onNormalCraftAction.Remove(this, &CraftingPanelController::OnCraftSuccess);
}

// The order matters: _craftBar is needed by UpdateContructionTime, the two ring halves by
// PlayRing, and _task by UpdateTaskBackground. LastTimer must be settled before ShowFinalState
// reads it.
void CraftingPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle(LM::_("PRG_CRAFTING"));
    const HeroItem& item = *_model->item();
    Find(ITEM_NAME)->SetText(LM::_(item.lirra_key));
    FillMaterials();

    const auto tabs = Find<TabGroupComponent>(Layout::PATH_STATS_TABS);
    // The returned level colours the item's background below; from then on OnTabChange does so for
    // each newly selected tab.
    const int level = CraftingListPanelController::ConfigureStats(_model->materialsSet, _model->item(), tabs,
                                                                  Find<ListComponent>(Layout::PATH_TABLE_LIST));
    tabs->SubscribeOnSelectionChangedEvent(this, &CraftingPanelController::OnTabChange);

    _craftBar = Find(Layout::PATH_CRAFT_BAR);
    _instantCraft = Find<ButtonComponent>(Layout::PATH_BUTTON_INSTANT);
    _instantCraft->SetText(LM::_("CRAFT_INSTANT_CRAFTING"));
    _instantCraft->SubscribeOnPressEvent(this, &CraftingPanelController::OnInstantPressed);
    _craft = Find<ButtonComponent>(Layout::PATH_BUTTON_UPGRADE);
    _craft->SetText(LM::_("BUTTON_CRAFT"));
    _craft->SubscribeOnPressEvent(this, &CraftingPanelController::OnCraftPressed);
    Find<PriceComponent>(Layout::PATH_RESOURCE4)->Init(_model.Get());
    Find<PriceComponent>(Layout::PATH_HARD_CURRENCY)->Init(_model.Get());
    UpdateContructionTime();

    Find(ITEM_ICON)->SetImage(Sprites::GetMaterialOrGearByIcon(item.icon));
    SetBackground(level);

    _left = Find<FilledImageComponent>(Layout::PATH_LEFT_HALF);
    _right = Find<FilledImageComponent>(Layout::PATH_RIGHT_HALF);
    _task = Find<TaskComponent>(Layout::PATH_TASK);
    UpdateTaskBackground();
    if (CraftingListPanelController::SetTask(_task, base::Bind(this, &CraftingPanelController::OnTaskStateChanged))) {
        LastTimer() = _task->Timer();
        PlayRing(true);
    } else {
        // A timer left from an earlier craft of the same item would be complete by now, and
        // ShowFinalState would leave the panel at once.
        LastTimer() = nullptr;
        PlayRing(false);
    }
    // Must follow FillMaterials, which sets the icons to full visibility and would undo the
    // dimming.
    HideWhatIsMissing();
    // Comes last because it may already navigate away through ReturnToForge.
    ShowFinalState();
}

// A recipe of three materials fills the first three slots and hides the fourth; materials beyond
// the four slots are not shown. HideWhatIsMissing relies on GetMaterials giving one entry per code
// in the order asked for.
void CraftingPanelController::FillMaterials() {
    const ComponentRef slots = Find(Layout::PATH_INGREDIENTS);
    const std::vector<std::string> codes = SortedCodes(*_model->item());
    const std::vector<base::Ref<MaterialItem>> materials = Design().materialsData->GetMaterials(codes);
    for (size_t index = 0; index < _materialSlots.size(); ++index) {
        const ComponentRef slot = slots->GetChild(_materialSlots.at(index));
        slot->SetVisible(index < materials.size());
        if (index < materials.size()) {
            slot->Find(SLOT_ICON)->SetImage(materials[index]->Sprite())->SetTransparency(1);
            // The value in the set is the rarity chosen for this material, and its decimal text
            // selects the background: rarity 3 asks for "3".
            slot->Find(SLOT_BACKGROUND)
                ->SetImage(Sprites::GetBackgroundForRarity(
                    std::to_string(_model->materialsSet.ValueOr(materials[index]->code))));
        }
    }
}

/// A material owned at no rarity leaves nothing to craft with.
void CraftingPanelController::HideWhatIsMissing() {
    const auto& set = _model->materialsSet;
    // A rarity of 0 marks a missing material, and a single one is enough to hide the bottom bar.
    // An empty set has no such entry, so the bar shows.
    if (std::ranges::none_of(set, [](const auto& entry) { return entry.second == 0; })) {
        Find(Layout::PATH_BOTTOM_BAR_CONTAINER)->Show();
        return;
    }
    Find(Layout::PATH_BOTTOM_BAR_CONTAINER)->Hide();
    const ComponentRef slots = Find(Layout::PATH_INGREDIENTS);
    const std::vector<std::string> codes = SortedCodes(*_model->item());
    // Bounded by the slots as well, because at() throws for a fifth material.
    for (size_t index = 0; index < codes.size() && index < _materialSlots.size(); ++index) {
        if (set.ValueOr(codes[index]) == 0) {
            slots->GetChild(_materialSlots.at(index))->Find(SLOT_ICON)->SetTransparency(HALF_SEEN);
        }
    }
    Find(ITEM_BACKGROUND)->Hide();
    Find(ITEM_ICON)->SetTransparency(HALF_SEEN);
}

// The local timer is a reference to the shared one, which ReturnToForge sets to null, so it must
// not be used after that call.
void CraftingPanelController::ShowFinalState() {
    const base::Ref<TimerCalv>& timer = LastTimer();
    const auto craft = timer ? timer->Data().GetExtraData<CraftingExtraData>() : std::nullopt;
    // A craft of another item does not count here. The panel then falls through to EnableCrafting,
    // where the running craft keeps the normal button disabled.
    if (craft && craft->hero_item_id == _model->item()->code) {
        if (timer->IsComplete()) {
            ReturnToForge();
        } else {
            _craftBar->Hide();
        }
    } else if (HasNavigatedFrom(SPEED_UP_PANEL)) {
        // Coming back from speeding up with no timer for this item is taken as the end of its
        // craft.
        ReturnToForge();
    } else {
        EnableCrafting();
    }
}

// Also ends the loading state that StartLoading put on both buttons. A running craft blocks the
// normal button alone; the instant one depends just on the gold.
void CraftingPanelController::EnableCrafting() {
    _craftBar->Show();
    _craft->StopLoading();
    _instantCraft->StopLoading();
    // Asks the timers of the user and not LastTimer, so the answer does not depend on what a panel
    // has remembered.
    const bool crafting = Game().timers->HasTimerTypeOf(TimerOwner::my_user, TimerType::craft);
    _craft->SetEnabled(!crafting && _model->CanAffordCost());
    // Exactly the price in gold is enough.
    _instantCraft->SetEnabled(_model->GetInstantAmount() <= RSS::CurHC());
}

// Called once by InitObjects for the first text, then by each change of the crafting context.
void CraftingPanelController::UpdateContructionTime() {
    _craftBar->Find(CRAFT_TIME)->SetText(Formatter::FormatTaskTimer(_model->GetFinalTimer()));
}

void CraftingPanelController::UpdateTaskBackground() {
    Find(Layout::PATH_TASK_CONTAINER)->SetVisible(_task->State());
}

// Starts or stops both halves with the same duration, so that they turn as one ring.
void CraftingPanelController::PlayRing(bool play) {
    for (const base::Ref<FilledImageComponent>& half : {_left, _right}) {
        half->SetDuration(ANIMATION_DURATION)->SetLoop(true);
        half->PlayAnimation(play);
    }
}

void CraftingPanelController::SetBackground(int level) {
    Find(ITEM_BACKGROUND)->SetImage(Sprites::GetBackgroundForRarity(std::to_string(level)));
}

void CraftingPanelController::OnTabChange(const base::Ref<ButtonComponent>& tab) {
    const std::vector<ButtonRef>& tabs = Find<TabGroupComponent>(Layout::PATH_STATS_TABS)->ButtonList();
    // Levels count from 1 and tabs from 0: the third tab has index 2 and gives level 3. The tab
    // must belong to this group, since one not found would count as the place after the last.
    SetBackground(static_cast<int>(std::ranges::find(tabs, tab) - tabs.begin()) + 1);
}

// A task that is no longer active has either finished or been cancelled, and the timer tells
// which. With no timer remembered it is handled as cancelled.
void CraftingPanelController::OnTaskStateChanged() {
    UpdateTaskBackground();
    if (_task->State()) {
        return;
    }
    if (LastTimer() && LastTimer()->IsComplete()) {
        ReturnToForge();
    } else {
        OnCancelTimer();
    }
}

// The timer is dropped so that ValidateParameters allows the lottery again.
void CraftingPanelController::OnCancelTimer() {
    PlayRing(false);
    LastTimer() = nullptr;
    EnableCrafting();
}

void CraftingPanelController::OnInstantPressed() {
    OfferInstantPurchase(*this, _model->GetInstantAmount(), Guarded([this] { OnProceedInstant(); }),
                         Guarded([this] { DoOnCancel(); }));
}

// Resets the instant button alone, because StartLoading, which marks both, runs only after the
// purchase is confirmed.
void CraftingPanelController::DoOnCancel() {
    _instantCraft->StopLoading();
}

void CraftingPanelController::StartLoading() {
    _craft->StartLoading();
    _instantCraft->StartLoading();
}

// The success callback captures the model and not the panel, so the craft is still reported to the
// model if the panel closes first. The panel hears of it through its subscription.
void CraftingPanelController::OnProceedInstant() {
    StartLoading();
    const base::Ref<CraftingModel> model = _model;
    CraftingManager::Craft(
        _model->GetRequestData(true), [model](const NormalCraftingResponseData&) { model->OnInstantCraft(); },
        Guarded([this](int code) { OnCraftFailed(code); }));
}

// Differs from the instant craft in the flag of the request and in passing the response on, which
// OnCraftSuccess needs to tell whether a timer was started.
void CraftingPanelController::OnCraftPressed() {
    StartLoading();
    const base::Ref<CraftingModel> model = _model;
    CraftingManager::Craft(
        _model->GetRequestData(false),
        [model](const NormalCraftingResponseData& response) { model->OnNormalCraft(response); },
        Guarded([this](int code) { OnCraftFailed(code); }));
}

/// A refused craft leaves both buttons as the stocks now allow.
void CraftingPanelController::OnCraftFailed(int) {
    EnableCrafting();
}

void CraftingPanelController::OnInstantCraftSuccess() {
    ReturnToForge();
}

void CraftingPanelController::OnCraftSuccess(const NormalCraftingResponseData& response) {
    // Binds the task component to the new craft first, since _task->Timer() is read from it below.
    CraftingListPanelController::SetTask(_task, base::Bind(this, &CraftingPanelController::OnTaskStateChanged));
    if (!response.IsInstant()) {
        LastTimer() = _task->Timer();
        PlayRing(true);
        // From now on the lottery's parameters are refused while this timer runs.
        ControllerParametersValidator::AddValidationMethod(PaxUINames::CRAFTING_LOTTERY_PANEL,
                                                           &CraftingPanelController::ValidateParameters);
    }
    _craftBar->Hide();
}

// Refuses only when a controller is open and the remembered timer is still running. A cancelled
// craft has left a null timer and passes.
bool CraftingPanelController::ValidateParameters(const ControllerParameters&) {
    if (!UI().CurrentController()) {
        return true;
    }
    const base::Ref<TimerCalv>& timer = LastTimer();
    return !timer || timer->IsComplete();
}

// With the trail menu, slot types, list, lottery and this panel, three removals drop the lottery,
// the list and the slot types, so PreviousPanel lands on the menu. The timer is cleared first, so
// no screen opened on the way still sees the finished craft.
void CraftingPanelController::ReturnToForge() {
    LastTimer() = nullptr;
    for (int step = 0; step < STEPS_INTO_CRAFTING; ++step) {
        RemovePrevBreadcrumb();
    }
    PreviousPanel();
}

}  // namespace tidecrown
