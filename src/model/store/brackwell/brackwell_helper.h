#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/task.h"
#include "model/store/billing/store_product.h"
#include "platform/services/billing.h"

namespace tidecrown {

struct BrackwellRenewStatus {
    std::string status;
};
JSON_FIELDS(BrackwellRenewStatus, status);

/// The store backend's verdict on a receipt.
struct BrackwellReceipValidationResponse {
    std::string error;    // why the backend could not be asked
    std::string warning;  // what came before the verdict in the answer
    std::string code;
    std::string code_str;  // "OK" for a good receipt
    std::string id;
    std::string seed;
    std::string quantity;
    std::string transaction_id;
    std::string purchase_data;
    std::string secret;
    std::string original_application_version;
    std::string kestrova_transaction_id;  // goes on to the game server
    std::optional<BrackwellRenewStatus> renewal_data;

    [[nodiscard]] std::string ToString() const;
};
JSON_FIELDS(BrackwellReceipValidationResponse, error, warning, code, code_str, id, seed, quantity, transaction_id,
            purchase_data, secret, original_application_version, kestrova_transaction_id, renewal_data);

using BrackwellReceiptCallback =
    std::function<void(const BrackwellReceipValidationResponse& response, const platform::BillingPurchase& purchase,
                       const base::Ref<StoreProduct>& purchaseRef)>;
using BrackwellProductCallback = std::function<void(const std::string& json)>;

/// The store backend's client: checks the receipts of purchases, one at a time, and fetches its catalogue.
class BrackwellHelper {
public:
    static constexpr const char* TRANSACTION_ID_HEADER = "kestrova-transaction-id";
    static constexpr const char* TIMEOUT_CODE = "ERR_BRACKWELL_TIMEOUT";

    static void SetIsDevelopment(bool isDev);
    /// Drops the waiting checks, and the player's id, which the next check takes from the current session.
    static void Reset();
    static void SendReceiptToBrackwell(BrackwellReceiptCallback callback, const platform::BillingPurchase& purchase,
                                       const base::Ref<StoreProduct>& purchaseRef);
    static void GetBrackwellProduct(BrackwellProductCallback callback, const std::string& portal,
                                    const std::string& language = {}, const std::string& currency = {});

    /// The verdict in an answer's body; a body without one reads as the backend being out of reach.
    [[nodiscard]] static BrackwellReceipValidationResponse ReadAnswer(const std::string& body);
    [[nodiscard]] static bool IsDevelopment();
    [[nodiscard]] static size_t WaitingChecks();

private:
    static base::Task ProcessBrackwellRequests();
    static base::Task SendReceiptToBrackwell(BrackwellReceiptCallback callback, platform::BillingPurchase purchase,
                                             base::Ref<StoreProduct> purchaseRef, std::string profileID);
    static base::Task SendReceipCoroutine(BrackwellReceiptCallback callback, base::Ref<StoreProduct> purchaseRef,
                                          platform::BillingPurchase purchase, std::string url, std::string form);
    static base::Task GetBrackwellProductCoroutine(BrackwellProductCallback callback, std::string portal,
                                                   std::string language, std::string currency);
};

}  // namespace tidecrown
