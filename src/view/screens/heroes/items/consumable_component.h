#pragma once

#include "model/designdata/types/item_types.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class ItemData;
class ListComponent;
class ScrollListComponent;
class SliderComponent;
class TimerCalv;
struct ItemActionResponseData;
struct ItemPurchase;

/// The pages of the item shop.
enum class ShopTab { StoreTab, AllianceTab, MyItemsTab };

/// One row of a list of items, which buys and uses its item with every check on the way. It can also stand
/// for the free speed-up of a timer. Its layout is the piece `ItemRow`.
class ConsumableComponent final : public BaseComponent {
public:
    /// What the button does.
    enum class State { UNINIT, BUY, USE, BUYANDUSE, INFO, NOACTION, COUNT };
    using ItemActionCallback = base::Action<ConsumableComponent&>;

    static constexpr const char* CUSTOM_DATA_NAME_MAX_ITEMS = "maxItems";

    static constexpr const char* ITEM_ICON = "ItemIcon";
    static constexpr const char* TITLE_TEXT = "TitleText";
    static constexpr const char* OWN = "Own";
    static constexpr const char* RESOURCES = "Resources";
    static constexpr const char* ITEM_PROGRESS_BAR = "ItemProgressBar";
    static constexpr const char* USE_BUTTON = "UseButton";
    // A layout may leave these three out.
    static constexpr const char* COUNTER = "Counter";
    static constexpr const char* SLIDER = "Slider";
    static constexpr const char* AVAILABLE_TEXT = "AvailableText";

    /// The task that the item acts on. Call it before `InitItem`.
    ConsumableComponent* AddParam(const base::Ref<TimerCalv>& task);
    /// `forUse` tells a list of things to use from the shop's list of things to buy. Both lists may be null.
    ConsumableComponent* InitItem(const base::Ref<ListComponent>& owner, const base::Ref<ItemData>& item, bool forUse,
                                  const base::Ref<ScrollListComponent>& scroll, int index, ShopTab tab);
    ConsumableComponent* InitFreeSpeedupItem(const base::Ref<TimerCalv>& task);
    /// Called after each action; for a speed-up also when its request leaves and when it fails.
    ConsumableComponent* SetOnItemAction(ItemActionCallback callback);

    [[nodiscard]] const base::Ref<ItemData>& GetItemData() const { return itemData; }
    [[nodiscard]] bool ButtonIsEnable() const;
    void StartLoadingButton(bool isLoading);
    /// With `isUpdateMax` the chosen quantity stays.
    void SetOwnedCount(int count, bool isUpdateMax);

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void Clear() override;

    base::Action<const base::Ref<SliderComponent>&, float> onSliderChanged;

private:
    // What the row shows
    [[nodiscard]] int OwnedCount() const;
    [[nodiscard]] State ComputeState() const;
    [[nodiscard]] std::string ButtonLabel() const;
    [[nodiscard]] bool IsSpeedUp() const;
    void ShowItemParts(bool isItem);
    void ShowIcon(const SpriteConfig* icon, bool isTappable);
    void ShowPackAmount();
    void ShowOffer(int owned);
    void ShowPrice(double price);
    void LeaveList();
    void OnIconTapped();

    // The quantity
    [[nodiscard]] int MaxQuantity() const;
    [[nodiscard]] bool HasQuantityChoice() const;
    void ShowQuantity(float quantity);
    void OnSliderChanged(const base::Ref<SliderComponent>& slider, float value);
    void OnCounterTapped();
    void OnTimerUpdate(const base::Ref<TimerCalv>& updated);

    // The free speed-up
    void OnFreeTimerUpdate(const base::Ref<TimerCalv>& updated);
    void OnFreeSpeedupButton();

    // Buying and using, in consumable_component_actions.cpp
    void OnItemButton(const ButtonRef& pressed);
    void Use();
    void BuyAndUse();
    void ShowDescription();
    [[nodiscard]] bool WouldReplaceBoost() const;
    [[nodiscard]] ItemPurchase PurchaseFor(ShopItemAction action);
    [[nodiscard]] base::Action<> Starting(ShopItemAction action);
    [[nodiscard]] base::Action<> StoppingLoading() const;
    void WarnThen(std::string_view warningKey, base::Action<> proceed);
    void StartAction(ShopItemAction action);
    void ExecuteAction(ShopItemAction action);
    void OnActionSucceeded(int newCount, int quantity, const ItemActionResponseData& response);
    void OnActionFailed();
    void FinishAction();

    base::Ref<ItemData> itemData;
    State state = State::UNINIT;
    bool isUse = false;
    ShopTab shopTab = ShopTab::StoreTab;
    base::Weak<ListComponent> list;
    base::Weak<ScrollListComponent> scrollList;
    int indexList = 0;
    base::Ref<TimerCalv> timer;
    int currentSelectedItemCount = 1;
    ShopItemAction itemAction = ShopItemAction::NONE;  // under way
    ButtonRef pressedButton;
    ItemActionCallback onItemAction;

    base::Ref<TimerCalv> _timer;  // of a free speed-up
    ButtonRef _freeSpeedupButton;
    bool _isFreeSpeedUpLoading = false;

    ComponentRef priceComponent;
    ComponentRef priceIcon;
    ComponentRef ownedCountComponent;
    ComponentRef counterComponent;
    ComponentRef selectedCountComponent;
    base::Ref<SliderComponent> sliderComponent;
    ButtonRef button;  // null unless the row shows an item
};

}  // namespace tidecrown
