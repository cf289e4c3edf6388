/*
 * Keeps the player's event gifts in two lists, those that wait and those already claimed. A full
 * server answer rebuilds both through MakeGift, while a claim answer moves single gifts from the
 * first list to the second. UpdateGifts starts a Reload coroutine, whose login data request ends
 * in that same full rebuild. Both public claim methods go through Claim, and its answer is shared
 * out gift by gift, then summed for the chest event and the caller's callback.
 */
#include "model/events/gift_manager.h"

#include <algorithm>

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

/// Null for a gift whose code names neither an item nor a hero shard: such a gift is not shown.
base::Ref<GiftItemData> MakeGift(const GetGiftResponseData& gift) {
    auto item = base::Make<GiftItemData>();
    // The item table is asked first, so a code known to both tables becomes an item and not a hero
    // shard.
    if (const base::Ref<ItemData> consumable = Design().consumableItemData->GetItemDataByID(gift.type)) {
        item->ItemName = ConsumableItemsData::GetFormatedText(*consumable, consumable->name);
        item->Image = consumable->GetIcon();
    } else if (const base::Ref<ShardData> shard = Design().heroesData->GetHeroShardData(gift.type)) {
        item->ItemName = LM::_(shard->LocalizationKey());
        item->Image = shard->SpriteIcon();
    } else {
        return nullptr;
    }
    item->Id = gift._id;
    item->ItemId = gift.type;
    item->EventLaunchId = gift.event_launch_id;
    item->EventMilestone = gift.milestone;
    item->Name = gift.event_name;
    item->Amount = gift.amount;
    item->category = gift.Category();
    // The milestone picks the wording: milestone 0 with rank 5 fills {Rank} with 5, while
    // milestone 2 fills {Tier} with 2 and ignores the rank.
    const std::string prize = gift.milestone < 1 ? LM::_("BLD_GIFT_SHIP_RANK_EVENT", {{"{Rank}", gift.rank}})
                                                 : LM::_("BLD_GIFT_SHIP_TIER_EVENT", {{"{Tier}", gift.milestone}});
    item->Description =
        prize + " " + LM::_(gift.event_name, Game().gameEventManager->LaunchTextParameters(gift.event_launch_id));
    return item;
}

}  // namespace

// Stops a waiting reload as well, so that its request does not go out after the reset.
void GiftManager::Reset() {
    BaseManager::Reset();
    _updateRoutine.Stop();
}

void GiftManager::OnGetAllGiftsSuccess(const GetAllGiftsResponseData& data) {
    // Both lists are rebuilt from nothing, so a repeated answer adds no duplicates and a gift that
    // the answer no longer names disappears.
    _giftItemList.clear();
    _claimedGiftItemList.clear();
    for (const GetGiftResponseData& gift : data.gifts) {
        if (base::Ref<GiftItemData> item = MakeGift(gift)) {
            (gift.claimed ? _claimedGiftItemList : _giftItemList).push_back(std::move(item));
        }
    }
    OnGiftItemListChanged.Raise();
    // This answer is already complete, so a reload that still waits has nothing left to fetch.
    if (_updateRoutine.IsRunning()) {
        _updateRoutine.Stop();
    }
    _updateRoutine = {};
}

void GiftManager::UpdateGifts(bool immediate) {
    // The first call wins: an immediate update asked for during the five-second wait does not
    // shorten it.
    if (_updateRoutine.IsRunning()) {
        return;
    }
    _updateRoutine = CoroutineManager::Instance().StartCoroutine(Reload(immediate));
}

base::Task GiftManager::Reload(bool immediate) {
    if (!immediate) {
        co_await base::Seconds(GIFT_UPDATE_INTERVAL);
    }
    // The wait is over, so the handle is emptied before the request goes out, and
    // OnGetAllGiftsSuccess then has no wait to stop.
    _updateRoutine = {};
    // Asks for the gift part of the login data; the callback takes no argument and reads the
    // refreshed gifts from the shared LoginData.
    Game().online->LoginManager().UpdateLoginData(
        OnlineConstants::GIFTS_ALL(), Guarded([this] { OnGetAllGiftsSuccess(LoginManager::LoginData().gifts); }));
}

void GiftManager::ClaimGift(const std::string& giftId, const base::Action<const Loots&>& onSuccess) {
    Claim({giftId}, onSuccess);
}

void GiftManager::ClaimAllGifts(const base::Action<const Loots&>& onSuccess) {
    std::vector<std::string> ids;
    // Copies the ids of the waiting gifts at this moment; with none waiting, the request still
    // goes out with an empty list.
    for (const auto& gift : _giftItemList) {
        ids.push_back(gift->Id);
    }
    Claim(std::move(ids), onSuccess);
}

void GiftManager::Claim(std::vector<std::string> giftIds, const base::Action<const Loots&>& onSuccess) {
    // The callback is captured by value because the answer comes after this call has returned. On
    // an error the lists stay as they are, and onSuccess is not called.
    Requests().ClaimGifts({.gift_ids = std::move(giftIds)}, Guarded([this, onSuccess](const ClaimResponseData& answer) {
                              OnClaimGiftsSuccess(answer, onSuccess);
                          }),
                          [](int code) { base::Log::Warning("error {}", code); });
}

void GiftManager::OnClaimGiftsSuccess(const ClaimResponseData& answer, const base::Action<const Loots&>& onSuccess) {
    Loots total;
    Loots chests;
    int chestCount = 0;
    for (const auto& [giftId, loots] : answer.gifts) {
        // Must come before the gift is moved: the lookup searches the waiting list alone and would
        // answer shop_item once the gift has left it, so a chest would go uncounted.
        const GiftCategory category = GetGiftCategoryItemById(giftId);
        if (category == GiftCategory::chest) {
            ++chestCount;
            chests.AddLoots(loots);
        }
        const auto found = std::ranges::find(_giftItemList, giftId, &GiftItemData::Id);
        if (found != _giftItemList.end()) {
            // Copy first, then erase, since erasing invalidates the iterator.
            _claimedGiftItemList.push_back(*found);
            _giftItemList.erase(found);
        }
        // Loot counts even when the id was not in the waiting list; such a gift is announced as a
        // shop_item.
        total.AddLoots(loots);
        OnGiftItemClaimed.Raise(loots, category);
    }
    // Raised once, after all the moves. For two chests and one shop item, OnGiftItemClaimed fires
    // three times, OnGiftChestClaimed once with a count of 2, and onSuccess gets the loot of all
    // three.
    OnGiftItemListChanged.Raise();
    if (chestCount > 0) {
        OnGiftChestClaimed.Raise(chestCount, chests);
    }
    if (onSuccess) {
        onSuccess(total);
    }
}

bool GiftManager::HasGameEventGift(const std::string& eventLaunchId, int milestone, bool claimed) const {
    return std::ranges::any_of(claimed ? _claimedGiftItemList : _giftItemList, [&](const auto& gift) {
        return gift->EventLaunchId == eventLaunchId && gift->EventMilestone == milestone;
    });
}

base::Ref<GiftItemData> GiftManager::GetGiftItemById(const std::string& id, bool claimed) const {
    const Gifts& gifts = claimed ? _claimedGiftItemList : _giftItemList;
    const auto found = std::ranges::find(gifts, id, &GiftItemData::Id);
    return found == gifts.end() ? nullptr : *found;
}

GiftCategory GiftManager::GetGiftCategoryItemById(const std::string& id) const {
    const base::Ref<GiftItemData> gift = GetGiftItemById(id, false);
    // An unknown or already claimed id falls back to shop_item, so callers cannot tell it from a
    // real shop item.
    return gift ? gift->category : GiftCategory::shop_item;
}

std::vector<std::string> GiftManager::GetUsedDesignDatIds(std::type_identity<ItemData> /*table*/) const {
    std::vector<std::string> ids;
    for (const auto& gift : _giftItemList) {
        // Names each item once, in list order, however many gifts hold it; other categories and
        // claimed gifts are left out.
        if (gift->category == GiftCategory::shop_item && std::ranges::find(ids, gift->ItemId) == ids.end()) {
            ids.push_back(gift->ItemId);
        }
    }
    return ids;
}

}  // namespace tidecrown
