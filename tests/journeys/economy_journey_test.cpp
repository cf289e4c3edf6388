/*
 * Runs a game client against a sandboxed server, makes the manager and request calls behind
 * economy actions, then compares client figures with expected values. A test usually patches the
 * server's player, logs in again, acts, and settles so that outstanding answers are applied. Many
 * tests then record figures, relaunch and compare, because a new login rebuilds the client from
 * what the server holds, and any change kept on one side only shows as a difference. Refused calls
 * do not throw here; their codes collect in a shared list that some tests inspect at the end.
 */
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/energy_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "support/player.h"
#include "view/city/raiders/city_fights_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using testing::SizeIs;

constexpr const char* MARBLE = RSS::RESOURCE1;
constexpr const char* STATISTICS = "/statistics/update_statistics";

/// The pipeline applies an answer only for a caller who takes it.
constexpr auto TAKE_ANSWER = [](const auto&...) {};

/// Calls the managers as the screens do, and checks that the server has reached the same state.
class EconomyJourney : public testing::Test {
protected:
    /// `patch` is for the server's copy of the player.
    void StartWith(std::string_view patch) {
        // The patch touches only the server's copy, so the running client knows nothing of it
        // until the relaunch loads the player again. Anything read from the game before this call
        // belongs to the earlier session.
        sandbox.EditPlayer(patch);
        player.Relaunch();
    }

    /// `figures` gives a list of numbers.
    void ExpectSameAfterNewLogin(const std::function<std::vector<double>()>& figures, double tolerance = 1e-6) {
        // The figures are read through the callback twice, so the second reading comes from the
        // new session and not from values captured earlier. Pointwise also fails when the two
        // lists differ in length, so the callback must give the same number of entries in the same
        // order both times.
        const std::vector<double> before = figures();
        player.Relaunch();
        EXPECT_THAT(figures(), Pointwise(DoubleNear(tolerance), before));
    }

    // Uses exactly one item and returns after settling, so callers can check the outcome on the
    // next line. A refusal is not reported to the caller; it only adds a code to `errors`. The
    // timer matters for items that act on one, such as speed-ups.
    void Use(const std::string& code, ShopItemAction action = ShopItemAction::USE,
             const base::Ref<TimerCalv>& timer = nullptr) {
        ConsumableManager::UseItem(code, 1, timer, Item(code)->type, action, TAKE_ANSWER, NoteError());
        player.Settle();
    }

    // The purchase is settled before the use is requested, so the item is already owned by then.
    // Both steps carry BUYANDUSE, which marks them as halves of one action.
    void BuyAndUse(const std::string& code) {
        ConsumableManager::BuyItem(Item(code), Item(code)->type, ShopItemAction::BUYANDUSE, TAKE_ANSWER, NoteError());
        player.Settle();
        Use(code, ShopItemAction::BUYANDUSE);
    }

    // Jumps to one second past the end of the front timer, then looks at the list again, since
    // timers may end or start during the jump. A front timer with 59 seconds left gives a jump of
    // 60. The loop ends only when no timer is left at all.
    void FinishTimers() {
        while (!TimersManager::Timers().empty()) {
            player.LetTimePass(test::Seconds(TimersManager::Timers().front()->TimeLeft() + 1));
        }
    }

    // Codes are kept in order of arrival. An error fails a test only if that test checks the list,
    // and the callback holds `this`, so it must not be called after the fixture is gone.
    base::Action<int> NoteError() {
        return [this](int code) { errors.push_back(code); };
    }

    static base::Ref<ItemData> Item(std::string_view code) { return Design().consumableItemData->items.at(code); }
    static StatisticsData& Statistics() { return Game().statistics->statisticsData.value(); }
    static double Power() { return static_cast<double>(Statistics().power.global_power); }
    static double MarbleRate() { return Game().resources->GetGlobalResPerHour(MARBLE); }

    // Must stay above `player`, which is built from it: members are constructed in order of
    // declaration and destroyed in reverse, so the sandbox outlives the client that talks to it.
    test::Sandbox sandbox;
    test::Player player{sandbox};
    std::vector<int> errors;
};

TEST_F(EconomyJourney, StocksRiseAtTheHourlyRateLessUpkeepAndStopAtTheCapacity) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 23, "code": "BLDLOGGINGCAMP", "level": 1}, {"slot": 24, "code": "BLDFARM", "level": 1}]})");
    const double wine = RSS::Cur(RSS::RESOURCE3);
    const double net = Game().resources->GetGlobalResPerHour(RSS::RESOURCE3) - Troops::Upkeep();
    // Without any upkeep the calculation above would pass even if the client never subtracted it.
    ASSERT_GT(Troops::Upkeep(), 0);
    player.LetTimePass(10min);
    // Ten minutes is a sixth of an hour: a net rate of 600 an hour must add about 100. The margin
    // of 2 allows for rounding and for time that passes around the jump.
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE3) - wine, net / 6, 2);
    ExpectSameAfterNewLogin([] { return std::vector{RSS::Cur(MARBLE), RSS::Cur(RSS::RESOURCE3)}; }, 5);

    // The capacity is read from the running session before the patch is applied. Doubled braces
    // are fmt's escape for single ones, so a capacity of 1000 gives {"resources": {"Resource1":
    // 990}}. Ten minutes must then yield more than the 10 that are missing, which takes a rate
    // above 60 an hour.
    StartWith(fmt::format(R"({{"resources": {{"Resource1": {}}}}})", RSS::Max(MARBLE) - 10));
    player.LetTimePass(10min);
    EXPECT_EQ(RSS::Cur(MARBLE), RSS::Max(MARBLE));
}

TEST_F(EconomyJourney, AFarmYieldsMoreWhenItsUpgradeEnds) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 2},
        {"slot": 24, "code": "BLDFARM", "level": 1}]})");
    // Production, capacity and power are read together, so one comparison covers everything the
    // upgrade should raise.
    const auto figures = [] {
        return std::vector<double>{Game().resources->GetGlobalResPerHour(RSS::RESOURCE3),
                                   1.0 * RSS::Max(RSS::RESOURCE3), Power()};
    };
    const std::vector<double> before = figures();
    Requests().SendConstructAction({.building_code = BuildingId::BLDFARM, .slot_id = 24, .isUpgrade = true},
                                   TAKE_ANSWER, NoteError());
    player.Settle();
    // Accepting the upgrade only starts a timer. The figures must be exactly equal here, which
    // shows that nothing is credited before the work ends.
    EXPECT_EQ(figures(), before);

    FinishTimers();
    // Compares pair by pair, so each of the three figures must have grown; a rise in one cannot
    // hide a standstill in another.
    EXPECT_THAT(figures(), Pointwise(testing::Gt(), before));
    ExpectSameAfterNewLogin(figures);
}

TEST_F(EconomyJourney, AFightCostsTroopsPowerAndEnergy) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 16, "code": "BLDHOSPITAL", "level": 1}]})");
    const auto figures = [] { return std::vector<double>{1.0 * Troops::InBarracks("HOPLITE_T1"), Power()}; };
    const std::vector<double> before = figures();
    const double energy = Game().energy->EnergyCurrentValue();
    bool hasEnded = false;
    // The callback writes to a local by reference, so the test has to wait for it before leaving
    // this scope. The settling after that lets requests caused by the fight's end be answered
    // before the figures are read.
    Game().cityFights->AttackNPC(2, {{"HOPLITE_T1", 10}}, true, [&](const auto&) { hasEnded = true; });
    player.WaitUntil([&] { return hasEnded; }, "the fight's end");
    player.Settle();

    EXPECT_THAT(figures(), Pointwise(testing::Lt(), before));
    EXPECT_GT(Troops::InHospital(), 0);
    EXPECT_LT(Game().energy->EnergyCurrentValue(), energy);
    // Energy is left out because it refills with time and would not match within the tight default
    // tolerance.
    ExpectSameAfterNewLogin(
        [] { return std::vector<double>{1.0 * Troops::InHospital(), 1.0 * Troops::Upkeep(), Power()}; });
}

TEST_F(EconomyJourney, ASpedUpResearchUnlocksItsUnitOnce) {
    const std::string research = "RSCH_UNLOCK_MELEETIER2";
    StartWith(R"({"researches": {"RSCH_SCOUTING": 1}, "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 2, "code": "BLDACADEMY", "level": 1}]})");
    const double power = Power();
    Requests().ResearchAction({.instant = false, .research_type = research}, TAKE_ANSWER, NoteError());
    player.Settle();
    // Beside the cargo ship's offers, which renew on a timer of their own.
    const auto researching = Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::research_research});
    // An assertion and not an expectation, because `front()` is called on this list below and
    // would be undefined on an empty one.
    ASSERT_THAT(researching, SizeIs(1));
    EXPECT_FALSE(Troops::IsUnlocked(*Troops::Unit("HOPLITE_T2")));

    const int speedUps = Game().consumables->GetConsumableAmount("ITM_SPEEDUP_1M");
    Use("ITM_SPEEDUP_1M", ShopItemAction::USE, researching.front());
    // One speed-up and this second must together bring the research to its end, since the unit is
    // expected to be unlocked right afterwards.
    player.Wait(1s);
    EXPECT_EQ(Game().consumables->GetConsumableAmount("ITM_SPEEDUP_1M"), speedUps - 1);
    EXPECT_TRUE(Game().consumables->SpeedUpTimerId.empty());
    EXPECT_TRUE(Troops::IsUnlocked(*Troops::Unit("HOPLITE_T2")));
    EXPECT_GT(Power(), power);
    // Guards against a completion counted twice, once for the speed-up and once for the timer's
    // end: the client would then hold a higher level or more power than the server returns at
    // login.
    ExpectSameAfterNewLogin(
        [&] { return std::vector<double>{1.0 * Game().research->GetResearchLevel(research), Power()}; });
}

TEST_F(EconomyJourney, TrainedAndHealedTroopsAddPowerThatTheServerLearnsInOneBatch) {
    StartWith(
        R"({"troops": {"injured": {"HOPLITE_T1": 4}}, "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 15, "code": "BLDBARRACKS", "level": 1}, {"slot": 16, "code": "BLDHOSPITAL", "level": 1}]})");
    const int hoplites = Troops::InBarracks("HOPLITE_T1");
    const double power = Power();
    // Drops requests from the login, so that the counts of statistics requests below cover only
    // the training and the healing.
    sandbox.ClearRequests();
    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 2}}}, TAKE_ANSWER, NoteError());
    Requests().HealAction({.troops = {{"HOPLITE_T1", 3}}}, TAKE_ANSWER, NoteError());
    player.Settle();
    // Troops leave their beds when healing starts, not when it ends: 4 injured less 3 in treatment
    // leaves 1.
    EXPECT_EQ(Troops::HospitalBedDict().at("HOPLITE_T1"), 1);

    player.WaitUntil([] {
        return Game()
            .timers->GetTimersByType(TimerOwner::my_user, {TimerType::troops_train, TimerType::troops_heal})
            .empty();
    });
    // Two trained and three healed hoplites make the 5.
    EXPECT_EQ(Troops::InBarracks("HOPLITE_T1"), hoplites + 5);
    EXPECT_GT(Power(), power);
    // Both timers have ended and power has risen locally, yet nothing has been sent. The wait
    // below then has to produce a single request, which shows that the two gains were gathered
    // into one batch.
    EXPECT_THAT(sandbox.Requests(STATISTICS), SizeIs(0));
    player.WaitUntil([&] { return !sandbox.Requests(STATISTICS).empty(); }, "the statistics sent");
    ASSERT_THAT(sandbox.Requests(STATISTICS), SizeIs(1));
    EXPECT_EQ(sandbox.Requests(STATISTICS)[0].body.At("statistics_dict").At("power").At("global_power").AsString(),
              base::ToText(Power()));
    ExpectSameAfterNewLogin(
        [] { return std::vector<double>{1.0 * Troops::InHospital(), 1.0 * Troops::Upkeep(), Power()}; });
}

TEST_F(EconomyJourney, ADemolitionTakesBackThePowerOfEveryLevel) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 23, "code": "BLDFARM", "level": 3}]})");
    const base::Ref<BuildingInfo> farm = Game().buildings->availableBuildings.at(23);
    // The reference taken above keeps the farm usable after it leaves the map. It has to be
    // removed before the event is raised, so that listeners and the comparison below see the town
    // without it. No request is made, so the server still has the farm and a check after a new
    // login would not fit here.
    Game().buildings->availableBuildings.erase(23);
    Game().buildings->updateDelegate.Raise(farm, BuildAction::Deconstruct, BuildEvent::Instant);
    EXPECT_EQ(Statistics().power.building_power, Game().buildings->GetBuildingsPower());
}

TEST_F(EconomyJourney, EnergyRefillsAsTheServersDoes) {
    StartWith(R"({"energy": 10})");
    player.LetTimePass(10min);
    EXPECT_GT(Game().energy->EnergyCurrentValue(), 10);
    // A tolerance of one point allows for energy gained while logging in again.
    ExpectSameAfterNewLogin([] { return std::vector<double>{1.0 * Game().energy->EnergyCurrentValue()}; }, 1);
}

TEST_F(EconomyJourney, ASecondBoostReplacesTheFirstAndProductionFallsWhenItEnds) {
    const double rate = MarbleRate();
    const double gold = RSS::CurHC();
    // Shared and captured by value, so the counter stays valid for as long as the subscription
    // does, even past the end of this test.
    const auto banners = std::make_shared<int>();
    NotificationManager::SubscribeToNotifShow([banners] { ++*banners; });
    BuyAndUse("ITM_BOOST_RSS1_1D");
    BuyAndUse("ITM_BOOST_RSS1_8H");
    player.WaitUntil([&] { return *banners == 2; }, "a banner for each boost");
    EXPECT_EQ(RSS::CurHC(), gold - Item("ITM_BOOST_RSS1_1D")->GetCost() - Item("ITM_BOOST_RSS1_8H")->GetCost());
    // ElementsAre with one matcher demands exactly one boost timer, and it must be the one
    // registered for the category. Two timers side by side would fail.
    EXPECT_THAT(Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::boost_timer}),
                ElementsAre(ConsumableManager::GetTimerByBoostCategory(ItemType::Boost, "BOOST_RSS1")));
    EXPECT_EQ(PlayerPrefsManager::GetInt("USE_ITEM_CAT_Boost"), 4);
    EXPECT_GT(MarbleRate(), rate);
    ExpectSameAfterNewLogin([] { return std::vector{MarbleRate(), RSS::CurHC()}; });

    FinishTimers();
    EXPECT_EQ(MarbleRate(), rate);
}

TEST_F(EconomyJourney, AShieldIsRefusedWhileAnAttackIsOutAndAnItemThatThePlayerLacksStaysUncounted) {
    // The march is added to the client's own data only, which is enough for the shield to be
    // refused.
    Game().user->userData->AddMarch("raid", base::Make<MarchData>(MarchBaseData{}, "raid", false, MarchType::ATTACK));
    Use("ITM_SHIELD_8H");
    player.WaitForText("Cannot raise a shield");
    EXPECT_THAT(errors, ElementsAre(ConsumableManager::USE_REFUSED));

    Game().user->userData->RemoveMarch("raid");
    Use("ITM_SHIELD_8H");
    EXPECT_TRUE(Game().timers->GetShieldTimer());
    // The one shield was spent by the use before, so this attempt fails and brings the errors to
    // two: the refusal during the attack and this one.
    Use("ITM_SHIELD_8H");
    EXPECT_THAT(errors, SizeIs(2));
    // Adding zero reads back the amount held. A failed use that still deducted an item would give
    // -1.
    EXPECT_EQ(Game().consumables->AddConsumable("ITM_SHIELD_8H", 0), 0);
}

TEST_F(EconomyJourney, ChestsAndPacksAreCreditedOnceAndShardsRaiseHeroesAsOnTheServer) {
    StartWith(R"({"items": {"ITM_CHEST_HEROES": 20}})");
    Use("ITM_MARBLE_1K");
    Use("ITM_CHEST_SUPPLIES");
    ConsumableManager::UseItem("ITM_CHEST_HEROES", 20, nullptr, ItemType::Chest, ShopItemAction::USE, {}, NoteError());
    player.Settle();
    EXPECT_GT(Game().heroes->heroes.size(), 1);

    // Stocks go on growing through production, so they are compared separately with a margin of 5,
    // while the figures below must match almost exactly.
    const std::vector<double> stocks = {RSS::Cur(MARBLE), RSS::Cur(RSS::RESOURCE3), RSS::Cur(RSS::RESOURCE4)};
    ExpectSameAfterNewLogin([] {
        std::vector<double> figures = {Power(), 1.0 * Game().heroes->presets.size()};
        // Walks all heroes in the design data and not just those owned, so the list keeps its
        // length and a hero or shard credited on one side only is noticed.
        for (const auto& [id, hero] : Design().heroesData->heroes) {
            figures.push_back(Game().heroes->GetHeroLevel(*hero));
            figures.push_back(Game().resources->GetShards(id));
        }
        return figures;
    });
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_THAT((std::vector{RSS::Cur(MARBLE), RSS::Cur(RSS::RESOURCE3), RSS::Cur(RSS::RESOURCE4)}),
                Pointwise(DoubleNear(5), stocks));
}

// Serves as a probe for modifiers: it asks for the final build time of town hall level 2 with the
// current general status applied, without starting any construction. The context is built anew on
// each call, so a change of leader or skills shows in the next reading.
double TownHallBuildTime() {
    const base::Ref<BuildingData> townHall = Design().buildingData->GetBuildingData(BuildingId::BLDTOWNHALL);
    const auto context = base::Make<BuildingContext>(false, false);
    context->SetGeneralStatus();
    context->SetGenericBuilding(townHall, townHall->GetLevel(2));
    return context->GetFinalValue(BuildingContext::build_time);
}

TEST_F(EconomyJourney, TheLeadersSkillsCountUntilAnotherLeadsOrTheTreeIsReset) {
    StartWith(R"({"heroes": {"Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}}}})");
    // Looks the preset up on each call, because a relaunch happens midway and a stored reference
    // would still point at the earlier session's preset.
    const auto hector = [] { return Game().heroes->GetPreset("PRESET_Hector_1"); };
    const double buildTime = TownHallBuildTime();
    const int points = hector()->GetAvailablePoints();
    hector()->SyncSkill(hector()->hero->heroData->GetHeroSkill("Hector_BUILD_TIME"), 2, {}, NoteError());
    player.Settle();  // both answers carry modifiers, and the server takes requests in any order
    hector()->AddSupportHero(Game().heroes->GetHero("Artemis"), "0", {}, NoteError());
    player.Settle();
    // Raising the skill to level 2 costs two points, one for each level.
    EXPECT_EQ(hector()->GetAvailablePoints(), points - 2);
    EXPECT_LT(TownHallBuildTime(), buildTime);
    ExpectSameAfterNewLogin(
        [&] { return std::vector{TownHallBuildTime(), hector()->GetAllModifiers().at("GATHER_SPEED")}; });

    const double power = Power();
    Game().heroes->SetCityLeader(Game().heroes->GetPreset("PRESET_Artemis_1"), {}, NoteError());
    player.Settle();
    // Hector's skill is still learned, but he no longer leads, so the time must return to exactly
    // its first value.
    EXPECT_EQ(TownHallBuildTime(), buildTime);
    EXPECT_GT(Power(), power);
    EXPECT_EQ(Statistics().non_displayable.hero_id, "Artemis");

    hector()->ResetSkilltree(NoteError());
    hector()->RemoveSupportHero("0", {}, NoteError());
    player.Settle();
    // The reset refunds the two points, and with the support hero gone as well no source of
    // modifiers remains.
    EXPECT_EQ(hector()->GetAvailablePoints(), points);
    EXPECT_TRUE(hector()->GetAllModifiers().empty());
    EXPECT_THAT(errors, SizeIs(0));
}

// Lists six counts per material of the helmet, for rarities 1 to 6. A material or rarity that is
// not owned still gets an entry through ValueOr, so two lists always have equal length and can be
// compared position by position.
std::vector<double> OwnedMaterials() {
    std::vector<double> counts;
    for (const auto& [code, amount] : Design().heroItemsData->heroItems.at("GEAR_BRONZE_HELMET")->materials) {
        for (int rarity = 1; rarity <= 6; ++rarity) {
            counts.push_back(Game().craftingMechanic->MaterialsInventory().ValueOr(code).ValueOr(rarity));
        }
    }
    return counts;
}

TEST_F(EconomyJourney, GearIsMergedForCraftedWornAndBrokenBackIntoMaterials) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 1},
        {"slot": 3, "code": "BLDFORGE", "level": 1}]})");
    CraftingManager::Merge("MAT_BRONZE", 2, {}, NoteError());
    player.Settle();
    const CraftingManager::MaterialSet best = Game().craftingMechanic->GetMaterialsHighestLevelsOwned(
        Design().heroItemsData->heroItems.at("GEAR_BRONZE_HELMET")->materials);
    EXPECT_EQ(best.at("MAT_BRONZE"), 2);

    CraftingManager::Craft({.hero_item_id = "GEAR_BRONZE_HELMET", .material_levels = best}, {}, NoteError());
    player.Settle();
    ASSERT_TRUE(CraftingManager::TryGetCraftingTimer());
    // The helmet must not be in the inventory while the crafting timer runs; it arrives when the
    // timer ends.
    EXPECT_TRUE(Game().craftingMechanic->ItemsInventory().empty());
    FinishTimers();
    // Held by value, so its id and rarity remain usable after the item is broken.
    const ItemInstance helmet = Game().craftingMechanic->GetItemsInventoryByType("Helmet").at(0);
    // The rarity drawn must be one to which the lottery gives a chance for these materials; a
    // rarity missing from the table falls back to the default and fails.
    EXPECT_GT(CraftingManager::Lottery(best).ValueOr(helmet.Rarity()), 0);
    ExpectSameAfterNewLogin(OwnedMaterials);

    const base::Ref<HeroPreset> leader = Game().heroes->activePreset;
    // The client equips the helmet only in the answer's callback, so nothing is worn before the
    // settling below. The request takes the slot index as a number, while EquipItem takes it as
    // text.
    Requests().EquipHeroItem(
        {leader->hero->type, helmet.instance_id, "Helmet", 0, leader->presetId},
        [&](const auto&) { leader->EquipItem(helmet, "Helmet", "0"); }, NoteError());
    player.Settle();
    EXPECT_FALSE(leader->GetEquipmentModifiers().empty());
    const std::vector<double> materials = OwnedMaterials();
    // The helmet is broken while still worn, so this must also clear it from the leader's slot.
    CraftingManager::Break(helmet.instance_id, {}, NoteError());
    player.Settle();
    EXPECT_TRUE(leader->GetItemsBySlotType("Helmet").empty());
    EXPECT_NE(OwnedMaterials(), materials);
    ExpectSameAfterNewLogin(OwnedMaterials);
    EXPECT_THAT(errors, SizeIs(0));
}

TEST_F(EconomyJourney, UnsentStatisticsAndTheShortcutLayoutSurviveAQuitAndARestart) {
    // Raises the mail event directly, as if a scouting report had arrived, so that the statistics
    // count it without a march.
    const auto scout = [] {
        const auto report = base::Make<ReportResponseData>();
        report->type = "march:scout";
        Game().mail->onReportAdded.Raise(report);
    };
    Game().shortcuts->SetShortcut(Game().shortcuts->GetTopShortcut(1), *ShortcutsData::GetShortcut("SHOP"));
    Game().shortcuts->Save();
    Game().statistics->OnLanguageChange("en");
    scout();
    // No settling comes first, so the language and the first scouting have to survive the restart
    // without having been sent.
    player.Relaunch();
    EXPECT_EQ(Game().shortcuts->GetTopShortcut(1)->dataId, "SHOP");

    scout();
    Game().statistics->OnResourceSend({{RSS::RESOURCE2, 500}, {RSS::RESOURCE5, 10}});
    player.PauseAndResume();
    player.WaitUntilPlaying();
    player.Settle();
    player.Relaunch();
    // One scouting came before the first restart and one after it, so a total of 2 shows that the
    // earlier count was restored and not started again.
    EXPECT_EQ(Statistics().combat.players_scouted, 2);
    EXPECT_EQ(Statistics().user_properties.user_language, "en");
    EXPECT_EQ(Statistics().resource.wine_sent, 500);
    // This total spans both resources, 500 + 10, while the wine figure above counts only the 500.
    EXPECT_EQ(Statistics().miscellaneous.resources_sent, 510);

    sandbox.ClearRequests();
    Game().statistics->OnMottoChange("Fair winds");
    player.WaitUntil([&] { return !sandbox.Requests(STATISTICS).empty(); }, "the statistics");
    // Settling after the first request gives a repeated one the chance to arrive, so the count
    // below can catch it.
    player.Settle();
    EXPECT_THAT(sandbox.Requests(STATISTICS), SizeIs(1));
}

TEST_F(EconomyJourney, APlayerWithoutAHeroCanLogIn) {
    // The null takes Hector out of the server's copy, and the leader fields are patched along with
    // it so that they do not name a hero the player lacks.
    StartWith(R"({"heroes": {"Hector": null}, "leader": "", "leader_preset": ""})");
    EXPECT_FALSE(Game().heroes->HasHero());
    EXPECT_EQ(Statistics().power.hero_power, 0);
}

}  // namespace
}  // namespace tidecrown
