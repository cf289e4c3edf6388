#include "view/screens/crafting/crafting_model.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "support/design_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

/// Ten gold for each hundred seconds, and one for each ten silver.
constexpr const char* PRICES = R"({"time": [{"max": 100, "hc_cost": 10}],
    "Resource1": [{"max": 10, "hc_cost": 1}], "Resource2": [{"max": 10, "hc_cost": 1}],
    "Resource3": [{"max": 10, "hc_cost": 1}], "Resource4": [{"max": 400, "hc_cost": 40}]})";

class CraftingModelTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        test::LoadTable(*Design().hcData, PRICES);
        // A quarter off the cost of helmets, and half their time.
        Game().modifiers->UpdateModifiers({{"HELMET_COST", 0.25}, {"HELMET_CRAFT", 0.5}}, true);
        model = base::Make<CraftingModel>();
        model->SetItem(Design().heroItemsData->heroItems.at("HELM"));
        model->materialsSet = {{"BRONZE", 1}};
    }

    base::Ref<CraftingModel> model;
};

TEST_F(CraftingModelTest, TheCostAsPricedIsWhatTheStocksMustCoverAndTheGoldPricesTheBaseValues) {
    const struct {
        double silver;
        bool affordable;
        int gold;  // for the base 100 seconds, and for what the stocks lack of the base 400 silver
    } cases[] = {{400, true, 10}, {350, true, 15}, {300, true, 20}, {250, false, 25}};
    for (const auto& [silver, affordable, gold] : cases) {
        Game().resources->SetResource(RSS::RESOURCE4, silver);
        model->InitPrices();
        EXPECT_EQ(model->CanAffordCost(), affordable) << silver;
        EXPECT_EQ(model->GetInstantAmount(), gold) << silver;
    }
    EXPECT_EQ(model->GetFinalTimer(), 50);
    const NormalCraftingRequestData request = model->GetRequestData(true);
    EXPECT_EQ(request.hero_item_id, "HELM");
    EXPECT_EQ(request.material_levels, model->materialsSet);
    EXPECT_TRUE(request.instant);
}

}  // namespace
}  // namespace tidecrown
