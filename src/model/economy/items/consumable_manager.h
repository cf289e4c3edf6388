#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/types/item_types.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class TimerCalv;
struct InventoryData;
struct ItemActionResponseData;

/// The player's shop items: speed-ups, packs, boosts, shields, teleports and chests. It buys and uses them
/// through the server, which alone checks that the player has them. An action is reported (event, counter
/// and banner) only when its caller gave an `onComplete`.
class ConsumableManager final : public BaseManager, public IDesignDataClient<ItemData, std::string> {
public:
    /// Receives the new count of the item and the server's answer.
    using OnComplete = base::Action<int, const ItemActionResponseData&>;
    using OnError = base::Action<int>;

    /// With the name of an `ItemType`, the preference that counts the actions on items of that type.
    static constexpr const char* USE_ITEM_CAT = "USE_ITEM_CAT_";
    /// The item id that finishes a timer within the free period.
    static constexpr const char* FREE_SPEEDUP = "FREE";
    /// What `onError` receives for a use that the client itself refused. The player has already seen why.
    static constexpr int USE_REFUSED = 0;

    ConsumableManager();
    void Init(const InventoryData& inventory);

    /// These three return the new count.
    int AddConsumable(const std::string& code, int amount) { return _userConsumables[code] += amount; }
    int AddConsumableReward(const std::string& code, int amount);
    int RemoveConsumable(std::string_view code, int amount);

    /// Never below 0.
    [[nodiscard]] int GetConsumableAmount(std::string_view code) const;
    [[nodiscard]] int GetConsumableAmountByBoostCategory(std::string_view category) const;
    /// Codes whose count has fallen to 0 are listed too.
    [[nodiscard]] std::vector<std::string> GetConsumableByTab(ItemTab tab) const;
    [[nodiscard]] std::vector<std::string> GetConsumableByType(ItemType type) const;
    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<ItemData>) const override;

    /// Buys one.
    static void BuyItem(const base::Ref<ItemData>& item, ItemType type, ShopItemAction action, OnComplete onComplete,
                        OnError onError);
    /// Picks the request by the type. Only speed-ups need a timer.
    static void UseItem(const std::string& code, int count, const base::Ref<TimerCalv>& timer, ItemType type,
                        ShopItemAction action, OnComplete onComplete, OnError onError);
    void UseResourceItem(const std::string& code, int count, ShopItemAction action, OnComplete onComplete,
                         OnError onError);
    void UseUtilityItem(const std::string& code, int count, ShopItemAction action, ItemType type, OnComplete onComplete,
                        OnError onError);
    void UseSpeedUpItem(const std::string& code, int count, const std::string& timerId, ShopItemAction action,
                        OnComplete onComplete, OnError onError);
    /// Counts the action, raises `OnConsumableAction` and then `onActionToTell`.
    static void SendConsumableEvent(const std::string& code, int count, ShopItemAction action,
                                    const std::string& timerId);

    /// The running boost or shield of a category, or of any when it is empty; null when there is none.
    [[nodiscard]] static base::Ref<TimerCalv> GetTimerByBoostCategory(ItemType type, std::string_view category);
    [[nodiscard]] static bool IsBoostSupported(const ItemData& item);
    /// Whether a used item replaces the value of its modifier rather than adding to it.
    [[nodiscard]] static bool ShouldOverrideValue(ItemType type);

    /// Whether spending gold, or the alliance's currency, asks for a confirmation.
    [[nodiscard]] static bool GoldConfirm();
    static void SetGoldConfirm(bool ask);
    [[nodiscard]] static bool LoyalityConfirm();
    static void SetLoyalityConfirm(bool ask);

    /// The timer whose speed-up is awaiting the server's answer; empty otherwise.
    std::string SpeedUpTimerId;

    base::Event<const base::Ref<ItemData>&> OnSecondaryShopTrack;
    /// Code, count and action of a use or a purchase that the player is told of; a buy-and-use is told once.
    base::Event<const std::string&, int, ShopItemAction> onActionToTell;
    /// Code, count, action, and the timer id of a speed-up.
    static base::Event<const std::string&, int, ShopItemAction, const std::string&>& OnConsumableAction();
    /// The code of an item that was used, whatever its type.
    static base::Event<const std::string&>& OnTemporaryBoostAction();

private:
    struct Use;

    static void FinishUse(const Use& use, int newCount, const ItemActionResponseData& response);
    void OnTimerEnded(const base::Ref<TimerCalv>& timer);
    template <class Predicate>
    [[nodiscard]] std::vector<std::string> OwnedCodesWhere(Predicate matches) const;

    base::OrderedMap<std::string, int> _userConsumables;
    bool _buyAndUseNotifTrigger = false;  // the purchase of a buy-and-use has been told
};

}  // namespace tidecrown
