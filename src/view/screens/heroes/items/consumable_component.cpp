/*
 * Runs one row of an item list, which offers either a consumable to buy or use, or the free
 * speed-up of a timer. Build finds the row's parts, then InitItem or InitFreeSpeedupItem fills it;
 * the first works with itemData, timer and button, the second with _timer and _freeSpeedupButton.
 * For an item, a state computed from the item, the owned count and the timer decides the label,
 * the price and the quantity slider. A timer has to be given through AddParam before InitItem,
 * which computes that state at once. Timer updates then keep the row current until Clear
 * unsubscribes it.
 */
#include "view/screens/heroes/items/consumable_component.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/item_parameters.h"
#include "model/designdata/tables/settings_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/item_messages.h"
#include "model/network/requests_manager.h"
#include "view/screens/heroes/items/currencies.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// ShowQuantity stores the chosen number on the counter under this key, and OnCounterTapped reads
// it from there.
constexpr const char* CURRENT_VALUE = InputPopupController::PARAM_CURRENT_VALUE;

}  // namespace

void ConsumableComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    priceComponent = GetChild(RESOURCES);
    priceIcon = priceComponent->GetChild("Icon");
    ownedCountComponent = Find("Own/OwnNumber");
    // Counter and slider are optional in the layout, so later code tests them. The count text
    // exists whenever the counter does, which is why ShowQuantity tests only the counter.
    counterComponent = TryGetChild(COUNTER);
    selectedCountComponent = counterComponent ? counterComponent->GetChild("CounterNumber") : nullptr;
    sliderComponent = TryGetChild(SLIDER).As<SliderComponent>();
}

void ConsumableComponent::Clear() {
    BaseComponent::Clear();
    // The managers may already be gone when the row is cleared. Both handlers are taken off,
    // whichever way the row was set up.
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerUpdates(this, &ConsumableComponent::OnTimerUpdate);
        Game().timers->UnsubscribeFromTimerUpdates(this, &ConsumableComponent::OnFreeTimerUpdate);
    }
    onSliderChanged = nullptr;
    onItemAction = nullptr;
}

ConsumableComponent* ConsumableComponent::AddParam(const base::Ref<TimerCalv>& task) {
    timer = task;
    return this;
}

ConsumableComponent* ConsumableComponent::SetOnItemAction(ItemActionCallback callback) {
    onItemAction = std::move(callback);
    return this;
}

ConsumableComponent* ConsumableComponent::InitItem(const base::Ref<ListComponent>& owner,
                                                   const base::Ref<ItemData>& item, bool forUse,
                                                   const base::Ref<ScrollListComponent>& scroll, int index,
                                                   ShopTab tab) {
    list = owner;
    itemData = item;
    isUse = forUse;
    scrollList = scroll;
    indexList = index;
    shopTab = tab;
    // Must follow the fields above, which ComputeState reads, and precede ButtonLabel and
    // SetOwnedCount, which depend on the result.
    state = ComputeState();
    SetCustomParameter(BaseController::PARAMETER_NAME_OBJECT_1, item);

    ShowItemParts(true);
    ShowIcon(item->GetIcon(), item->type == ItemType::Chest);
    GetChild(TITLE_TEXT)->SetText(ConsumableItemsData::GetFormatedText(*item, item->name));
    Find("Own/OwnText")->SetText(LM::_("Owned"));
    Currencies::ShowIcon(*priceIcon, item->GetCurrencyType());
    ShowPackAmount();
    if (counterComponent) {
        counterComponent->ClearAllEvents()->SubscribeToClick(this, &ConsumableComponent::OnCounterTapped);
    }
    if (sliderComponent) {
        // A row can be set up again for another item, so the old handler goes first. It stays off
        // while the minimum changes, so that change does not reach OnSliderChanged.
        sliderComponent->UnsubscribeOnValueEvent(this, &ConsumableComponent::OnSliderChanged);
        sliderComponent->SetMin(1)->SetWholeNumbers(true);
        sliderComponent->SubscribeOnValueEvent(this, &ConsumableComponent::OnSliderChanged);
    }

    button = GetChild<ButtonComponent>(USE_BUTTON);
    button->ClearButtonEvents()->SubscribeOnPressEvent(this, &ConsumableComponent::OnItemButton);
    // An empty label stands for a state without an action, and disables the button. The image
    // returns to the layout's own, since InitFreeSpeedupItem puts another on the same child.
    button->SetEnabled(!ButtonLabel().empty())->SetImage(button->Symbol().image);

    Game().timers->SubscribeToTimerUpdates(this, &ConsumableComponent::OnTimerUpdate);
    // Comes last because it writes to the button and the price, which must be in place by then.
    SetOwnedCount(OwnedCount(), false);
    return this;
}

void ConsumableComponent::SetOwnedCount(int count, bool isUpdateMax) {
    const bool hasChoice = HasQuantityChoice();
    // Tests the state from before the recount. Once the last item is used, ComputeState would
    // already answer BUYANDUSE and the row would never leave the player's own items. On other tabs
    // it stays and offers a purchase.
    if (state == State::USE && count <= 0 && shopTab == ShopTab::MyItemsTab) {
        LeaveList();
        return;
    }
    state = ComputeState();
    ownedCountComponent->SetText(std::to_string(count));
    for (const ComponentRef& part : {counterComponent, ComponentRef(sliderComponent)}) {
        if (part) {
            part->SetVisible(hasChoice && sliderComponent);
        }
    }
    if (hasChoice && sliderComponent) {
        const int most = MaxQuantity();
        // The maximum is also stored as a parameter, so that OnTimerUpdate can tell whether it has
        // changed.
        sliderComponent->SetMax(static_cast<float>(most))->SetCustomParameter(CUSTOM_DATA_NAME_MAX_ITEMS, most);
        // A mere change of maximum keeps the quantity the player has picked; otherwise the choice
        // starts again at 1.
        if (!isUpdateMax) {
            sliderComponent->SetValue(1);
            ShowQuantity(1);
        }
    } else {
        // Without a slider an action concerns a single item.
        currentSelectedItemCount = 1;
    }
    ShowOffer(count);
}

bool ConsumableComponent::ButtonIsEnable() const {
    // An item row has its own button; the free row has set that to null and falls back to the free
    // one. A row with neither counts as enabled.
    const ButtonRef& shown = button ? button : _freeSpeedupButton;
    return !shown || shown->GetEnabledState();
}

void ConsumableComponent::StartLoadingButton(bool isLoading) {
    // In the free row button is null, so only this flag changes, and the next OnFreeTimerUpdate
    // brings the button in line with it.
    _isFreeSpeedUpLoading = isLoading;
    if (button) {
        isLoading ? button->StartLoading() : button->StopLoading();
    }
}

int ConsumableComponent::OwnedCount() const {
    return Game().consumables->GetConsumableAmount(itemData->code);
}

bool ConsumableComponent::IsSpeedUp() const {
    return itemData->type == ItemType::SpeedUp || itemData->type == ItemType::SailSpeedUp;
}

ConsumableComponent::State ConsumableComponent::ComputeState() const {
    if (isUse) {
        // An item that cannot be used from the shop offers only information, except a speed-up
        // that has a timer to act on. Such a speed-up gives USE with 2 owned and BUYANDUSE with
        // none; without the timer it gives INFO.
        if (!itemData->use_from_shop && !(IsSpeedUp() && timer)) {
            return State::INFO;
        }
        return OwnedCount() > 0 ? State::USE : State::BUYANDUSE;
    }
    if (!itemData->available_in_shop) {
        return State::NOACTION;
    }
    // A chest is opened as soon as it is bought, so it never has the plain BUY state.
    return itemData->type == ItemType::Chest ? State::BUYANDUSE : State::BUY;
}

std::string ConsumableComponent::ButtonLabel() const {
    switch (state) {
        case State::BUY:
            return LM::_("ItemsMain_ButtonGet");
        case State::USE:
            return LM::_("Boost_ButtonUse");
        case State::BUYANDUSE:
            return LM::_(itemData->type == ItemType::Chest ? "Boost_ButtonUse" : "Boost_ButtonGetUse");
        case State::INFO:
            return LM::_("Items_ButtonInfo");
        default:
            return {};
    }
}

void ConsumableComponent::ShowItemParts(bool isItem) {
    // The free row hides the item parts and shows the availability text, and an item row does the
    // reverse. Parts that the layout lacks are skipped.
    for (const char* id : {OWN, RESOURCES, ITEM_PROGRESS_BAR, COUNTER, SLIDER}) {
        if (const ComponentRef part = TryGetChild(id)) {
            part->SetVisible(isItem);
        }
    }
    if (const ComponentRef availability = TryGetChild(AVAILABLE_TEXT)) {
        availability->SetVisible(!isItem);
    }
}

void ConsumableComponent::ShowIcon(const SpriteConfig* icon, bool isTappable) {
    const ButtonRef picture = GetChild<ButtonComponent>(ITEM_ICON);
    picture->ClearButtonEvents()->SubscribeOnPressEvent(this, &ConsumableComponent::OnIconTapped);
    // Only a chest's icon takes taps, as it alone has drop chances to show.
    picture->SetImage(icon)->SetRaycastTarget(isTappable);
}

void ConsumableComponent::ShowPackAmount() {
    const auto pack = itemData->customParameters.As<RssPackParameters>();
    // Items that are not resource packs have no amount, and a zero hides the label.
    const int amount = pack ? pack->amount : 0;
    const ComponentRef label = GetChild(ITEM_PROGRESS_BAR)->SetVisible(amount > 0);
    label->GetChild("Text")->SetText(Formatter::FormatResourceAmount(amount));
    label->GetChild("ArowUp")->Hide();
}

void ConsumableComponent::ShowOffer(int owned) {
    button->SetText(ButtonLabel());
    // An owned item that can be used or looked at needs no price. With none owned, INFO still
    // shows what the item costs.
    if (owned > 0 && (state == State::USE || state == State::INFO)) {
        priceComponent->Hide();
    } else {
        ShowPrice(itemData->GetCost());
    }
}

void ConsumableComponent::ShowPrice(double price) {
    priceComponent->Show()->GetChild("ResourceLeftNumber")->SetText(Formatter::FormatHardCurrency(price));
}

void ConsumableComponent::LeaveList() {
    if (list && IsVisible()) {
        list->CacheRow(this);
    }
}

void ConsumableComponent::OnIconTapped() {
    // The free row has no itemData, so a tap there ends here.
    if (const auto chest = itemData ? itemData->customParameters.As<ChestParameters>() : nullptr) {
        UI().ShowPopUp(PaxUINames::CHANCE_TO_DROP_POPUP,
                       ControllerParameters::Empty()->AddParameter("chestId", chest->chest_name));
    }
}

/// Against a timer, one more item than fits is offered only if little of it would be wasted.
int ConsumableComponent::MaxQuantity() const {
    const int owned = OwnedCount();
    const int duration = itemData->Duration();
    // Without a timer, or for an item without a duration, nothing limits the quantity but the
    // stock.
    if (!timer || duration <= 0) {
        return owned;
    }
    const int fitting = base::ToInt(timer->TimeLeft()) / duration;
    // Past this test fitting is below owned, so the one extra item offered below is always in
    // stock.
    if (fitting >= owned) {
        return owned;
    }
    // With 1000 left and items of 300, three fit and a fourth would waste 300 * 4 - 1000 = 200. A
    // tuner of 250 allows 4, one of 100 only 3. The 1.0 makes the sum a floating-point one.
    const double wasted = duration * (fitting + 1.0) - timer->TimeLeft();
    return wasted <= Design().settingsData->SpeedUpTuner() ? fitting + 1 : fitting;
}

bool ConsumableComponent::HasQuantityChoice() const {
    // A choice between one item and one item is none, so the slider needs a maximum of at least 2.
    return itemData->use_multiple && state == State::USE && MaxQuantity() > 1;
}

void ConsumableComponent::ShowQuantity(float quantity) {
    currentSelectedItemCount = base::RoundToInt(quantity);
    if (counterComponent) {
        counterComponent->SetCustomParameter(CURRENT_VALUE, base::ToInt(quantity));
        selectedCountComponent->SetText(base::ToText(quantity));
    }
}

void ConsumableComponent::OnSliderChanged(const base::Ref<SliderComponent>& slider, float value) {
    // The count is updated before the listener is called, so a listener that reads it finds the
    // new number.
    ShowQuantity(value);
    if (state == State::BUY || state == State::BUYANDUSE) {
        ShowPrice(itemData->GetCost() * value);
    }
    base::CallIfSet(onSliderChanged, slider, value);
}

void ConsumableComponent::OnCounterTapped() {
    InputPopupController::Show(counterComponent, counterComponent->GetCustomParameter<int>(CURRENT_VALUE),
                               sliderComponent, scrollList, indexList);
}

void ConsumableComponent::OnTimerUpdate(const base::Ref<TimerCalv>& updated) {
    // The parameter exists only once SetOwnedCount has given the slider a maximum; before that
    // there is nothing to compare.
    const bool hasMaximum = sliderComponent && sliderComponent->HasParameter(CUSTOM_DATA_NAME_MAX_ITEMS);
    if (!timer || timer->TimerId() != updated->TimerId() || itemAction == ShopItemAction::BUYANDUSE || !hasMaximum) {
        return;
    }
    // Fewer items fit as the timer runs down. Redrawing only when the number changes spares the
    // row work on the other updates.
    if (const int most = MaxQuantity(); most != sliderComponent->GetCustomParameter<int>(CUSTOM_DATA_NAME_MAX_ITEMS)) {
        // Stored here as well because SetOwnedCount skips it when the choice disappears. At a
        // maximum of 1 the old number would otherwise remain, and each later update would redraw
        // the row.
        sliderComponent->SetCustomParameter(CUSTOM_DATA_NAME_MAX_ITEMS, most);
        SetOwnedCount(OwnedCount(), true);
    }
}

ConsumableComponent* ConsumableComponent::InitFreeSpeedupItem(const base::Ref<TimerCalv>& task) {
    _timer = task;
    // These nulls mark the row as a free one for ButtonIsEnable, StartLoadingButton and
    // OnIconTapped.
    itemData = nullptr;
    button = nullptr;
    ShowItemParts(false);
    ShowIcon(Sprites::CONSUMABLES_SPEEDUP_FREE, false);
    GetChild(TITLE_TEXT)->SetText(LM::_("ITEMS_FREE_SPEED_UP"));

    _freeSpeedupButton = GetChild<ButtonComponent>(USE_BUTTON);
    _freeSpeedupButton->ClearButtonEvents()->SubscribeOnPressEvent(this, &ConsumableComponent::OnFreeSpeedupButton);
    _freeSpeedupButton->SetText(LM::_("Items_ButtonFree"))->SetImage(Sprites::ButtonGreen_x180);

    // Called directly so that the row is right at once, not from the next update on. It needs
    // _timer and _freeSpeedupButton, both set above.
    OnFreeTimerUpdate(task);
    Game().timers->SubscribeToTimerUpdates(this, &ConsumableComponent::OnFreeTimerUpdate);
    return this;
}

void ConsumableComponent::OnFreeTimerUpdate(const base::Ref<TimerCalv>& updated) {
    if (updated->TimerId() != _timer->TimerId()) {
        return;
    }
    const bool isFree = updated->IsFree();
    if (!isFree) {
        _freeSpeedupButton->SetEnabled(false);
    } else if (_isFreeSpeedUpLoading) {
        _freeSpeedupButton->StartLoading();
    } else {
        _freeSpeedupButton->SetEnabled(true)->StopLoading();
    }
    if (const ComponentRef availability = TryGetChild(AVAILABLE_TEXT)) {
        // The wait lasts until the time left falls to the free period: 420 left with a period of
        // 300 reads as 120. The floor of 1 keeps the text from showing zero or less.
        const double wait = std::max(updated->TimeLeft() - Game().timers->FreePeriod(), 1.0);
        availability->SetText(isFree ? LM::_("ITEMS_ENJOY_FREE_SPEEDUP")
                                     : LM::_("AVAILABLE_IN_TIMER", {{"{timer}", Formatter::FormatTimeSpan(wait)}}));
    }
}

void ConsumableComponent::OnFreeSpeedupButton() {
    _freeSpeedupButton->StartLoading();
    _isFreeSpeedUpLoading = true;
    // The listener is called twice per press: here, with the button already loading, and again
    // once the answer is in.
    base::CallIfSet(onItemAction, *this);

    // The screen reads the button's state, so it is told after the button has recovered.
    const auto onAnswered = Guarded([this](const auto& /*answer*/) {
        _isFreeSpeedUpLoading = false;
        _freeSpeedupButton->StopLoading();
        base::CallIfSet(onItemAction, *this);
    });
    Requests().UseSpeedUpItemAction(
        {.task_id = _timer->TimerId(), .item_id = ConsumableManager::FREE_SPEEDUP, .item_count = 1}, onAnswered,
        onAnswered);
}

}  // namespace tidecrown
