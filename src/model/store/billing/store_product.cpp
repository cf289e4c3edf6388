/*
 * Builds store products from JSON texts and keeps one shared product per pack. The constructor
 * reads the outer object, lets the nested json details override price and currency, and only then
 * makes up a missing price text. Verify merges such a freshly read product into the shared one,
 * and PriceOf shows the result, or the design data's price while the store has given none.
 */
#include "model/store/billing/store_product.h"

#include <fmt/core.h>

#include "base/log.h"
#include "base/numbers.h"
#include "model/designdata/tables/store_data.h"
#include "model/store/toolkit/json_utility_helper.h"

namespace tidecrown {
namespace {

using base::json::Value;

/// The store's readers give an empty text for a key that is missing.
std::string TextOf(const Value& object, std::string_view key) {
    const Value* value = object.Find(key);
    if (!value || value->IsNull()) {
        return {};
    }
    if (value->IsString()) {
        return value->AsString();
    }
    // Anything but a string comes back as JSON text, so the number 1990 and the string "1990" read
    // alike, and nested details given as an object can be parsed again by ParseFromJson.
    return base::json::Encode(*value);
}

Value ReadObject(std::string_view text) {
    auto value = base::json::TryDecode<Value>(text);
    // Text that is no JSON object becomes an empty one. Each key then reads as empty and the
    // fields keep their defaults.
    return value && value->IsObject() ? *value : Value(Value::Object{});
}

void ReadNumber(const std::string& text, float& target, double scale = 1) {
    // A missing or unreadable number leaves the target as it was. ParseFromJson relies on this to
    // keep the outer price when the details have none.
    if (const auto number = base::ParseDouble(text)) {
        // Divides as a double before narrowing, so 4990000 with a scale of 1e6 gives 4.99.
        target = static_cast<float>(*number / scale);
    }
}

void ReadNumber(const std::string& text, int& target) {
    if (const auto number = base::ParseDouble(text)) {
        // The fraction is cut off, not rounded: "3.7" gives 3.
        target = static_cast<int>(*number);
    }
}

std::string PriceText(float price, const std::string& currency) {
    return base::ToText(price) + currency;
}

void AddIf(std::string& text, std::string_view label, const std::string& value) {
    if (!value.empty()) {
        text.append(label).append(value);
    }
}

}  // namespace

StoreProductDiscount::StoreProductDiscount(const Value& offer) {
    ReadNumber(TextOf(offer, "priceValue"), price);
    // The presence of the key decides, not its content: an empty currencyCode is taken, and
    // currency_iso is then not tried.
    currency_iso = offer.Find("currencyCode") ? TextOf(offer, "currencyCode") : TextOf(offer, "currency_iso");
    subscriptionPeriod = TextOf(offer, "subscriptionPeriod");
    paymentMode = TextOf(offer, "paymentMode");
    ReadNumber(TextOf(offer, "numberOfUnits"), numberOfUnits);
    ReadNumber(TextOf(offer, "numberOfperiods"), numberOfperiods);
    formattedPrice = PriceText(price, currency_iso);
    base::Log::Info("Intro formatted price :{}", formattedPrice);
    base::Log::Info("Intro payment mode :{}", paymentMode);
}

StoreProduct::StoreProduct(const std::string& storeJson) {
    const Value store = ReadObject(storeJson);
    itemtype = TextOf(store, "itemType");
    id = TextOf(store, "sku");
    type = TextOf(store, "type");
    ReadNumber(TextOf(store, "priceValue"), price);
    currency_iso = store.Find("currencyCode") ? TextOf(store, "currencyCode") : TextOf(store, "currency_iso");
    title = TextOf(store, "title");
    description = TextOf(store, "description");
    json = TextOf(store, "json");
    // Has to follow the outer fields, so that the details win over them, and precede the fallback
    // below, which needs the final price and currency.
    ParseFromJson();
    if (formattedPrice.empty()) {
        formattedPrice = PriceText(price, currency_iso);
    }
    // The offer's fields lie flat in the product's object. Without a price text for it, no offer
    // is made, whatever the other keys hold.
    if (const std::string intro = TextOf(store, "introductoryPrice"); !intro.empty()) {
        StoreProductDiscount offer;
        offer.formattedPrice = intro;
        offer.numberOfUnits = 1;
        ReadNumber(TextOf(store, "introductoryPriceCycles"), offer.numberOfperiods);
        offer.subscriptionPeriod = TextOf(store, "introductoryPricePeriod");
        ReadNumber(TextOf(store, "introductoryPriceAmountMicros"), offer.price, 1e6);
        // The offer takes the product's currency, which ParseFromJson has settled by now.
        offer.currency_iso = currency_iso;
        offer.freeTrialPeriod = TextOf(store, "freeTrialPeriod");
        base::Log::Info("Intro price found {}", offer.formattedPrice);
        base::Log::Info("Intro price periods {}", offer.numberOfperiods);
        base::Log::Info("Intro price period {}", offer.subscriptionPeriod);
        base::Log::Info("Intro price  {}", base::ToText(offer.price));
        base::Log::Info("Intro price iso {}", offer.currency_iso);
        base::Log::Info("Free trial period {}", offer.freeTrialPeriod);
        introductoryPrice = offer;
    }
}

void StoreProduct::ParseFromJson() {
    if (json.empty()) {
        return;
    }
    const Value details = ReadObject(json);
    ReadNumber(TextOf(details, "price_amount_micros"), price, 1e6);
    if (const std::string currency = TextOf(details, "price_currency_code"); !currency.empty()) {
        currency_iso = currency;
    }
    const std::string shown = TextOf(details, "price");
    // The store's own text wins. Failing that, the text is built from the values just read, so
    // 4990000 micros and EUR give 4.99 followed directly by EUR.
    formattedPrice = !shown.empty() ? shown : PriceText(price, currency_iso);
}

base::Ref<StoreProduct> StoreProduct::GetStorePack(Pack& pack) {
    // Later calls return the same object, so what Verify writes into it is visible through the
    // pack. The id and type are set just once, here.
    if (!pack.storeProduct) {
        pack.storeProduct = base::Make<StoreProduct>();
        pack.storeProduct->id = pack.GetPackStoreID();
        pack.storeProduct->type = pack.GetPackType();
    }
    return pack.storeProduct;
}

std::string StoreProduct::PriceOf(const Pack& pack) {
    const base::Ref<StoreProduct>& product = pack.storeProduct;
    // A linked product is not enough, since GetStorePack makes one without a price text; until
    // that is filled, priceClient is shown.
    return product && !product->formattedPrice.empty() ? product->formattedPrice : pack.custom_export_json.priceClient;
}

std::string StoreProduct::PriceOf(const Trade& trade) {
    const base::Ref<Pack> pack = trade.GetStorePack();
    return pack ? PriceOf(*pack) : "";
}

std::optional<std::vector<base::Ref<StoreProduct>>> StoreProduct::FromBrackwellJson(const std::string& json) {
    const auto products = JsonUtilityHelper::FromJsonArray<StoreProduct>(json);
    if (!products) {
        return std::nullopt;
    }
    // An empty array gives an empty list, which differs from the nullopt of an unreadable text.
    std::vector<base::Ref<StoreProduct>> shared;
    for (const StoreProduct& product : *products) {
        shared.push_back(base::Make<StoreProduct>(product));
    }
    return shared;
}

void StoreProduct::Verify(const StoreProduct& other) {
    // An empty text counts as nothing said and leaves the old value, as does a price of 0 below. A
    // merge can therefore replace these fields but not clear them.
    for (auto field : {&StoreProduct::currency_iso, &StoreProduct::description, &StoreProduct::formattedPrice,
                       &StoreProduct::json, &StoreProduct::tier, &StoreProduct::title}) {
        if (!(other.*field).empty()) {
            this->*field = other.*field;
        }
    }
    if (other.price != 0) {
        price = other.price;
    }
    // The other's type serves as a substitute for itemtype here. Our own type is left alone,
    // because Purchase chooses its billing call by it.
    if (!other.itemtype.empty()) {
        itemtype = other.itemtype;
    } else if (!other.type.empty()) {
        itemtype = other.type;
    }
    // Copied even when absent, unlike the fields above, so an offer the store no longer names
    // disappears.
    introductoryPrice = other.introductoryPrice;
    verified = true;
}

std::string StoreProduct::ToString() const {
    // Empty texts are left out of the line; the price and the verified flag are always written.
    std::string text = "Product:";
    AddIf(text, " | id: ", id);
    AddIf(text, " | type: ", type);
    AddIf(text, " | title: ", title);
    AddIf(text, " | tier: ", tier);
    AddIf(text, " | currency_iso: ", currency_iso);
    text += " | price: " + base::ToText(price);
    AddIf(text, " | description: ", description);
    AddIf(text, " | formattedPrice: ", formattedPrice);
    return text + " | verified: " + (verified ? "True" : "False");
}

}  // namespace tidecrown
