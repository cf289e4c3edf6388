/*
 * Sells packs for money against a simulated store backend. StartPurchase records who buys which
 * trade, CheckReceipt judges the posted receipt and files an accepted one in the store's checked
 * list, and Validate needs both records before it grants the bundle. What ties them together is
 * the receipt's developerPayload, which must be the id that StartPurchase returned. The store's
 * own settings can force failures at either step.
 */
#include "rules/economy/store.h"

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/numbers.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr int TRANSACTION_ALREADY_FINISHED = 10402;
constexpr int ANOTHER_PLAYER_PAID = 10406;
constexpr int BACKEND_UNREACHABLE = 10407;

const Json& Section(const Realm& realm, const char* name) {
    return realm.design.Table("brackwell_store").at(name);
}

/// The bundle that a trade gives, with the bonus gold that its pack advertises, as a reward bundle.
Json Bundle(const Realm& realm, const std::string& tradeCode) {
    const Json& trade = Section(realm, "trade").at(tradeCode).at("export_json");
    Json loots = {{"Resources", Json::object()}, {"ShopItems", Json::object()}};
    const Json& items = Section(realm, "bundle").at(trade.at("getting_bundle_id").get<std::string>()).at("export_json");
    for (const auto& [code, amount] : items.at("items").items()) {
        // Codes in RESOURCES are credited as resources, and whatever else the bundle holds is
        // handed out as shop items.
        if (std::ranges::find(RESOURCES, code) != RESOURCES.end()) {
            loots["Resources"][code] = amount;
        } else {
            loots["ShopItems"][code] = amount;
        }
    }
    const Json& packs = Section(realm, "pack");
    const std::string pack = Optional<std::string>(trade, "for_pack_id");
    const std::string bonus =
        packs.contains(pack) ? Optional<std::string>(packs.at(pack).at("export_json"), "gold_bonus") : "";
    // The bonus is text in the design, and text that is no number counts as 0. It adds to gold the
    // bundle already holds: 500 with a bonus of 50 gives 550.
    if (const double gold = base::ParseDouble(bonus).value_or(0); gold > 0) {
        loots["Resources"][GOLD] = loots["Resources"].value(GOLD, 0.0) + gold;
    }
    return loots;
}

/// Most expensive first, as the shop shows them.
Json AvailableTrades(const Call& call) {
    Json trades = Json::array();
    for (const auto& [code, trade] : Section(call.realm, "trade").items()) {
        // Inserting at the front turns the table's order around.
        trades.insert(trades.begin(), code);
    }
    return {{"available_trades", trades}};
}

Json StartPurchase(const Call& call) {
    const std::string trade = call.Text("trade_id");
    const Json& trades = Section(call.realm, "trade");
    // Only trades that belong to a pack can be bought this way. The contains test must come first,
    // since at() throws on an unknown trade.
    Require(trades.contains(trade) && !Optional<std::string>(trades.at(trade).at("export_json"), "for_pack_id").empty(),
            "That is not sold for money");
    const std::string id = call.realm.NewId("tx");
    // Player and trade are fixed here, and the later steps read them from this record rather than
    // from their own request.
    call.realm.world.store.transactions[id] = {.player = call.player.id, .trade = trade};
    return {{"transaction_id", id}};
}

// Returns a reference into the store, so that Validate can mark the stored transaction as
// finished. Ownership is not checked here, which leaves that to the callers.
StoreTransaction& Transaction(const Call& call) {
    auto& transactions = call.realm.world.store.transactions;
    const auto found = transactions.find(call.Text("transaction_id"));
    Require(found != transactions.end(), "No such transaction");
    return found->second;
}

Json Validate(const Call& call) {
    StoreBackend& store = call.realm.world.store;
    Require(store.reachable_from_servers, "The store backend cannot be reached", BACKEND_UNREACHABLE);
    StoreTransaction& transaction = Transaction(call);
    const auto checked = store.checked.find(call.Text("kestrova_transaction_id"));
    // The check must name this very transaction, so a receipt for one purchase cannot deliver
    // another.
    Require(checked != store.checked.end() && checked->second.transaction_id == call.Text("transaction_id"),
            "The store backend has not checked this purchase");
    Require(transaction.player == call.player.id, "Another player paid for this", ANOTHER_PLAYER_PAID);
    Require(!transaction.finished, "This purchase has been delivered", TRANSACTION_ALREADY_FINISHED);
    const Json rewards = Bundle(call.realm, transaction.trade);
    Grant(call.realm, call.player, rewards);
    // Set after Grant returns, so a grant that throws leaves the purchase open, while a second
    // call after a delivery is refused.
    transaction.finished = true;
    return {{"rewards", rewards}};
}

// Grants nothing: it builds the bundle again from the design, for a client that needs to see the
// rewards of a delivered purchase once more.
Json FinishedRewards(const Call& call) {
    const StoreTransaction& transaction = Transaction(call);
    Require(transaction.player == call.player.id && transaction.finished, "Not a delivered purchase of this player");
    return {{"rewards", Bundle(call.realm, transaction.trade)}};
}

}  // namespace

StoreAnswer CheckReceipt(Realm& realm, const std::map<std::string, std::string>& form, const std::string& publicKey) {
    StoreBackend& store = realm.world.store;
    if (store.receipts == "unreachable") {
        return {.status = 503, .body = "Service Unavailable"};
    }
    if (store.receipts == "garbage") {
        // The status stays at its default of 200, so a caller has to cope with a body that is not
        // JSON.
        return {.body = "<html><body><h1>Down for maintenance</h1></body></html>"};
    }
    const auto field = [&](const char* key) {
        const auto found = form.find(key);
        return found == form.end() ? std::string() : found->second;
    };
    const std::string receipt = field("receipt");
    // With exceptions turned off, a malformed receipt yields a discarded value. That is no object,
    // so the receipt is answered as invalid instead of ending the request.
    const Json parsed = Json::parse(receipt, nullptr, false);
    const bool genuine = field("action") == "transaction" && field("publickey") == publicKey && parsed.is_object() &&
                         field("signature") == base::EncodeBase64(base::Sha256Hex(receipt));
    Json answer = {{"code", "0"}, {"code_str", "OK"}, {"seed", base::SecureRandomHex(4)}, {"quantity", "1"}};
    // Tested before the verdict on the receipt, so in this mode even a good one gets code 2.
    if (store.receipts == "requestfail") {
        answer["code"] = "2";
        answer["code_str"] = "ERR_TRANSACTIONVALIDATION_REQUESTFAIL";
        return {.body = answer.dump()};
    }
    if (store.receipts == "reject" || !genuine) {
        answer["code"] = "1";
        answer["code_str"] = "ERR_RECEIPT_NOT_VALID";
        return {.body = answer.dump()};
    }
    const std::string hash = base::Sha256Hex(receipt);
    std::string id = "kt-" + hash.substr(0, 16);  // the same for the same receipt
    // Only an accepted receipt gets this far. As the id comes from its hash, checking it again
    // overwrites the same entry instead of adding a second one.
    store.checked[id] = {.receipt_hash = hash,
                         .transaction_id = Optional<std::string>(parsed, "developerPayload"),
                         .device_id = field("deviceid")};
    answer["id"] = "check-" + hash.substr(16, 8);
    answer["transaction_id"] = Optional<std::string>(parsed, "orderId");
    answer["purchase_data"] = receipt;
    answer["secret"] = base::SecureRandomHex(8);
    answer["kestrova_transaction_id"] = id;
    return {.body = answer.dump(), .transactionId = id};
}

Json Catalogue(const Realm& realm) {
    Json products = Json::array();
    for (const auto& [code, pack] : Section(realm, "pack").items()) {
        const std::string price = pack.at("custom_export_json").at("priceClient");
        // The number starts at the first digit, so "$4.99" gives 4.99. A price text without any
        // digit makes substr throw.
        products.push_back({{"id", pack.at("export_json").at("pack_name")},
                            {"type", pack.at("export_json").at("pack_type")},
                            {"title", pack.at("custom_export_json").at("name_key")},
                            {"currency_iso", "USD"},
                            {"price", std::stod(price.substr(price.find_first_of("0123456789")))},
                            {"formattedPrice", price}});
    }
    return products;
}

Rules StoreRules() {
    return {.endpoints = {
                {"/brackwell_store/user_available_trades", AvailableTrades},
                {"/brackwell_store/start_iap", StartPurchase},
                {"/brackwell_store/validate_iap", Validate},
                {"/brackwell_store/get_finished_transaction_rewards", FinishedRewards},
            }};
}

}  // namespace sandbox
