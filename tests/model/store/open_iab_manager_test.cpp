#include "model/store/billing/open_iab_manager.h"

#include "base/clock.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "platform/services/billing.h"
#include "platform/services/stand_in_file.h"
#include "support/design_data.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using platform::Billing;
using platform::BillingAnswers;
using platform::BillingPurchase;

// The table knows a single pack, with the key PACK_A and the store id pack.a. The tests refer to
// the product by its store id and to the pack by its key.
constexpr const char* STORE_TABLE = R"({
    "pack": {"PACK_A": {"code": "PACK_A", "export_json": {"pack_name": "pack.a", "pack_type": "consumable"}}},
    "bundle": {}, "item": {}, "trade": {}})";

// What is kept of one callback. The sku is empty if the callback came without a product.
struct Report {
    IAPResult result;
    std::string sku;
    // True for a purchase found in the inventory rather than just made.
    bool retrieved;
};

/// The wrapper over the store's stand-in, with every report it makes.
class OpenIAB : public testing::Test {
protected:
    void SetUp() override {
        // The table is loaded before Init, so the pack is already there when the wrapper starts.
        test::LoadTable(*Design().storeData, STORE_TABLE);
        wrapper->Init(
            {},
            [this](IAPResult result, const base::Ref<StoreProduct>& product, const std::optional<BillingPurchase>&,
                   bool retrieved, bool) { reports.push_back({result, product ? product->id : "", retrieved}); },
            [](const std::string&) {}, [](const std::string&) {});
        Frames();
    }

    static void Frames(int count = 5) {
        for (int frame = 0; frame < count; ++frame) {
            // The clock moves on before the tasks are stepped, so they run with the new frame's
            // time.
            base::Clock::BeginFrame(1.0 / 30);
            base::tasks::StepFrame();
        }
    }

    base::Ref<OpenIABManager> wrapper = base::Make<OpenIABManager>();
    std::vector<Report> reports;
};

TEST_F(OpenIAB, APurchaseOfAPackThatLeftTheShopIsStillReported) {
    BillingAnswers answers;
    answers.purchases = {{.sku = "pack.a", .developerPayload = "tx1", .token = "t1"},
                         {.sku = "pack.unknown", .developerPayload = "tx2", .token = "t2"}};
    // The answers have to be in place before the query that reads them.
    platform::WriteStandIn(answers);
    wrapper->queryInventory({});
    Frames();
    // Two purchases are owned but one is reported: pack.unknown matches no pack in the table.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].result, IAPResult::Successful);
    EXPECT_EQ(reports[0].sku, "pack.a");
    EXPECT_TRUE(reports[0].retrieved);
    // The wrapper and the pack hold the same product, so a change made through one is seen through
    // the other.
    EXPECT_EQ(wrapper->FindProduct("pack.a"), (*Design().storeData->packs.Find("PACK_A"))->storeProduct);
}

TEST_F(OpenIAB, AReportWaitsForAnInventoryWithProducts) {
    // This answer lists a purchase but has no skuMap, so the wrapper does not count as initialised
    // and holds the report back.
    Billing::Instance().queryInventorySucceeded.Raise(R"({"purchaseMap":[["pack.a","x{\"sku\":\"pack.a\"}"]]})");
    Frames();
    EXPECT_FALSE(wrapper->IsInitialized());
    EXPECT_TRUE(reports.empty());
    // This answer contains no purchase at all, so the report that follows must come from the one
    // kept since the first answer. An empty skuMap is enough to release it.
    Billing::Instance().queryInventorySucceeded.Raise(R"({"purchaseMap":[],"skuMap":[]})");
    Frames();
    EXPECT_TRUE(wrapper->IsInitialized());
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].sku, "pack.a");
}

TEST_F(OpenIAB, AFailedDialogueIsACancellationOnlyWhenTheStoreSaysSo) {
    Billing::Instance().purchaseFailed.Raise(1, std::string(Billing::CANCELLED_MESSAGE));
    Billing::Instance().purchaseFailed.Raise(6, "The payment was declined");
    // No frames are stepped here: a failed purchase is reported before Raise returns.
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(reports[0].result, IAPResult::Cancelled);
    EXPECT_EQ(reports[1].result, IAPResult::Failed);

    bool removeOnClear = false;
    // Clear answers through its argument and also ends the reporting, so the failure raised
    // afterwards leaves the count at 2.
    wrapper->Clear(removeOnClear);
    EXPECT_TRUE(removeOnClear);
    Billing::Instance().purchaseFailed.Raise(6, "After the restart");
    EXPECT_EQ(reports.size(), 2U);
}

TEST_F(OpenIAB, AnUnconfirmedProductIsNotSoldAndAPurchaseGoesByItsType) {
    const auto product = base::Make<StoreProduct>();
    product->id = "pack.a";
    product->type = "consumable";
    // The product is not verified yet, so the purchase ends in a failed report and no dialogue is
    // launched.
    wrapper->Purchase(product, "tx1");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].result, IAPResult::Failed);
    EXPECT_TRUE(BillingAnswers::Read().launched.empty());

    // Nothing else about the product changes, so this flag alone decides whether it can be sold.
    product->verified = true;
    wrapper->Purchase(product, "tx2");
    product->type = "monthly";
    wrapper->Purchase(product, "tx3");
    EXPECT_THAT(BillingAnswers::Read().launched, testing::ElementsAre("pack.a", "subscription:pack.a"));
}

}  // namespace
}  // namespace tidecrown
