#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ref.h"

namespace tidecrown {

class Pack;
class Trade;

/// An introductory offer of a product.
struct StoreProductDiscount {
    StoreProductDiscount() = default;
    /// From the billing service's description of the offer.
    explicit StoreProductDiscount(const base::json::Value& offer);

    std::string formattedPrice;
    std::string currency_iso;
    float price = 0;
    std::string paymentMode;
    std::string subscriptionPeriod;
    int numberOfperiods = 0;
    int numberOfUnits = 0;
    std::string freeTrialPeriod;
};
JSON_FIELDS(StoreProductDiscount, formattedPrice, currency_iso, price, paymentMode, subscriptionPeriod, numberOfperiods,
            numberOfUnits, freeTrialPeriod);

/// A product of the platform's store. A pack of the design data is linked to at most one, which the pack, the
/// purchase flow and the billing wrapper share, so that what the store says of it is seen everywhere.
class StoreProduct final : public base::Object {
public:
    StoreProduct() = default;
    /// From the billing service's description of a product. Empty or unreadable numbers stay 0.
    explicit StoreProduct(const std::string& storeJson);

    /// The pack's own product, made and linked on first use.
    static base::Ref<StoreProduct> GetStorePack(Pack& pack);
    /// The platform's price when there is one, else the design data's `priceClient`.
    [[nodiscard]] static std::string PriceOf(const Pack& pack);
    /// The price of the trade's pack; empty when it is not sold for money.
    [[nodiscard]] static std::string PriceOf(const Trade& trade);
    /// The products of the store backend's catalogue, a JSON array; none when it cannot be read.
    static std::optional<std::vector<base::Ref<StoreProduct>>> FromBrackwellJson(const std::string& json);

    /// Takes what the store says of the product; the design data's id and type stay.
    void Verify(const StoreProduct& other);
    /// Reads `json`, the store's own details.
    void ParseFromJson();
    [[nodiscard]] bool IsOneOff() const { return type == "durable" || type == "consumable"; }
    [[nodiscard]] std::string ToString() const;

    std::string id;    // the platform's product id, the pack's `pack_name`
    std::string type;  // "durable" or "consumable", else a subscription
    std::string itemtype;
    std::string title;
    std::string tier;
    std::string currency_iso;
    float price = 0;
    std::string description;
    std::string json;
    std::string formattedPrice;  // in the player's currency; empty until the store has answered
    bool verified = false;
    std::optional<StoreProductDiscount> introductoryPrice;
};
JSON_FIELDS(StoreProduct, id, type, itemtype, title, tier, currency_iso, price, description, json, formattedPrice,
            verified, introductoryPrice);

}  // namespace tidecrown
