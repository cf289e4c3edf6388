/*
 * Checks the lists of cargo offers: how many slots the ship gives, when a refresh is possible, and
 * what survives a reload or the loss of the alliance. The fixture adds the ship to the building
 * table, and Offer feeds the manager a server answer through the same decoding as a real one. The
 * manager keeps what it holds between calls, so a second Offer in a test acts as a reload.
 */
#include <gtest/gtest.h>

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/quest_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "support/design_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

// Levels 1 to 3: three slots, 2.9 slots, and none said.
constexpr const char* SHIP = R"({
"BLDBLACKMARKETSHIP": {"code": "BLDBLACKMARKETSHIP", "type": "PRESET", "slot": "10", "levels": [
    {"power": 1, "extradata": {"PROP_CARGO_SLOTS": 3}}, {"power": 1, "extradata": {"PROP_CARGO_SLOTS": 2.9}},
    {"power": 1, "extradata": {}}]}})";

class CargoLists : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        test::LoadTable(*Design().buildingData, SHIP);
    }

    static TimedQuestsManager& Cargo() { return *Game().cargo; }
    static TimedQuestsManager::CargoQuests& Normal() { return Game().cargo->addedCargoQuests; }

    /// Index to status, as the server lists the player's own cargo.
    static void Offer(std::initializer_list<std::pair<const char*, const char*>> quests) {
        std::string listed;
        for (const auto& [index, status] : quests) {
            // The separator depends on the text so far, so the first entry gets none and the
            // result stays valid JSON.
            listed += fmt::format(R"({}"{}": {{"rarity": 2, "time": 30, "status": "{}"}})", listed.empty() ? "" : ",",
                                  index, status);
        }
        Cargo().InitQuestsLists(base::json::Decode<TimedQuestsGetResponseData>(
            fmt::format(R"({{"normal_cargo_quests": {{{}}}, "alliance_cargo_quests": {{}}}})", listed)));
    }
};

// Fractions are cut off, 2.9 to 2, and a level that names no slots falls back to 1, the same as
// having no ship.
TEST_F(CargoLists, SlotsComeFromTheShipsLevelAndAreOneWithoutIt) {
    EXPECT_EQ(Cargo().GetSlots(), 1) << "no ship";
    for (const auto& [level, slots] : {std::pair{1, 3}, {2, 2}, {3, 1}}) {
        Build(10, BuildingId::BLDBLACKMARKETSHIP, level);
        EXPECT_EQ(Cargo().GetSlots(), slots) << "level " << level;
    }
}

// The finished cargo fills the one slot until it is collected, and an offer still waiting makes
// the refresh possible.
TEST_F(CargoLists, ARefreshNeedsAFreeSlotOrAWaitingOffer) {
    Build(10, BuildingId::BLDBLACKMARKETSHIP, 3);  // one slot
    Offer({{"0", "DONE"}});
    EXPECT_FALSE(Cargo().IsRefreshPosible(CargoType::NORMAL));
    EXPECT_TRUE(Cargo().IsRefreshPosible(CargoType::ALLIANCE)) << "the alliance's list is empty";
    Offer({{"1", "AVAILABLE"}});
    EXPECT_TRUE(Cargo().IsRefreshPosible(CargoType::NORMAL));
}

// Index 1 goes because the second list lacks it, and 3 comes in with its number read from the key.
// The key x is no number and LOST no known status, so both entries are skipped. Index 0 was
// already running and keeps the state of the first load, whatever the second one says.
TEST_F(CargoLists, AReloadReplacesTheOffersAndKeepsWhatRunsOrWaitsToBeCollected) {
    Offer({{"0", "PENDING"}, {"1", "AVAILABLE"}, {"2", "AVAILABLE"}});
    Offer({{"0", "DONE"}, {"2", "AVAILABLE"}, {"3", "AVAILABLE"}, {"x", "AVAILABLE"}, {"4", "LOST"}});
    EXPECT_EQ(Normal().Keys(), (std::vector<std::string>{"0", "2", "3"}));
    EXPECT_EQ(Normal().at("0")->cargoState, CargoState::OFFLOADING) << "a held index keeps its entry";
    EXPECT_EQ(Normal().at("3")->index, 3);
}

TEST_F(CargoLists, ForgettingThePlayersAllianceDropsOnlyItsOffers) {
    Offer({{"0", "AVAILABLE"}});
    Cargo().addedAllianceCargoQuests = {{"1", base::Make<CargoQuestInstanceItem>()}};
    // The reset goes through the alliance manager, so this also shows that the cargo manager is
    // told of it.
    Game().alliance->ResetAllianceData();
    EXPECT_TRUE(Cargo().addedAllianceCargoQuests.empty());
    EXPECT_EQ(Normal().Keys(), (std::vector<std::string>{"0"}));
}

}  // namespace
}  // namespace tidecrown
