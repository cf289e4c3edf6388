/*
 * Declares the payloads and events for the shops. Most events are a single method that builds one
 * payload and sends it; the one for game currency purchases also listens to a manager and keeps
 * its last payload. As elsewhere in tracking, the JSON list below a payload has to match its
 * fields.
 */
#pragma once

#include <memory>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

// References and Ref parameters are the only uses here, so the full types can stay out of the
// header.
class ItemData;
class Trade;

struct OffersShownTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(OffersShownTrackEventData);

    TrackText Offer_id;
    TrackText Shop_id;
    TrackText SKU_id;
    TrackText Pack_name;
    TrackText Pack_category;
    // OnOffersShown leaves this dash, and likewise the two times below at 0.
    TrackText Menu = "-";
    float Pack_cost_usd = 0;
    // The hard currency in the trade's rewards as a whole number, 0 if it holds none.
    int HC_amount = 0;
    int Time_since_available = 0;
    int Time_remaining = 0;
};
JSON_DERIVED_FIELDS(OffersShownTrackEventData, SimpleTrackEventData, Offer_id, Shop_id, SKU_id, Pack_name,
                    Pack_category, Menu, Pack_cost_usd, HC_amount, Time_since_available, Time_remaining);

struct ShopMenuExitTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ShopMenuExitTrackEventData);

    TrackText ShopId;
    // The number of trades the store has available at closing, not at opening.
    int Offers_available = 0;
    int Offers_seen = 0;
};
JSON_DERIVED_FIELDS(ShopMenuExitTrackEventData, SimpleTrackEventData, ShopId, Offers_available, Offers_seen);

struct ShopTrackFlyerEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(ShopTrackFlyerEventData);

    // The same text for the first visit and all others; the event name tells them apart.
    TrackText af_content_type = "category_b";
};
JSON_FIELDS(ShopTrackFlyerEventData, af_content_type);

// The milestone is carried by the event name, so the payload has only its constant 0.
struct CustomTrackFlyerEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(CustomTrackFlyerEventData);

    int af_content_type = 0;
};
JSON_FIELDS(CustomTrackFlyerEventData, af_content_type);

struct PlayerIAPSecondaryStoreTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerIAPSecondaryStoreTrackEventData);

    TrackText itemID;
    TrackText promotionType = "-";
    // The game currency paid, or "-" for an item without a cost.
    TrackText currency;
    // Not set by the handler, so each report speaks of one item.
    int itemQuantity = 1;
    int playerProgress = 0;
    // Counts successful real-money purchases, not the items bought with game currency.
    int totalPurchases = 0;
    // An amount of the game currency named above, not real money.
    double moneyIAP = 0;
};
JSON_FIELDS(PlayerIAPSecondaryStoreTrackEventData, itemID, promotionType, currency, itemQuantity, playerProgress,
            totalPurchases, moneyIAP);

/// A pack of the real-money shop shown in detail.
class OffersShownTrackEvent final : public BaseTrackEvent {
public:
    void OnOffersShown(const Trade& trade);
};

/// The real-money shop closed.
class ShopMenuExitTrackEvent final : public BaseTrackEvent {
public:
    void OnShopMenuExit();
};

/// Visits of the shop of real-money packs, for the attribution service.
class ShopTrackFlyerEvent final : public BaseTrackEvent {
public:
    void OnShopEnter();
};

/// The player's first steps that the attribution service hears of once.
class CustomTrackFlyerEvent final : public BaseTrackEvent {
public:
    // May be called again for the same milestone; the saved flag stops a repeat.
    void OnCustomFlyer(CustomFlyerEventName milestone);
};

/// Items bought with the game's currencies.
class PlayerIAPSecondaryStoreTrackEvent final : public BaseTrackEvent {
public:
    void OnSecondaryShop(const base::Ref<ItemData>& item);

protected:
    // Hooks OnSecondaryShop to the consumable manager, and OnUninit unhooks it.
    void OnInit() override;
    void OnUninit() override;

private:
    // Null until the first purchase, then the latest payload.
    std::unique_ptr<PlayerIAPSecondaryStoreTrackEventData> data;
};

}  // namespace tidecrown
