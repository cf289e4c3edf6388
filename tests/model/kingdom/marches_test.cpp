/*
 * Checks how server timers become marches and rally states, and how a user keeps track of fleets
 * on their way. MarchTimer supplies the timers: BuildMarch reads a leg from one, and a rally
 * derives its next state from one. The tests of incoming fleets skip the timers and hand marches
 * straight to the user data. Only the last test needs the whole game fixture, because it goes
 * through the game's own player.
 */
#include "model/economy/timers/timer_calv.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_builders.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/user_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

// The kwargs are JSON in text form, as a timer carries them. User and id are fixed, so a test can
// look for "t1" in what it builds.
TimerCalv MarchTimer(const std::string& name, const std::string& kwargs) {
    return TimerCalv({.user_id = "me", ._id = "t1", .name = name, .kwargs = kwargs});
}

TEST(MarchBuilders, NameTheLegOfEveryMarchTimer) {
    // The name of a return timer does not tell what is returning; source_march_type in the kwargs
    // does. A returning attack keeps its type and is told apart by the flag, encampments and
    // reinforcements have return types of their own, and rallies share the general one. An unknown
    // source gives no march.
    const struct {
        const char* name;
        const char* kwargs;
        std::optional<MarchType> type;  // none: no march
        bool returning;
    } cases[] = {
        {"march:attack", R"({"dest_tile_id":7})", MarchType::ATTACK, false},
        {"march:gather_outward", "{}", MarchType::GATHER_OUTWARD, false},
        {"march:return_march", R"({"source_march_type":"march:attack"})", MarchType::ATTACK, true},
        {"march:return_march", R"({"source_march_type":"encamp:encamp_static"})", MarchType::ENCAMP_RETURN, true},
        {"march:return_march", R"({"source_march_type":"reinforce_static"})", MarchType::REINFORCE_RETURN, true},
        {"march:return_march", R"({"source_march_type":"rally:rally_attack"})", MarchType::RETURN_MARCH, true},
        {"march:return_march", R"({"source_march_type":"join_rally"})", MarchType::RETURN_MARCH, true},
        {"march:return_march", R"({"source_march_type":"march:sightseeing"})", std::nullopt, false},
        {"march:sightseeing", "{}", std::nullopt, false},
        {"march:attack", "", std::nullopt, false},  // no route at all
    };
    for (const auto& [name, kwargs, type, returning] : cases) {
        const base::Ref<MarchData> march = BuildMarch(MarchTimer(name, kwargs));
        // Must stop on a mismatch: the type is dereferenced below whenever there is a march.
        ASSERT_EQ(march != nullptr, type.has_value()) << name << " " << kwargs;
        if (march) {
            EXPECT_EQ(march->marchType, *type) << name << " " << kwargs;
            EXPECT_EQ(march->Returning, returning) << name << " " << kwargs;
            EXPECT_EQ(march->timerId, "t1");
        }
    }
}

TEST(KingdomRallies, FollowTheLegsOfTheirTimers) {
    using enum RallyData::State;
    // The two waiting states can change into each other and an attack timer moves a rally on, but
    // an ended rally stays ended. Timers of joins, returns and scouts leave the state as it was.
    const struct {
        RallyData::State before;
        const char* timer;
        RallyData::State after;
    } cases[] = {
        {Wait, "rally:rally_late_wait", LateWait}, {LateWait, "rally:rally_wait", Wait},
        {Wait, "march:rally_attack", Attack},      {Ended, "march:rally_attack", Ended},
        {Attack, "march:rally_join", Attack},      {LateWait, "march:return_march", LateWait},
        {Attack, "march:scout", Attack},
    };
    for (const auto& [before, timer, after] : cases) {
        RallyData rally;
        rally.Init();
        // Brings the rally into its starting state. Wait is what Init leaves, Ended is reached
        // through End, and the other two through a matching timer.
        if (before == Ended) {
            rally.End();
        } else if (before != Wait) {
            rally.UpdateState(MarchTimer(before == LateWait ? "rally:rally_late_wait" : "march:rally_attack", "{}"));
        }
        ASSERT_EQ(rally.CurrentState(), before) << timer;
        // Asking for the state a timer would lead to must leave the rally itself unchanged; the
        // update below then has to arrive at the same answer.
        EXPECT_EQ(rally.GetState(MarchTimer(timer, "{}")), after) << timer;
        EXPECT_EQ(rally.CurrentState(), before) << "only UpdateState changes it";
        rally.UpdateState(MarchTimer(timer, "{}"));
        EXPECT_EQ(rally.CurrentState(), after) << timer;
    }
}

TEST(KingdomUsers, ReportTheMostUrgentFleetThatComesAtThem) {
    using enum MarchType;
    // Urgency decides and not the order of arrival: an encampment added last still comes before
    // the reinforcement and the scout. Rallies that are still waiting are passed over, even when
    // nothing else is coming.
    const struct {
        std::vector<MarchType> incoming;
        std::optional<MarchType> first;
    } cases[] = {
        {{}, std::nullopt},
        {{RALLY_WAIT, SCOUT}, SCOUT},
        {{RALLY_LATE_WAIT, RALLY_WAIT}, std::nullopt},  // a rally that gathers is no news yet
        {{REINFORCE, SCOUT, ENCAMP_OUTWARD}, ENCAMP_OUTWARD},
        {{RESOURCE, GATHER_RETURN}, RESOURCE},
    };
    for (const auto& [incoming, first] : cases) {
        UserData user("me", UserStatus::Player);
        for (size_t i = 0; i < incoming.size(); ++i) {
            // Distinct ids, so that no march takes the place of another.
            const std::string id = "t" + std::to_string(i);
            user.AddIncomingMarch(id, base::Make<MarchData>(MarchBaseData{}, id, false, incoming[i]));
        }
        const base::Ref<MarchData> found = user.GetFirstIncomingMarch();
        // A missing march becomes an empty optional, so one comparison covers both outcomes.
        EXPECT_EQ(found ? std::optional(found->marchType) : std::nullopt, first) << incoming.size();
    }
}

class KingdomMarches : public EconomyTest {};

TEST_F(KingdomMarches, AReleasedGatheringSpotForgetsTheFirstFleetThatCameAtItAndNoOther) {
    UserData& me = *Game().user->userData;
    // Two fleets head for tile 9 and one for tile 7. Releasing tile 9 may take away just one
    // entry, the earlier of its two.
    for (const auto& [id, tile] : {std::pair("at the port", 7), {"at the spot", 9}, {"later at the spot", 9}}) {
        const auto march = base::Make<MarchData>(MarchBaseData{}, id, false, MarchType::ATTACK);
        march->SetDestinationTile(tile);
        me.AddIncomingMarch(id, march);
    }
    // A new controller will do, since the call works on the incoming marches of the game's player.
    KingdomMarchesController().RemoveGatherAttackFromIncomingMarches(9);
    std::vector<std::string> left;
    for (const auto& [id, march] : me.incomingMarches) {
        left.push_back(id);
    }
    EXPECT_THAT(left, testing::ElementsAre("at the port", "later at the spot"));
}

}  // namespace
}  // namespace tidecrown
