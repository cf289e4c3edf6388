#include "platform/services/billing.h"

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/globals.h"
#include "base/task.h"
#include "platform/device.h"
#include "platform/services/stand_in_file.h"

namespace platform {

BillingAnswers BillingAnswers::Read() {
    if (std::filesystem::exists(StandInPath<BillingAnswers>())) {
        return ReadStandIn<BillingAnswers>();
    }
    const auto installed = base::TryReadFile(Folders::Installation() / "assets" / "stand-ins" / "billing.json");
    return base::json::TryDecode<BillingAnswers>(installed.value_or("{}")).value_or(BillingAnswers{});
}

std::string BillingPurchase::ToString() const {
    return fmt::format("sku: {}, orderId: {}, packageName: {}, developerPayload: {}, receipt: ***, signature: ***", sku,
                       orderId, packageName, developerPayload);
}

namespace {

using base::json::Value;

BillingAnswers ReadAnswers() {
    return BillingAnswers::Read();
}

Value ProductJson(const BillingProduct& product) {
    const std::string details = base::json::Encode(Value(Value::Object{
        {"productId", product.sku},
        {"price", product.price},
        {"price_amount_micros", static_cast<std::int64_t>(product.priceValue * 1e6)},
        {"price_currency_code", product.currency},
    }));
    return Value::Object{{"itemType", "inapp"},
                         {"sku", product.sku},
                         {"type", "inapp"},
                         {"price", product.price},
                         {"currencyCode", product.currency},
                         {"priceValue", fmt::format("{}", product.priceValue)},
                         {"title", product.title},
                         {"description", product.description},
                         {"json", details}};
}

class StandInBilling final : public Billing {
public:
    void Init(const BillingOptions& options, const std::vector<std::string>& /*skus*/) override {
        auto answers = ReadAnswers();
        answers.options = options;
        WriteStandIn(answers);
        Later([supported = answers.supported] {
            if (supported) {
                Instance().billingSupported.Raise();
            } else {
                Instance().billingNotSupported.Raise("Billing is not available on this device");
            }
        });
    }

    void QueryInventory(const std::vector<std::string>& skus) override {
        Later([skus] {
            const auto answers = ReadAnswers();
            Value::Array skuMap;
            for (const BillingProduct& product : answers.catalogue) {
                if (skus.empty() || std::ranges::find(skus, product.sku) != skus.end()) {
                    skuMap.push_back(Value::Array{product.sku, base::json::Encode(ProductJson(product))});
                }
            }
            Value::Array purchaseMap;
            for (const BillingPurchase& purchase : answers.purchases) {
                purchaseMap.push_back(Value::Array{purchase.sku, "inapp:" + base::json::Encode(purchase)});
            }
            Instance().queryInventorySucceeded.Raise(
                base::json::Encode(Value(Value::Object{{"purchaseMap", purchaseMap}, {"skuMap", skuMap}})));
        });
    }

    void PurchaseProduct(const std::string& sku, const std::string& developerPayload) override {
        Launch(sku, developerPayload, sku);
    }

    void PurchaseSubscription(const std::string& sku, const std::string& developerPayload) override {
        Launch(sku, developerPayload, "subscription:" + sku);
    }

    void Launch(const std::string& sku, const std::string& developerPayload, const std::string& dialogueName) {
        auto answers = ReadAnswers();
        answers.launched.push_back(dialogueName);
        BillingDialogue dialogue = answers.nextDialogue;
        if (dialogue == BillingDialogue::Bought) {
            answers.purchases.push_back(Bought(answers, sku, developerPayload));
        }
        if (!WriteStandIn(answers) && dialogue == BillingDialogue::Bought) {
            dialogue = BillingDialogue::Failed;  // a purchase that the store could not keep was never made
        }
        Later([dialogue, purchase = answers.purchases.empty() ? BillingPurchase{} : answers.purchases.back()] {
            switch (dialogue) {
                case BillingDialogue::Bought:
                    return Instance().purchaseSucceeded.Raise(purchase);
                case BillingDialogue::Cancelled:
                    return Instance().purchaseFailed.Raise(1, std::string(CANCELLED_MESSAGE));
                case BillingDialogue::Failed:
                    return Instance().purchaseFailed.Raise(6, "The payment was declined");
                case BillingDialogue::Deferred:
                    return Instance().purchaseDeferred.Raise(2, "Waiting for a parent's approval");
            }
        });
    }

    void ConsumeProduct(const BillingPurchase& purchase) override {
        auto answers = ReadAnswers();
        const auto found = std::ranges::find_if(
            answers.purchases, [&](const BillingPurchase& one) { return one.token == purchase.token; });
        bool known = found != answers.purchases.end();
        if (known) {
            answers.consumed.push_back(*found);
            answers.purchases.erase(found);
            known = WriteStandIn(answers);  // else it stays owned, and comes back at the next start
        }
        Later([known, purchase] {
            if (known) {
                Instance().consumeSucceeded.Raise(purchase);
            } else {
                Instance().consumeFailed.Raise("Item not owned");
            }
        });
    }

    void RestoreTransactions() override {
        Later([] {
            for (const BillingPurchase& purchase : ReadAnswers().purchases) {
                Instance().transactionRestored.Raise(purchase);
            }
            Instance().restoreSucceeded.Raise("Restore finished");
        });
    }

    void SetPromotionOrder(const std::vector<std::string>& /*skus*/) override {}
    void SetPromotionVisibility(const std::string& /*sku*/, bool /*visible*/) override {}

    void Unbind() override { _tasks.StopAll(); }

    std::vector<int>& FailedTransactions() override { return _failed; }

private:
    static BillingPurchase Bought(BillingAnswers& answers, const std::string& sku, const std::string& payload) {
        BillingPurchase purchase{.itemType = "inapp",
                                 .orderId = fmt::format("GPA.0000-{:04}", ++answers.lastOrder),
                                 .packageName = std::string(Device::APPLICATION_ID),
                                 .sku = sku,
                                 .developerPayload = payload,
                                 .token = base::SecureRandomHex(16)};
        purchase.originalJson = base::json::Encode(Value(Value::Object{{"orderId", purchase.orderId},
                                                                       {"packageName", purchase.packageName},
                                                                       {"productId", sku},
                                                                       {"purchaseState", 0},
                                                                       {"developerPayload", payload},
                                                                       {"purchaseToken", purchase.token}}));
        purchase.signature = base::EncodeBase64(base::Sha256Hex(purchase.originalJson));
        return purchase;
    }

    void Later(std::function<void()> deliver) { _tasks.Start(Deliver(std::move(deliver))); }

    static base::Task Deliver(std::function<void()> deliver) {
        co_await base::NextFrame();
        deliver();
    }

    base::TaskHolder _tasks;
    std::vector<int> _failed;
};

}  // namespace

Billing& Billing::Instance() {
    return base::Global<StandInBilling>();
}

}  // namespace platform
