/*
 * Keeps the player's item counts and carries purchases and uses through the server. The counts
 * start in Init, and a purchase or use changes them only in the callback that runs on the server's
 * answer. UseItem routes by item type to one of three methods, which pack the details into a Use,
 * send a request and, once answered, remove the items and call FinishUse. FinishUse and BuyItem
 * report through SendConsumableEvent. Boost modifiers are applied from the answer to a use and set
 * back to zero by OnTimerEnded when the timer stops.
 */
#include "model/economy/items/consumable_manager.h"

#include <algorithm>

#include "base/globals.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/sea_queries.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"

namespace tidecrown {

/// A use that awaits the server's answer.
struct ConsumableManager::Use {
    std::string code;
    int count = 0;
    ShopItemAction action{};
    std::string timerId;
    OnComplete onComplete;
};

namespace {

// These are keys of stored preferences: under a renamed key the player's saved choice would not be
// found and the getter would fall back to true.
constexpr const char* GOLD_CONFIRM = "GoldPurchaseConfirm";
constexpr const char* LOYALITY_CONFIRM = "LoyalityPurchaseConfirm";

/// Their listeners outlive a restart.
struct ItemEvents {
    base::Event<const std::string&, int, ShopItemAction, const std::string&> onConsumableAction;
    base::Event<const std::string&> onTemporaryBoostAction;
};

/// Null unless the item is a known boost.
base::Ref<BoostParameters> BoostOf(std::string_view code) {
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code);
    return item ? item->customParameters.As<BoostParameters>() : nullptr;
}

/// The key of the text that says why the player cannot raise a shield now; null when nothing stands in the way.
const char* ShieldObstacle() {
    // Without a current SeaQueries there is nothing to object to, so the result is null. Dangerous
    // waters are tested first and decide the text when both obstacles apply.
    const base::Ref<SeaQueries> sea = SeaQueries::Current();
    if (sea && sea->IsPlayerInDangerousWaters()) {
        return "POP_UP_DANGEROUS_WATER_SHIELD_CONTENT";
    }
    return sea && sea->HasPlayerOffensiveMarches() ? "POP_UP_NO_SHIELD_WAR_OPERATIONS_CONTENT" : nullptr;
}

// Runs on the server's answer, whether or not the caller gave an onComplete. The modifier is
// touched only when the answer carries a boost_timer task and the item has boost parameters; a
// reward is claimed independently of that, so one answer may do both.
void ApplyUtilityEffects(std::string_view code, ItemType type, const ItemActionResponseData& response) {
    if (response.task && response.task->Type() == TimerType::boost_timer) {
        if (const base::Ref<BoostParameters> boost = BoostOf(code)) {
            // With a mod_value of 25 on a modifier that stands at 10, a Boost item leaves 25,
            // while a type that does not override would leave 35.
            Game().modifiers->UpdateModifiers({{boost->modifier, boost->mod_value}},
                                              ConsumableManager::ShouldOverrideValue(type));
        }
    }
    if (response.reward) {
        Game().rewards->ClaimRewards(*response.reward);
    }
}

}  // namespace

ConsumableManager::ConsumableManager() {
    // A boost that is cancelled or replaced loses its modifier just as one that runs out does, so
    // the three notices share one handler.
    Game().timers->SubscribeToTimerComplete(this, &ConsumableManager::OnTimerEnded);
    Game().timers->SubscribeToTimerCancel(this, &ConsumableManager::OnTimerEnded);
    Game().timers->SubscribeToTimerReplace(this, &ConsumableManager::OnTimerEnded);
}

// Counts are added to what is already there: a code found in two groups ends up with the sum, and
// a second call would add the inventory once more.
void ConsumableManager::Init(const InventoryData& inventory) {
    for (const auto* group :
         {&inventory.resource_items, &inventory.buff_items, &inventory.speedup_items, &inventory.utility_items}) {
        for (const auto& [code, count] : *group) {
            AddConsumable(code, count);
        }
    }
}

int ConsumableManager::AddConsumableReward(const std::string& code, int amount) {
    // Raised before the count changes, so a listener that reads the amount here still sees the old
    // one. A claim goes to this event only, without the counter or the banner.
    OnConsumableAction().Raise(code, amount, ShopItemAction::CLAIMED, {});
    return AddConsumable(code, amount);
}

int ConsumableManager::RemoveConsumable(std::string_view code, int amount) {
    // An unknown code creates no entry and yields 0. The stored count may go negative: removing 3
    // from 1 stores and returns -2.
    int* count = _userConsumables.Find(code);
    return count ? *count -= amount : 0;
}

int ConsumableManager::GetConsumableAmount(std::string_view code) const {
    // Hides a negative stored count, which RemoveConsumable can leave behind; a later addition
    // still starts from the stored value, so -2 plus 5 shows as 3.
    return std::max(_userConsumables.ValueOr(code), 0);
}

int ConsumableManager::GetConsumableAmountByBoostCategory(std::string_view category) const {
    int total = 0;
    for (const base::Ref<ItemData>& item : Design().consumableItemData->byBoostCategory.at(category)) {
        // Each item is clamped by itself, so counts of 3 and -2 make 3, not 1.
        total += GetConsumableAmount(item->code);
    }
    return total;
}

template <class Predicate>
std::vector<std::string> ConsumableManager::OwnedCodesWhere(Predicate matches) const {
    std::vector<std::string> codes;
    for (const auto& [code, count] : _userConsumables) {
        // A reward can bring an item that has been withdrawn since the login.
        if (const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code);
            item && matches(*item)) {
            codes.push_back(code);
        }
    }
    return codes;
}

std::vector<std::string> ConsumableManager::GetConsumableByTab(ItemTab tab) const {
    return OwnedCodesWhere([tab](const ItemData& item) { return item.tab == tab; });
}

std::vector<std::string> ConsumableManager::GetConsumableByType(ItemType type) const {
    return OwnedCodesWhere([type](const ItemData& item) { return item.type == type; });
}

std::vector<std::string> ConsumableManager::GetUsedDesignDatIds(std::type_identity<ItemData>) const {
    return _userConsumables.Keys();
}

void ConsumableManager::BuyItem(const base::Ref<ItemData>& item, ItemType type, ShopItemAction action,
                                OnComplete onComplete, OnError onError) {
    ConsumableManager* self = Game().consumables.Get();
    auto onBought = [self, item, action, onComplete = std::move(onComplete)](const ItemActionResponseData& response) {
        // Matches the item_count of 1 in the request below. It comes before the onComplete test so
        // that a purchase without a callback is still counted.
        const int newCount = self->AddConsumable(item->code, 1);
        if (!onComplete) {
            return;
        }
        onComplete(newCount, response);
        if (action == ShopItemAction::BUY || action == ShopItemAction::BUYANDUSE) {
            SendConsumableEvent(item->code, 1, action, {});
        }
        self->OnSecondaryShopTrack.Raise(item);
    };
    Requests().BuyConsumableItemAction({.item_id = item->code, .item_count = 1}, type,
                                       self->Guarded(std::move(onBought)), onError);
}

void ConsumableManager::UseItem(const std::string& code, int count, const base::Ref<TimerCalv>& timer, ItemType type,
                                ShopItemAction action, OnComplete onComplete, OnError onError) {
    ConsumableManager& self = *Game().consumables;
    switch (type) {
        case ItemType::Boost:
        case ItemType::Shield:
        case ItemType::AntiScout:
        case ItemType::Teleport:
        case ItemType::Chest:
            self.UseUtilityItem(code, count, action, type, std::move(onComplete), std::move(onError));
            break;
        case ItemType::RssPack:
            self.UseResourceItem(code, count, action, std::move(onComplete), std::move(onError));
            break;
        case ItemType::SpeedUp:
        case ItemType::SailSpeedUp:
            // The timer is dereferenced here alone, so the other types may pass null.
            self.UseSpeedUpItem(code, count, timer->TimerId(), action, std::move(onComplete), std::move(onError));
            break;
        default:
            Prompts::ShowMessage("Item use not implemented yet");
            base::CallIfSet(onError, USE_REFUSED);
    }
}

void ConsumableManager::UseResourceItem(const std::string& code, int count, ShopItemAction action,
                                        OnComplete onComplete, OnError onError) {
    auto onUsed = [this,
                   use = Use{code, count, action, {}, std::move(onComplete)}](const ItemActionResponseData& response) {
        FinishUse(use, RemoveConsumable(use.code, use.count), response);
    };
    Requests().UseResourceItemAction({.item_id = code, .item_count = count}, Guarded(std::move(onUsed)), onError);
}

void ConsumableManager::UseUtilityItem(const std::string& code, int count, ShopItemAction action, ItemType type,
                                       OnComplete onComplete, OnError onError) {
    // Checked before anything is sent, and for shields alone: a refusal costs no request and
    // leaves the count as it was.
    if (const char* obstacle = type == ItemType::Shield ? ShieldObstacle() : nullptr) {
        Prompts::ShowMessage(LM::_("POP_UP_UNABLE_SHIELD_TITLE"), LM::_(obstacle));
        base::CallIfSet(onError, USE_REFUSED);
        return;
    }
    auto onUsed = [this, type,
                   use = Use{code, count, action, {}, std::move(onComplete)}](const ItemActionResponseData& response) {
        // Count, then modifiers and rewards, then FinishUse: by the time onComplete runs, the
        // effects of the item have been applied locally.
        const int newCount = RemoveConsumable(use.code, use.count);
        ApplyUtilityEffects(use.code, type, response);
        FinishUse(use, newCount, response);
    };
    Requests().UseUtilityItemAction({.code = code, .amount = count}, Guarded(std::move(onUsed)), onError);
}

void ConsumableManager::UseSpeedUpItem(const std::string& code, int count, const std::string& timerId,
                                       ShopItemAction action, OnComplete onComplete, OnError onError) {
    auto onUsed =
        [this, use = Use{code, count, action, timerId, std::move(onComplete)}](const ItemActionResponseData& response) {
            SpeedUpTimerId.clear();
            FinishUse(use, RemoveConsumable(use.code, use.count), response);
        };
    auto onFailed = [this, onError = std::move(onError)](int errorCode) {
        // Called before the id is cleared, so onError can still read which timer the failed
        // speed-up was for. On success the id is cleared first.
        base::CallIfSet(onError, errorCode);
        SpeedUpTimerId.clear();
    };
    // Set before the request goes out, so that an answer given within the call would clear it and
    // not be overwritten afterwards.
    SpeedUpTimerId = timerId;
    Requests().UseSpeedUpItemAction({.task_id = timerId, .item_id = code, .item_count = count},
                                    Guarded(std::move(onUsed)), Guarded(std::move(onFailed)));
}

void ConsumableManager::FinishUse(const Use& use, int newCount, const ItemActionResponseData& response) {
    if (!use.onComplete) {
        return;
    }
    // The callback comes ahead of the events. Actions other than USE and BUYANDUSE end here
    // without a report.
    use.onComplete(newCount, response);
    if (use.action == ShopItemAction::USE || use.action == ShopItemAction::BUYANDUSE) {
        SendConsumableEvent(use.code, use.count, use.action, use.timerId);
        OnTemporaryBoostAction().Raise(use.code);
    }
}

void ConsumableManager::SendConsumableEvent(const std::string& code, int count, ShopItemAction action,
                                            const std::string& timerId) {
    const ItemType type = Design().consumableItemData->GetItemDataByID(code)->type;
    const std::string counter = USE_ITEM_CAT + base::EnumName(type);
    // Counts calls, not items: using 5 speed-ups at once adds 1, while a buy-and-use adds 1 for
    // the purchase and 1 for the use.
    PlayerPrefsManager::SetIntToServer(counter, PlayerPrefsManager::GetInt(counter) + 1);
    OnConsumableAction().Raise(code, count, action, timerId);

    // A buy-and-use is reported twice, as a purchase and as a use, and gets one banner.
    if (action == ShopItemAction::BUYANDUSE) {
        bool& shown = Game().consumables->_buyAndUseNotifTrigger;
        // Flips the flag and tests its old value. The first report finds false, stores true and
        // goes on to the banner; the second finds true, stores false and returns, which readies
        // the flag for the next pair.
        if (std::exchange(shown, !shown)) {
            return;
        }
    }
    Game().consumables->onActionToTell.Raise(code, count, action);
}

/// The server takes a boost back without telling us.
void ConsumableManager::OnTimerEnded(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::boost_timer || !timer->IsTimerOwner()) {
        return;
    }
    const auto item = timer->Data().GetExtraData<TimerItemExtraData>();
    if (const base::Ref<BoostParameters> boost = item ? BoostOf(item->item_id) : nullptr) {
        // The override flag is what makes the 0.0 count: added to the current value it would
        // change nothing.
        Game().modifiers->UpdateModifiers({{boost->modifier, 0.0}}, true);
    }
}

base::Ref<TimerCalv> ConsumableManager::GetTimerByBoostCategory(ItemType type, std::string_view category) {
    if (type != ItemType::Shield && type != ItemType::Boost) {
        return nullptr;
    }
    const TimerType sought = type == ItemType::Shield ? TimerType::shield : TimerType::boost_timer;
    base::Ref<TimerCalv> last;
    for (const base::Ref<TimerCalv>& timer : TimersManager::Timers()) {
        if (timer->timerType() == sought && (category.empty() || timer->BoostCategory() == category)) {
            // The loop does not stop at a match, so the last one in the order of the list is
            // returned.
            last = timer;
        }
    }
    return last;
}

bool ConsumableManager::IsBoostSupported(const ItemData& item) {
    return item.type != ItemType::AntiScout;
}

bool ConsumableManager::ShouldOverrideValue(ItemType type) {
    return type == ItemType::Boost || type == ItemType::Shield || type == ItemType::AntiScout;
}

bool ConsumableManager::GoldConfirm() {
    // Defaults to true: the player is asked until the choice is switched off.
    return PlayerPrefsManager::GetBool(GOLD_CONFIRM, true);
}

void ConsumableManager::SetGoldConfirm(bool ask) {
    PlayerPrefsManager::SetBool(GOLD_CONFIRM, ask);
}

bool ConsumableManager::LoyalityConfirm() {
    return PlayerPrefsManager::GetBool(LOYALITY_CONFIRM, true);
}

void ConsumableManager::SetLoyalityConfirm(bool ask) {
    PlayerPrefsManager::SetBool(LOYALITY_CONFIRM, ask);
}

base::Event<const std::string&, int, ShopItemAction, const std::string&>& ConsumableManager::OnConsumableAction() {
    return base::Global<ItemEvents>().onConsumableAction;
}

base::Event<const std::string&>& ConsumableManager::OnTemporaryBoostAction() {
    return base::Global<ItemEvents>().onTemporaryBoostAction;
}

}  // namespace tidecrown
