/*
 * Checks how a product is put together from the store's description, a pack of the design data or
 * the backend's catalogue, and how the backend's answer about a receipt is read. Verify joins the
 * first two, taking the price from the store and the identity from the design data. Bad input does
 * not throw in these cases: a price becomes 0, a catalogue becomes an empty optional and a receipt
 * answer gets the timeout code.
 */
#include "model/store/billing/store_product.h"

#include "model/designdata/tables/store_data.h"
#include "model/store/brackwell/brackwell_helper.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::Optional;
using testing::SizeIs;

TEST(StoreProduct, TakesTheStoresDescriptionWithItsOwnPriceFirst) {
    // The nested json wins over the outer fields: 2490000 micros divided by a million are 2.49, in
    // GBP, although the outer price says 1.5 in EUR.
    const StoreProduct detailed(
        R"({"itemType":"inapp","sku":"pack.a","type":"inapp","priceValue":"1.5","currencyCode":"EUR","title":"A",)"
        R"("json":"{\"price_amount_micros\":2490000,\"price_currency_code\":\"GBP\",\"price\":\"£2.49\"}"})");
    EXPECT_EQ(detailed.id, "pack.a");
    EXPECT_FLOAT_EQ(detailed.price, 2.49F);
    EXPECT_EQ(detailed.currency_iso, "GBP");
    EXPECT_EQ(detailed.formattedPrice, "£2.49");

    // A price that is no number counts as 0. With no formatted price given, one is made of the
    // number and the currency, hence 0USD. The currency is read from currency_iso here and from
    // currencyCode in the next product.
    const StoreProduct plain(R"({"sku":"pack.b","priceValue":"not a number","currency_iso":"USD"})");
    EXPECT_FLOAT_EQ(plain.price, 0);
    EXPECT_EQ(plain.currency_iso, "USD");
    EXPECT_EQ(plain.formattedPrice, "0USD");
    EXPECT_FALSE(plain.introductoryPrice);

    // Amount and cycles arrive as strings: 490000 micros are 0.49. The offer names no currency of
    // its own and takes the product's EUR.
    const StoreProduct offered(R"({"sku":"pack.c","currencyCode":"EUR","introductoryPrice":"€0.49",)"
                               R"("introductoryPriceAmountMicros":"490000","introductoryPriceCycles":"2"})");
    ASSERT_TRUE(offered.introductoryPrice);
    EXPECT_FLOAT_EQ(offered.introductoryPrice->price, 0.49F);
    EXPECT_EQ(offered.introductoryPrice->numberOfperiods, 2);
    EXPECT_EQ(offered.introductoryPrice->currency_iso, "EUR");
}

TEST(StoreProduct, VerifyMergesTheStoresDetailsAndKeepsTheDesignDatasIdentity) {
    StoreProduct listed;
    listed.id = "pack.a";
    listed.type = "consumable";
    listed.title = "Designed";
    StoreProduct store;
    // Differs from the listed id to show that the store's id does not replace it.
    store.id = "other";
    store.type = "inapp";
    store.formattedPrice = "€1.09";
    store.price = 1.09F;

    listed.Verify(store);
    EXPECT_EQ(listed.id, "pack.a");
    EXPECT_EQ(listed.type, "consumable");
    // The store's kind lands in itemtype, next to the design data's type, which stays consumable.
    EXPECT_EQ(listed.itemtype, "inapp");
    EXPECT_EQ(listed.title, "Designed");
    EXPECT_EQ(listed.formattedPrice, "€1.09");
    EXPECT_TRUE(listed.verified);
    EXPECT_EQ(listed.ToString(),
              "Product: | id: pack.a | type: consumable | title: Designed | price: 1.09 | formattedPrice: €1.09 | "
              "verified: True");
}

TEST(StoreProduct, APackGetsOneProductThatItKeeps) {
    const auto pack = base::Make<Pack>();
    pack->export_json = {.pack_name = "pack.a", .pack_type = "durable"};
    const base::Ref<StoreProduct> product = StoreProduct::GetStorePack(*pack);
    EXPECT_EQ(product->id, "pack.a");
    EXPECT_TRUE(product->IsOneOff());
    // The second call returns the product made by the first, so what has been merged into it since
    // is not lost.
    EXPECT_EQ(StoreProduct::GetStorePack(*pack), product);
}

TEST(StoreProduct, TheBackendsCatalogueIsReadAsAnArray) {
    // An empty array is a valid catalogue without products. That differs from the empty optional
    // below, which means that the answer was no catalogue.
    EXPECT_THAT(StoreProduct::FromBrackwellJson("[]"), Optional(SizeIs(0)));
    const auto products = StoreProduct::FromBrackwellJson(R"([{"id":"pack.a","price":4.99,"formattedPrice":"$4.99"}])");
    // Stops the test here if the list is missing or empty, since the next line reads its first
    // element.
    ASSERT_THAT(products, Optional(SizeIs(1)));
    EXPECT_EQ(products->front()->formattedPrice, "$4.99");
    EXPECT_EQ(StoreProduct::FromBrackwellJson("<html>"), std::nullopt);
}

TEST(BrackwellHelper, AnAnswerWithoutAVerdictKeepsThePurchaseForLater) {
    // Text before the first brace goes into the warning and the rest is read as JSON. Without a
    // brace the whole body becomes the warning. If code_str is missing or is not a string, the
    // timeout code takes its place, so the caller does not mistake the answer for a verdict.
    const struct {
        const char* body;
        const char* codeStr;
        const char* warning;
    } cases[] = {
        {R"({"code_str":"OK","kestrova_transaction_id":"k1"})", "OK", ""},
        {R"(Notice: slow{"code_str":"ERR_RECEIPT"})", "ERR_RECEIPT", "Notice: slow"},
        {"<html>Down</html>", BrackwellHelper::TIMEOUT_CODE, "<html>Down</html>"},
        {R"({"code":"0"})", BrackwellHelper::TIMEOUT_CODE, ""},
        {R"({"code_str":3})", BrackwellHelper::TIMEOUT_CODE, ""},
    };
    for (const auto& [body, codeStr, warning] : cases) {
        const BrackwellReceipValidationResponse answer = BrackwellHelper::ReadAnswer(body);
        EXPECT_EQ(answer.code_str, codeStr) << body;
        EXPECT_EQ(answer.warning, warning) << body;
    }
    // The fields that were filled in are joined by commas and closed with a full stop, whereas an
    // object cut short gives an error text instead.
    EXPECT_EQ(BrackwellHelper::ReadAnswer(R"({"code_str":"OK","id":"7"})").ToString(), "code_str : OK, id : 7.");
    EXPECT_THAT(BrackwellHelper::ReadAnswer("{").ToString(), testing::StartsWith("Error : "));
}

}  // namespace
}  // namespace tidecrown
