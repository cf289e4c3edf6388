/*
 * Moves a small city's stocks and the player's energy through time and checks what they hold
 * afterwards. The stock tests start from a town hall and one farm, advance with Update or Tick,
 * and read the outcome through RSS or the resources manager. Buildings, finished timers and stored
 * modifiers all feed the hourly rate, so a test changes one of them and reads the rate again. The
 * energy tests drive the clock and the energy manager together.
 */
#include "base/clock.h"
#include "base/text.h"
#include "model/city/city_raiders.h"
#include "model/economy/energy_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/sea_queries.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/report_messages.h"
#include "model/social/mail/mailing_manager.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr const char* WINE = RSS::RESOURCE3;

/// A farm makes one wine a second and stores 100.
class Stocks : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Build(0, BuildingId::BLDTOWNHALL, 1);
        Build(1, BuildingId::BLDFARM, 1);
        // The last argument fills the vault, which ResourceInVault reads back.
        Game().resources->Init({.Resource1 = 50, .Resource3 = 10}, {}, {{"Resource2", 5}, {"Resource5", 5}});
    }

    static double Rate() { return Game().resources->GetGlobalResPerHour(WINE); }
};

/// A sea on which the player's port is on tile 7.
class PortOnSeven final : public base::Object, public SeaQueries {
public:
    bool IsPlayerInDangerousWaters() override { return false; }
    bool HasPlayerOffensiveMarches() override { return false; }
    std::string GetUserIdByTile(int tileIndex) const override { return tileIndex == 7 ? "me" : "stranger"; }
};

// Upkeep is the total for the pass, not a rate: 10 + 5 - 2 = 13. A stock above the capacity of 100
// is not cut down and gains nothing, but upkeep beyond the production still lowers it: 150 + 5 - 8
// = 147. A shortfall ends at 0.
TEST_F(Stocks, ProductionLessUpkeepStaysBetweenZeroAndTheCapacity) {
    const struct {
        double stock, seconds, upkeep, expected;
    } cases[] = {{10, 5, 2, 13}, {90, 50, 0, 100}, {150, 5, 0, 150}, {150, 5, 8, 147}, {2, 5, 50, 0}};
    for (const auto& [stock, seconds, upkeep, expected] : cases) {
        Game().resources->SetResource(WINE, stock);
        Game().resources->Update(static_cast<float>(seconds), {{WINE, upkeep}, {RSS::RESOURCE1, upkeep}});
        EXPECT_EQ(RSS::Cur(WINE), expected);
    }
    EXPECT_EQ(RSS::Cur(RSS::RESOURCE1), 50);
    // The generated amount sums the real changes of the five passes, 3, 10, 0, -3 and -2; what
    // SetResource puts in does not count.
    EXPECT_EQ(Game().resources->GetResourceGeneratedAmount(WINE), 3 + 10 - 3 - 2);
}

// Subscribing reports the current 10 at once. The stock then runs through 10.75, 11.25, 11.75, 100
// and 100, and the listener is called when the whole part changes, so 10.75 and 11.75 pass in
// silence. The short steps are exact in binary, which allows comparing without a tolerance.
TEST_F(Stocks, ListenersHearOfWholeUnitsAndOfCrossingTheCapacity) {
    const auto owner = base::Make<base::Object>();
    std::vector<double> amounts;
    std::vector<bool> full;
    Game().resources->SubscribeToResourceUpdates(WINE, owner.Get(), [&](double amount) { amounts.push_back(amount); });
    Game().resources->SubscribeToMaxCapacityReached(WINE, [&](bool reached) { full.push_back(reached); });
    for (const float seconds : {0.75F, 0.5F, 0.5F, 500.0F, 1.0F}) {
        Game().resources->Update(seconds, {});
    }
    EXPECT_THAT(amounts, ElementsAre(10, 11.25, 100));
    // A level 2 farm stores 200, so the 100 in stock no longer fill it and the listener hears
    // false.
    Build(1, BuildingId::BLDFARM, 2);
    EXPECT_THAT(full, ElementsAre(true, false));
}

// Unlike the listener to one stock, this one hears of fractions too: 0.25 seconds move the wine
// from 10 to 10.25, and that counts.
TEST_F(Stocks, ListenersToAllStocksHearOnceForEveryStockThatProductionMoves) {
    Build(2, BuildingId::BLDLOGGINGCAMP, 1);
    int heard = 0;
    const auto owner = base::Make<base::Object>();
    Game().resources->SubscribeToResourceUpdates(owner.Get(), [&] { ++heard; });
    // Both stocks move, then one alone once the other is full, then neither.
    std::vector<int> moved;
    for (const float seconds : {0.25F, 40.0F, 20.0F, 10.0F, 100.0F, 1.0F}) {
        const double timber = RSS::Cur(RSS::RESOURCE1);
        const double wine = RSS::Cur(WINE);
        // Cleared right before the pass, so that calls made on subscribing or by earlier passes
        // are not counted.
        heard = 0;
        Game().resources->Update(seconds, {});
        moved.push_back(static_cast<int>(RSS::Cur(RSS::RESOURCE1) != timber) +
                        static_cast<int>(RSS::Cur(WINE) != wine));
        EXPECT_EQ(heard, moved.back()) << seconds << " s";
    }
    EXPECT_THAT(moved, Contains(2));
    EXPECT_EQ(moved.back(), 0);
}

TEST_F(Stocks, RateAndCapacityFollowTheCityAndItsModifiers) {
    EXPECT_EQ(RSS::Protected(), 70);
    Build(2, BuildingId::BLDFARM, 2);
    EXPECT_EQ(RSS::Max(WINE), 300);
    StartTimer("upgrade", "building_upgrade:task", 1, R"({"slot_id": 9, "modifier_differences": {"WINE": 0.5}})");
    Tick(1);
    // The farms make 1 and 2 wine a second. The extra half comes from the finished timer's
    // modifier_differences and stays in force when one farm is demolished.
    EXPECT_EQ(Rate(), 3 * 3600 * 1.5);
    Demolish(2);
    EXPECT_EQ(Rate(), 3600 * 1.5);
}

// The boost expires, is cancelled, or gives way to another of its category, and the rate must fall
// from 5400 to 3600 each time. The replacing boost adds nothing yet, because no value is stored
// after it starts.
TEST_F(Stocks, ABoostStopsCountingHoweverItsTimerEnds) {
    const std::string boost = R"({"category": "WINE", "item_id": "BOOST"})";
    const base::Action<> endings[] = {[] { Tick(10); }, [] { Game().timers->CancelTimer("boost"); },
                                      [&] { StartTimer("next", "boost_timer:task", 99, boost); }};
    for (const base::Action<>& end : endings) {
        StartTimer("boost", "boost_timer:task", 10, boost);
        Game().modifiers->UpdateModifiers({{"WINE", 0.5}}, true);
        // A stranger's boost with the same item runs out within the next second and must not end
        // the player's own.
        StartTimer("foreign", "boost_timer:task", 0, R"({"item_id": "BOOST"})", "stranger");
        Tick(1);
        EXPECT_EQ(Rate(), 5400);
        end();
        EXPECT_EQ(Rate(), 3600);
    }
}

// The shipment and the attack on tile 7 lead to one request each, not merged although they come in
// the same frame. The scout, the stranger's tile and the gathering lead to none.
TEST_F(Stocks, AShipmentToThePlayersPortOrARaidOnItThatTheMailFilesFetchesTheStocks) {
    const auto sea = base::Make<PortOnSeven>();
    SeaQueries::Register(base::Weak<PortOnSeven>(sea));
    const std::pair<const char*, int> reports[] = {
        {"march:resource", 7}, {"march:attack", 7}, {"march:scout", 7}, {"march:resource", 8}, {"gather", 7}};
    for (const auto& [type, tile] : reports) {
        const auto report = base::Make<ReportResponseData>();
        report->type = type;
        report->data.target.maptile_id = tile;
        Game().mail->onReportAdded.Raise(report);
    }
    test::RunFrames(1);
    EXPECT_EQ(std::ranges::count_if(test::Logged(),
                                    [](const std::string& line) { return base::Contains(line, "/resources,"); }),
              2);
}

TEST_F(Stocks, ARecordSetsOnlyWhatItCarriesAndPricesIgnoreGold) {
    // A given 0 counts as carried and empties the wine, while Resource1 is not given and keeps its
    // 50. Resource2 then lacks 10 - 7 = 3, and the gold is not reported although the player has
    // none.
    Game().resources->SetResources({.Resource2 = 7, .Resource3 = 0});
    EXPECT_EQ(Game().resources->CalculateMissingRes({{"Resource1", 50}, {"Resource2", 10}, {"hard_currency", 9}}),
              (ResourceAmounts{{"Resource2", 3}}));
    EXPECT_FALSE(Game().resources->CalculateMissingRes({{"Resource1", 50}, {"hard_currency", 9}}));
    EXPECT_FALSE(Game().resources->IfResourcesAvailable({{WINE, 1}}));
    EXPECT_EQ(RSS::CurHC(), 0);
    EXPECT_EQ(Game().resources->ResourceInVault(),
              (ResourceAmounts{{"Resource1", 0}, {"Resource2", 5}, {"Resource3", 0}, {"Resource4", 0}}));
}

using EnergyPool = EconomyTest;

TEST_F(EnergyPool, RefillsInTicksFromTheLastExactValueUpToTheCapacity) {
    EnergyManager& energy = *Game().energy;
    const auto pass = [&](float seconds) {
        // The clock and the manager must move by the same seconds, as the refill depends on both.
        base::Clock::BeginFrame(seconds);
        energy.Update(seconds);
        return energy.EnergyCurrentValue();
    };
    energy.Init({.value = 50, .last_update = base::Clock::UtcNow() - 650});
    EXPECT_EQ(energy.EnergyCurrentValue(), 56);
    EXPECT_EQ(pass(59), 56);
    EXPECT_EQ(pass(1), 57);
    EXPECT_EQ(pass(99999), 100);

    pass(5000);
    // The battle's answer becomes the new exact value from this moment. The 5000 seconds spent at
    // the capacity must not count towards it, so 150 seconds later it stands at 81.
    Game().cityRaiders->OnCityNpcBattleStart.Raise({}, {.current_energy = 80});
    EXPECT_TRUE(energy.HasEnergy(80));
    EXPECT_EQ(pass(150), 81);
}

TEST_F(EnergyPool, OnlyAMarchOnARaiderCarriesTheServersValue) {
    Game().energy->Init({.value = 50, .last_update = base::Clock::UtcNow()});
    // The pool carries over from row to row, so the row that changes it has to come last.
    for (const auto& [kwargs, expected] : {std::pair("", 50), {R"({"offensive": true})", 50}, {"{}", 20}}) {
        SendMarchResponseData response;
        response.task = TimerData{.kwargs = kwargs};
        response.current_energy = 20;
        Game().energy->AllignEnergyOnMap(response);
        EXPECT_EQ(Game().energy->EnergyCurrentValue(), expected);
    }
}

}  // namespace
}  // namespace tidecrown
