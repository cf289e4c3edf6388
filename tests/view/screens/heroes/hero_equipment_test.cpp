/*
 * Checks two static helpers of the hero equipment screen: the difference in modifiers between a
 * worn piece and a candidate, and the signed text for one modifier.
 */
#include "support/design_data.h"
#include "view/screens/heroes/hero_equipment_controller.h"

namespace tidecrown {
namespace {

TEST(HeroEquipment, TheDifferenceIsTheCandidateLessTheWornPieceForEveryModifierOfEither) {
    const ModifierValues worn = {{"TROOP_ARMOR", 0.03}, {"BUILD_TIME", 0.01}};
    const ModifierValues candidate = {{"TROOP_ARMOR", 0.01}, {"SAIL_TIME", 0.02}};
    const ModifierValues difference = HeroEquipmentController::CalculateDifferenceOnModifiers(worn, &candidate);
    // The keys are compared in order: the worn piece's come first, then the one that the candidate
    // alone has.
    EXPECT_EQ(difference.Keys(), (std::vector<std::string>{"TROOP_ARMOR", "BUILD_TIME", "SAIL_TIME"}));
    EXPECT_NEAR(difference.at("TROOP_ARMOR"), -0.02, 1e-12);
    // A modifier that one side lacks counts as 0 there: 0 - 0.01 gives -0.01.
    EXPECT_NEAR(difference.at("BUILD_TIME"), -0.01, 1e-12);
    EXPECT_NEAR(difference.at("SAIL_TIME"), 0.02, 1e-12);

    // With one side missing, the other's values come back as they are; a lone worn piece is not
    // negated.
    EXPECT_EQ(HeroEquipmentController::CalculateDifferenceOnModifiers(worn, nullptr), worn);
    EXPECT_EQ(HeroEquipmentController::CalculateDifferenceOnModifiers(std::nullopt, &candidate), candidate);
}

TEST(HeroEquipment, ALossReadsWithTheOppositeOfItsOperationsSign) {
    // The sign and the percent depend on the modifier's entry in the design data, so the tables
    // must be loaded first.
    test::LoadDesignData();
    const std::tuple<const char*, double, const char*> cases[] = {
        {"TROOP_ARMOR", 0.05, "+5 %"},  {"TROOP_ARMOR", -0.05, "-5 %"},  // an addition of a share
        {"BUILD_TIME", 0.05, "-5 %"},   {"BUILD_TIME", -0.05, "+5 %"},   // a cut: losing it costs time
        {"TROOP_ARMOR", 0, "+0 %"},     {"TROOP_ARMOR", 2, "+2 %"},      // 1 or more is passed as it is
        {"NO_SUCH_MODIFIER", -3, "-3"}, {"NO_SUCH_MODIFIER", 3, "+3"},
    };
    for (const auto& [id, value, text] : cases) {
        EXPECT_EQ(HeroEquipmentController::ModifierText(id, value), text) << id << " " << value;
    }
}

}  // namespace
}  // namespace tidecrown
