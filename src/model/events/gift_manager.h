#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/types/loots.h"
#include "model/game/base_manager.h"
#include "model/network/messages/quest_messages.h"

namespace tidecrown {

class SpriteConfig;

/// A prize of a game event that waits on the gift ship.
class GiftItemData final : public base::Object {
public:
    std::string Id;
    std::string ItemId;  // an item or a hero-shard code
    std::string EventLaunchId;
    int EventMilestone = 0;  // 1 to 3; below 1 for a place on the leaderboard
    const SpriteConfig* Image = nullptr;
    std::string Name;  // the event's text key
    int Amount = 0;
    std::string Description;
    std::string ItemName;
    GiftCategory category = GiftCategory::shop_item;
};

/// The gifts that the player won in game events: those that wait and those already claimed.
class GiftManager final : public BaseManager, public IDesignDataClient<ItemData, std::string> {
public:
    using Gifts = std::vector<base::Ref<GiftItemData>>;

    static constexpr double GIFT_UPDATE_INTERVAL = 5.0;  // seconds

    void Reset() override;

    void Init(const GetAllGiftsResponseData& data) { OnGetAllGiftsSuccess(data); }
    void OnGetAllGiftsSuccess(const GetAllGiftsResponseData& data);
    /// Reloads after a while, or at once; a reload that waits already absorbs the call.
    void UpdateGifts(bool immediate);
    void ClaimGift(const std::string& giftId, const base::Action<const Loots&>& onSuccess = {});
    void ClaimAllGifts(const base::Action<const Loots&>& onSuccess);

    [[nodiscard]] bool HasGameEventGift(const std::string& eventLaunchId, int milestone, bool claimed) const;
    [[nodiscard]] base::Ref<GiftItemData> GetGiftItemById(const std::string& id, bool claimed) const;
    [[nodiscard]] GiftCategory GetGiftCategoryItemById(const std::string& id) const;
    [[nodiscard]] std::vector<std::string> GetUsedDesignDatIds(std::type_identity<ItemData> table) const override;

    /// Those that wait to be claimed.
    [[nodiscard]] const Gifts& GiftItemList() const { return _giftItemList; }
    [[nodiscard]] const Gifts& ClaimedGiftItemList() const { return _claimedGiftItemList; }

    auto SubscribeToListChanged(auto... listener) { return OnGiftItemListChanged.Add(listener...); }
    void UnsubscribeFromListChanged(auto... listener) { OnGiftItemListChanged.Remove(listener...); }

    base::Event<> OnGiftItemListChanged;
    base::Event<const Loots&, GiftCategory> OnGiftItemClaimed;
    /// How many chests, and what they held together.
    base::Event<int, const Loots&> OnGiftChestClaimed;

private:
    void Claim(std::vector<std::string> giftIds, const base::Action<const Loots&>& onSuccess);
    void OnClaimGiftsSuccess(const ClaimResponseData& answer, const base::Action<const Loots&>& onSuccess);
    base::Task Reload(bool immediate);

    Gifts _giftItemList;
    Gifts _claimedGiftItemList;
    base::TaskHandle _updateRoutine;
};

}  // namespace tidecrown
