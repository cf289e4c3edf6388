/*
 * Sends purchase receipts to a validation server one at a time, and fetches the product catalogue.
 * A receipt joins a queue, and a single routine waits for the player's id, then sends the entries
 * in order and hands each reply to its callback. The queue, that routine's handle, the id and the
 * development switch share one global state, of which Reset clears all but the switch. Catalogue
 * requests bypass the queue and run in IAPCoroutines, so a restart does not stop them.
 */
#include "model/store/brackwell/brackwell_helper.h"

#include <deque>

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/globals.h"
#include "base/log.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_settings.h"
#include "model/network/pipeline/server_connection.h"
#include "model/store/billing/iap_coroutines.h"
#include "model/store/services/vanto_services_manager.h"
#include "model/store/toolkit/game_constants.h"
#include "model/store/vantoservices/vanto_services.h"
#include "platform/http.h"

namespace tidecrown {
namespace {

constexpr double REQUEST_TIMEOUT = 10;                                // seconds
constexpr std::string_view REPLY_SECRETS[] = {"secret", "purchase"};  // "purchase_data" holds the receipt
constexpr std::string_view PORTALS[] = {"All", "Google", "Amazon", "Samsung", "SKT"};

// Holds its own copy of the purchase, as the check may run long after the caller has returned.
struct BrackwellRequest {
    BrackwellReceiptCallback Callback;
    platform::BillingPurchase Purchase;
    base::Ref<StoreProduct> PurchaseRef;
};

// The handle shows whether a routine is already working through the queue. The id is kept for
// later routines until Reset.
struct BrackwellState {
    bool _dev = false;
    std::deque<BrackwellRequest> _brackwellRequests;
    base::TaskHandle _requestsCoroutine;
    std::string _profileID;
};

BrackwellState& State() {
    return base::Global<BrackwellState>();
}

std::string FormEncode(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    std::string form;
    for (const auto& [key, value] : fields) {
        // Only the values are encoded, so the keys must be plain text: a with x&y, then b with 1,
        // gives a=x%26y&b=1.
        form += fmt::format("{}{}={}", form.empty() ? "" : "&", key, base::PercentEncode(value));
    }
    return form;
}

/// The engine's web request reports an answer that is no success as an error.
std::string TransportError(const platform::HttpExchange& exchange) {
    // The request did not complete, so there is no status to report. The transport's own message
    // is used, or else the name of the state.
    if (exchange.State() != platform::HttpState::Finished) {
        return exchange.ErrorText().empty() ? base::EnumName(exchange.State()) : exchange.ErrorText();
    }
    // Empty means success. A completed request with a refusing status counts as an error too, for
    // example "HTTP/1.1 404", and its body is not read as an answer.
    return exchange.IsSuccess() ? std::string() : fmt::format("HTTP/1.1 {}", exchange.StatusCode());
}

}  // namespace

std::string BrackwellReceipValidationResponse::ToString() const {
    return error.empty() ? fmt::format("code_str : {}, id : {}.", code_str, id) : fmt::format("Error : {}.", error);
}

void BrackwellHelper::SetIsDevelopment(bool isDev) {
    State()._dev = isDev;
}

bool BrackwellHelper::IsDevelopment() {
    return State()._dev;
}

size_t BrackwellHelper::WaitingChecks() {
    return State()._brackwellRequests.size();
}

void BrackwellHelper::Reset() {
    BrackwellState& state = State();
    // The waiting callbacks are dropped without being called.
    state._brackwellRequests.clear();
    if (state._requestsCoroutine) {
        CoroutineManager::Instance().StopCoroutine(state._requestsCoroutine);
        // With the handle cleared, the next receipt starts a new routine, which also fetches the
        // id anew.
        state._requestsCoroutine = {};
    }
    // Another player may have logged in, with a session of their own.
    state._profileID.clear();
}

void BrackwellHelper::SendReceiptToBrackwell(BrackwellReceiptCallback callback,
                                             const platform::BillingPurchase& purchase,
                                             const base::Ref<StoreProduct>& purchaseRef) {
    BrackwellState& state = State();
    // Queued before the routine is started, since a routine that finds the queue empty ends. One
    // that is already running picks the entry up, because it looks at the queue again after each
    // check.
    state._brackwellRequests.push_back({std::move(callback), purchase, purchaseRef});
    if (!state._requestsCoroutine.IsRunning()) {
        state._requestsCoroutine = CoroutineManager::Instance().StartCoroutine(ProcessBrackwellRequests());
    }
}

base::Task BrackwellHelper::ProcessBrackwellRequests() {
    // Polls once a frame until a session is there. Receipts stay queued meanwhile, since each has
    // to be sent with the player's id.
    while (State()._profileID.empty()) {
        VantoServicesManager& services = VantoServicesManager::Instance();
        if (services.SesionInProgress()) {
            // A session without a profile id falls back to the id of the device. If that is empty
            // as well, the loop goes on.
            State()._profileID = !services.profileID.empty() ? services.profileID
                                                             : VantoServices::PlatformHelper::getDeviceId()->getUtf8();
        }
        co_await base::NextFrame();
    }
    while (!State()._brackwellRequests.empty()) {
        // A copy, because Reset may clear the queue while the check is awaited. The entry itself
        // stays at the front until the check is done, so WaitingChecks counts it.
        const BrackwellRequest request = State()._brackwellRequests.front();
        co_await SendReceiptToBrackwell(request.Callback, request.Purchase, request.PurchaseRef, State()._profileID);
        // The callback may have called Reset, and pop_front on an empty deque is undefined.
        if (!State()._brackwellRequests.empty()) {
            State()._brackwellRequests.pop_front();
        }
    }
    State()._requestsCoroutine = {};
}

base::Task BrackwellHelper::SendReceiptToBrackwell(BrackwellReceiptCallback callback,
                                                   platform::BillingPurchase purchase,
                                                   base::Ref<StoreProduct> purchaseRef, std::string profileID) {
    // The receipt is sent as the store's original text, since the signature covers exactly that
    // text and would not match a re-encoded one. A purchase without a known product goes out with
    // an empty price.
    const std::string form = FormEncode({{"action", "transaction"},
                                         {"deviceid", profileID},
                                         {"price", purchaseRef ? purchaseRef->formattedPrice : std::string()},
                                         {"publickey", GameConstants::GoogleStorePublicKey()},
                                         {"signature", purchase.signature},
                                         {"receipt", purchase.originalJson}});
    const StoreSettings& settings = GameSettings::Current().store;
    // The last part is appended without a separator, so the configured base has to bring its own
    // slash.
    const std::string url = (State()._dev ? settings.receipt_base_dev : settings.receipt_base) + "google/";
    co_await SendReceipCoroutine(std::move(callback), std::move(purchaseRef), std::move(purchase), url, form);
}

BrackwellReceipValidationResponse BrackwellHelper::ReadAnswer(const std::string& body) {
    std::string warnings;
    std::string_view json = body;
    // The server may print text ahead of its JSON. From Notice{"id":1} the warning is Notice and
    // the rest is decoded. Without a brace the whole body becomes the warning, nothing is left to
    // decode, and the reply ends up with TIMEOUT_CODE.
    if (!body.starts_with("{")) {
        const size_t brace = body.find('{');
        warnings = body.substr(0, brace);
        json = brace == std::string::npos ? std::string_view() : std::string_view(body).substr(brace);
        base::Log::Warning("Warnings from brackwell : {}", warnings);
    }
    BrackwellReceipValidationResponse reply;
    try {
        reply = base::json::Decode<BrackwellReceipValidationResponse>(json);
    } catch (const base::json::Error& error) {
        reply.error = fmt::format("An unreadable answer: {}", error.what());
    }
    // Without a verdict nothing is known of the receipt, so the purchase is kept for a later check.
    if (reply.code_str.empty()) {
        reply.code_str = TIMEOUT_CODE;
        // An error from the server or from the decoder says more than this general text, so it is
        // kept.
        if (reply.error.empty()) {
            reply.error = "An answer without a verdict";
        }
    }
    // Set after decoding, which assigns the whole reply and would wipe it.
    reply.warning = warnings;
    return reply;
}

base::Task BrackwellHelper::SendReceipCoroutine(BrackwellReceiptCallback callback, base::Ref<StoreProduct> purchaseRef,
                                                platform::BillingPurchase purchase, std::string url, std::string form) {
    const auto exchange = platform::Http::Send({.method = platform::HttpMethod::Post,
                                                .url = url,
                                                .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                .body = form,
                                                .timeout = REQUEST_TIMEOUT});
    co_await exchange->Done();
    BrackwellReceipValidationResponse reply;
    if (const std::string error = TransportError(*exchange); !error.empty()) {
        reply.error = error;
        // A failed request says nothing about the receipt, so it gets the same code as an answer
        // without a verdict.
        reply.code_str = TIMEOUT_CODE;
        base::Log::Warning("SendReceipCoroutine request error : {}", error);
    } else {
        base::Log::Info("Brackwell answer : {}", MaskSecrets(exchange->Body(), REPLY_SECRETS));
        reply = ReadAnswer(exchange->Body());
        if (const std::string id = exchange->Header(TRANSACTION_ID_HEADER); !id.empty()) {
            // Has to follow ReadAnswer, whose result replaces the whole reply.
            reply.kestrova_transaction_id = id;
            base::Log::Info("[Kestrova-transaction-ID] {}", id);
        }
    }
    // Reached on success and on failure alike. The request is still in the queue while the
    // callback runs.
    if (callback) {
        callback(reply, purchase, purchaseRef);
    }
}

void BrackwellHelper::GetBrackwellProduct(BrackwellProductCallback callback, const std::string& portal,
                                          const std::string& language, const std::string& currency) {
    IAPCoroutines::Instance().StartCoroutine(
        GetBrackwellProductCoroutine(std::move(callback), portal, language, currency));
}

base::Task BrackwellHelper::GetBrackwellProductCoroutine(BrackwellProductCallback callback, std::string portal,
                                                         std::string language, std::string currency) {
    // The match is exact, so "google" in lower case is logged as unknown and also ends up as
    // "Google".
    std::string sent = "Google";
    if (std::ranges::find(PORTALS, portal) != std::end(PORTALS)) {
        sent = portal;
    } else {
        base::Log::Warning("Error : portal {} not found, the portal Google is asked for", portal);
    }
    const StoreSettings& settings = GameSettings::Current().store;
    std::string url = fmt::format("{}/store/v2/packs.php?product={}&portal={}",
                                  State()._dev ? settings.catalogue_base_dev : settings.catalogue_base,
                                  GameConstants::BrackwellProductId(), sent);
    // Left out when empty, otherwise added as it stands, so language and currency are expected to
    // be plain codes.
    if (!language.empty()) {
        url += "&language=" + language;
    }
    if (!currency.empty()) {
        url += "&currency=" + currency;
    }
    const auto exchange = platform::Http::Send({.url = url, .timeout = REQUEST_TIMEOUT});
    co_await exchange->Done();
    const std::string error = TransportError(*exchange);
    if (callback) {
        // An error arrives through the same parameter as the catalogue, marked by its prefix. Such
        // a text is not JSON, so the receiver has to tell the two apart before using the products.
        callback(error.empty() ? exchange->Body() : "Error : " + error);
    }
}

}  // namespace tidecrown
