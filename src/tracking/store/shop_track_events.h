/*
 * Defines the payloads and events for visits to the shop, purchases with the game's currencies and
 * the player's first steps. Two small payloads with a single field serve the attribution service,
 * while the third describes a purchase in detail. Only the purchase event overrides the init and
 * uninit hooks and keeps a payload as a member.
 */
#pragma once

#include <memory>

#include "tracking/base_track_event.h"
#include "tracking/track_event_data.h"
#include "tracking/tracking_types.h"

namespace tidecrown {

class ItemData;

struct ShopTrackFlyerEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(ShopTrackFlyerEventData);

    TrackText af_content_type = "category_b";
};
JSON_FIELDS(ShopTrackFlyerEventData, af_content_type);

// Uses the same key as the shop payload but holds a number where that one holds a text, hence a
// type of its own.
struct CustomTrackFlyerEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(CustomTrackFlyerEventData);

    int af_content_type = 0;
};
JSON_FIELDS(CustomTrackFlyerEventData, af_content_type);

struct PlayerIAPSecondaryStoreTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerIAPSecondaryStoreTrackEventData);

    TrackText itemID;
    TrackText promotionType = "-";
    TrackText currency;
    // Starts at 1, so a payload that nobody adjusts describes a single item.
    int itemQuantity = 1;
    int playerProgress = 0;
    int totalPurchases = 0;
    double moneyIAP = 0;
};
JSON_FIELDS(PlayerIAPSecondaryStoreTrackEventData, itemID, promotionType, currency, itemQuantity, playerProgress,
            totalPurchases, moneyIAP);

/// Visits of the shop of real-money packs, for the attribution service.
class ShopTrackFlyerEvent final : public BaseTrackEvent {
public:
    void OnShopEnter();
};

/// The player's first steps that the attribution service hears of once.
class CustomTrackFlyerEvent final : public BaseTrackEvent {
public:
    void OnCustomFlyer(CustomFlyerEventName milestone);
};

/// Items bought with the game's currencies.
class PlayerIAPSecondaryStoreTrackEvent final : public BaseTrackEvent {
public:
    void OnSecondaryShop(const base::Ref<ItemData>& item);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // Null until a payload is stored; the event owns it.
    std::unique_ptr<PlayerIAPSecondaryStoreTrackEventData> data;
};

}  // namespace tidecrown
