/*
 * Plays what two allied players do together at sea, rallies and reinforced ports, and then a
 * fleet's encampment. The two alliance tests switch the running game between the player's phone
 * and Circe's, to check that both see the same state, and use crew.Act for a move by the one whose
 * phone is not running. Commands are answered later, so each is followed by a wait before its
 * result is read. Error codes gather in refusals, which must still be empty when it is checked.
 */
#include "journeys/argonauts.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/network/local_config.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/alliance_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "platform/device.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"

namespace tidecrown {
namespace {

using State = RallyData::State;

TEST_F(KingdomJourney, AnAllyJoinsARallyThatSailsAndAnotherIsCalledOffForBoth) {
    Argonauts crew(sandbox, player);
    const int raiders = Closest<NPCData>(1);
    Commands().CreateRally(Fleet(raiders, 30), MapElementType::NPC, FIVE_MINUTES, {},
                           [this](int code) { refusals.push_back(code); });
    // The rally is not there as soon as the command is sent; its id can be read only once it is
    // listed.
    player.WaitUntil([&] { return Rallies().GetRallyByOwner(crew.self) != nullptr; }, "the rally");
    const std::string first = Rallies().GetRallyByOwner(crew.self)->rally_id;
    int changes = 0;
    // Subscribed only after the rally exists, so its creation is not counted, and the one change
    // expected below is Circe's joining.
    Rallies().SubscribeToRallyArmiesUpdates(first, [&] { ++changes; });
    crew.Act(crew.circe, "/marches/rally/join",
             fmt::format(R"({{"rally_id":"{}","troops":{{"HOPLITE_T1":30}}}})", first));

    const auto expectBothArmies = [&](const std::string& rallyId, int mine, int circes) {
        const base::Ref<RallyData> rally = Rallies().GetRallyById(rallyId);
        // A failed ASSERT leaves only this lambda, which spares the lines below a null rally; the
        // test itself goes on.
        ASSERT_TRUE(rally);
        EXPECT_EQ(rally->GetUserContribusionArmy(crew.self), mine);
        EXPECT_EQ(rally->GetUserContribusionArmy(crew.circe), circes);
        EXPECT_EQ(rally->GetAvailableCapacity(), rally->max_rally_capacity - mine - circes);
        // Some room must be left over, so that a refusal to let Circe join again cannot come from
        // a full rally.
        EXPECT_GT(rally->max_rally_capacity, mine + circes);
        EXPECT_TRUE(rally->Waiting());
    };
    expectBothArmies(first, 30, 30);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Rallies().GetRallyById(first)->IsRallyLeader());

    crew.OnCircesPhone();
    expectBothArmies(first, 30, 30);
    // Looked up again after the change of phones, and held, so that its state can still be read
    // once the rally has left the list.
    const base::Ref<RallyData> rally = Rallies().GetRallyById(first);
    EXPECT_FALSE(rally->IsRallyLeader());
    EXPECT_FALSE(rally->CanJoinRally(crew.circe));
    std::vector<State> states;
    Rallies().OnRallyStatusUpdate.Add([&](const base::Ref<RallyData>& changed) {
        // Several updates may arrive in the same state; only a change of state is noted.
        if (changed == rally && (states.empty() || states.back() != changed->CurrentState())) {
            states.push_back(changed->CurrentState());
        }
    });
    SailUntil([&] { return rally->CurrentState() == State::Ended; });
    // Other states may be seen on the way, so only these two are required, with the end as the
    // last.
    EXPECT_THAT(states, testing::IsSupersetOf({State::Attack, State::Ended}));
    EXPECT_EQ(states.back(), State::Ended);
    EXPECT_FALSE(Rallies().GetRallyById(first));

    // Circe leads the second from her own phone, and the player's fleet joins it before she calls it off.
    Commands().CreateRally(Fleet(Closest<NPCData>(1), 20), MapElementType::NPC, FIVE_MINUTES, {},
                           [this](int code) { refusals.push_back(code); });
    player.WaitUntil([&] { return Rallies().GetRallyByOwner(crew.circe) != nullptr; }, "Circe's rally");
    // Held past the cancelling, as the rally can no longer be found by its id when its state is
    // checked.
    const base::Ref<RallyData> second = Rallies().GetRallyByOwner(crew.circe);
    crew.Act(crew.self, "/marches/rally/join",
             fmt::format(R"({{"rally_id":"{}","troops":{{"HOPLITE_T1":20}}}})", second->rally_id));
    expectBothArmies(second->rally_id, 20, 20);
    // One minute of the five has passed, so the rally is still waiting when it is called off; the
    // next check makes sure of it.
    player.LetTimePass(1min);
    bool calledOff = false;
    ASSERT_TRUE(Rallies().GetRallyById(second->rally_id));
    Rallies().CancelRallyRequest(
        *second, [&](const std::string&) { calledOff = true; }, [this](int code) { refusals.push_back(code); });
    player.WaitUntil([&] { return calledOff && !Rallies().GetRallyById(second->rally_id); }, "the rally to go");
    player.Settle();  // the fleet's turn comes in an update of its own, after the rally's end
    EXPECT_TRUE(second->WasCanceledInWaiting());
    // Counts the player's joining fleets by direction, as Circe's phone sees them. The fleet must
    // not vanish with the rally: no fleet may still be outward bound, and one must be on its way
    // home.
    const auto joins = [&](bool returning) {
        return std::ranges::count_if(Game().kingdom->GetUserData(crew.self)->marches, [&](const auto& entry) {
            return entry.second->marchType == MarchType::RALLY_JOIN && entry.second->Returning == returning;
        });
    };
    EXPECT_EQ(joins(false), 0) << "the player's fleet turns back";
    EXPECT_EQ(joins(true), 1);

    crew.OnMyPhone();
    EXPECT_TRUE(Rallies().Rallies().empty());
    SailUntil([] { return !Me().HasAnyMarches(); });
    EXPECT_TRUE(refusals.empty());
}

TEST_F(KingdomJourney, AnAllysPortIsReinforcedOnceUntilTheFleetIsRecalled) {
    Argonauts crew(sandbox, player);
    const int port = crew.circesPort;
    std::vector<int> room;
    // Fills room with the occupied and the greatest number of troops only when an answer comes;
    // otherwise room stays as it was, so it must be cleared before a second check.
    const auto checkRoom = [&] {
        Commands().CanReinforceTarget(
            port, [&](int occupied, int most) { room = {occupied, most}; },
            [this](int code) { refusals.push_back(code); });
        player.Settle();
    };
    checkRoom();
    // Guards the index below, which would read past the end if no answer had come.
    ASSERT_EQ(room.size(), 2U);
    EXPECT_EQ(room[0], 0);
    Commands().SendReinforce(Fleet(port, 40), MarchType::REINFORCE, MapElementType::VILLAGE, {},
                             [this](int code) { refusals.push_back(code); });
    player.Settle();
    // A reinforcement passes through two stages, marching and then static, and each has a query of
    // its own.
    EXPECT_TRUE(Garrisons().HasMarchingReinforcementsAt(port, crew.self));
    SailUntil([&] { return Garrisons().HasStaticReinforcementsAt(port, crew.self); });

    const auto expectListed = [&](int tile) {
        // Stays empty if the callback is not called, which tells a missing answer from an empty
        // list.
        std::optional<ArmyGroup::Armies> armies;
        Garrisons().GetReinforcements(tile, [&](const ArmyGroup::Armies& listed) { armies = listed; });
        player.Settle();
        ASSERT_TRUE(armies);
        ASSERT_TRUE(armies->contains(crew.self));
        EXPECT_EQ(armies->at(crew.self)->GetTotalTroops(), 40);
    };
    expectListed(port);

    room.clear();
    // Forgets the request of the first check, so that the empty list below proves that the second
    // was turned down without asking the server.
    sandbox.ClearRequests();
    checkRoom();
    player.WaitForText("You already reinforce this port.");
    EXPECT_TRUE(room.empty());
    EXPECT_TRUE(sandbox.Requests("/marches/get_ally_reinforce_capacity").empty());
    player.PressBack();

    crew.OnCircesPhone();
    EXPECT_TRUE(Garrisons().IsUserReinforced());
    expectListed(port);

    crew.OnMyPhone();
    bool recalled = false;
    Commands().Recall(
        port, [&](const RecallResponseData&) { recalled = true; }, [this](int code) { refusals.push_back(code); });
    player.Settle();
    EXPECT_TRUE(recalled);
    // This asks about reinforcements at either stage, and the next line checks that the port's
    // entry is gone too, not left behind empty.
    EXPECT_FALSE(Garrisons().HasReinforcementsAt(port, crew.self));
    EXPECT_FALSE(Garrisons().Reinforcements().contains(port));
    SailUntil([] { return !Me().HasAnyMarches(); });
    // The second check of the room added no code either: it is turned down by a message, not
    // through the failure callback.
    EXPECT_TRUE(refusals.empty());
}

TEST_F(KingdomJourney, AFleetEncampsAtSeaUntilItIsRecalled) {
    int sea = Game().user->tileIndex();
    // Walks up from the player's own tile to the first sea tile that is free. Nothing else ends
    // the search, so the map must have such a tile after the port.
    while (Map().GetTileType(sea) != TileType::SEA || Map().IsTileOcupied(sea)) {
        ++sea;
    }
    Send(sea, MarchType::ENCAMP_OUTWARD, MapElementType::ENCAMPMENT);
    EXPECT_TRUE(refusals.empty());
    SailUntil([&] { return Map().GetMapElementType(sea) == MapElementType::ENCAMPMENT; });
    EXPECT_TRUE(Me().encampments.contains(sea));
    EXPECT_EQ(Game().kingdom->GetUserIdByTile(sea), Me().UserId);
    // The view may follow the data by some frames, so it is waited for and not checked at once.
    player.WaitUntil([&] { return Game().kingdomScene->VisualObjects->TryGetEncampmentView(sea) != nullptr; },
                     "the encampment's view");

    Requests().RequestRecallEncampmentAction({.tile_id = sea});
    player.Settle();
    EXPECT_FALSE(Map().IsTileOcupied(sea));
    EXPECT_FALSE(Me().HasEncampments());
    EXPECT_FALSE(Game().kingdomScene->VisualObjects->TryGetEncampmentView(sea));
    // Guards the first march read below. The recalled fleet does not come home at once but as a
    // march of its own, while its tile is already free.
    ASSERT_TRUE(Me().HasAnyMarches());
    EXPECT_EQ(Me().marches.Values().at(0)->marchType, MarchType::ENCAMP_RETURN);
    SailUntil([] { return !Me().HasAnyMarches(); });
}

}  // namespace
}  // namespace tidecrown
