/*
 * Plays alliance life from the player's side against the sandbox server: founding, applying,
 * handing over, being refused and helping with jobs. The player acts through the game's managers,
 * and Circe acts through server calls made with `Act`, whose effects reach the game as events.
 * Each step is therefore followed by a wait for a banner or by `Settle` before state is checked.
 * Several tests record actions or error codes as they come and compare the whole list at the end,
 * so order and duplicates count too.
 */
#include "journeys/social_journey.h"
#include "model/designdata/types/loots.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/chat/chat_helper.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using enum AllianceManager::AllianceAction;
using Actions = std::vector<AllianceManager::AllianceAction>;

// What a failure callback gets when the player's own alliance state rules an action out, as
// opposed to a code in a server's answer, such as 4011.
constexpr int REFUSED = AllianceManager::INTERNAL_ALLIANCE_ERROR;
/// A town hall whose next level takes long enough to be helped with.
constexpr const char* GROWN_CITY = R"({"resources":{"Resource1":1e7,"Resource2":1e7,"Resource3":1e7,"Resource4":1e7},
    "buildings":[{"slot":0,"code":"BLDTOWNHALL","level":10},{"slot":23,"code":"BLDLOGGINGCAMP","level":8}]})";

// Looks the user up afresh on each call, so a status changed by a join or a kick shows. The
// kingdom must already know the user, as the result is dereferenced.
UserStatus StatusOf(const std::string& userId) {
    return Game().kingdom->GetUserData(userId)->Status();
}

TEST_F(SocialJourney, ALeaderFoundsEditsKicksAndDisbands) {
    Actions actions;
    // The generic parameters let one recorder serve all four events, whatever their second
    // argument is. It is hooked up before the alliance is founded, or `Create` would be missed.
    const auto record = [&](auto action, const auto&) { actions.push_back(action); };
    Alliance().onJoinAlliance.Add(record);
    Alliance().onLeaveAlliance.Add(record);
    Alliance().onUserJoinAlliance.Add(record);
    Alliance().onUserLeaveAlliance.Add(record);
    EXPECT_EQ(ChatHelper::GetChatRooIdList().at(1), ChatManager::LOCKED_ALLIANCE_ROOM);

    LeadAlliance();
    WaitForBanner("Argonauts");
    WaitForBanner("Circe");
    EXPECT_EQ(Alliance().UserAlliance()->GetLeaderData()->user_id, self);
    EXPECT_EQ(Alliance().UserAlliance()->GetMemberRole(circe), MemberType::MEMBER);
    EXPECT_EQ(StatusOf(circe), UserStatus::Allied);
    EXPECT_EQ(ChatHelper::GetChatRooIdList().at(1), "alliance" + allianceId);
    EXPECT_TRUE(Alliance().CanRequestHelp("any"));

    // The draft is a copy, so the manager's own alliance keeps its old motto until the edit has
    // gone through. Reading "Homeward" back from the manager thus proves the round trip.
    AllianceData draft(*Alliance().UserAlliance());
    draft.SetMotto("Homeward");
    Alliance().EditAlliance(EditAllianceRequestData(draft));
    player.Settle();
    EXPECT_EQ(Alliance().UserAlliance()->Motto(), "Homeward");
    // Asked again because an edit replaces alliance data and must not cost the player the right to
    // ask for help. No request carries the id "any", so none stands in the way.
    EXPECT_TRUE(Alliance().CanRequestHelp("any"));

    Requests().KickOutAction({.clan_id = allianceId, .player_id = circe});
    WaitForBanner("Circe");
    EXPECT_EQ(Alliance().UserAlliance()->members.size(), 1U);
    EXPECT_EQ(StatusOf(circe), UserStatus::Enemy);

    // Alliance manager, user and chat each keep their own idea of membership, and all three must
    // drop it.
    Alliance().DeleteAlliance();
    WaitForBanner("Argonauts");
    EXPECT_FALSE(Alliance().IsInAlliance());
    EXPECT_FALSE(Game().user->IsInAlliance());
    EXPECT_FALSE(Chat().AllianceChat());
    // The player's own founding and disbanding enclose Circe's join and kick, each reported once.
    EXPECT_EQ(actions, (Actions{Create, Join, Kicked, Delete}));
}

TEST_F(SocialJourney, AnApplicantIsAcceptedPromotedAndKicked) {
    LetCirceFound("PRIVATE");
    Actions actions;
    const auto record = [&](auto action, const auto&) { actions.push_back(action); };
    Alliance().onJoinAlliance.Add(record);
    Alliance().onLeaveAlliance.Add(record);
    // The alliance is private, so this only files an application. The recorder is both the
    // callback and a listener on the events, yet the final list allows a single `Request`.
    Alliance().JoinAlliance(allianceId, "Take me", record, {});
    player.Settle();
    EXPECT_FALSE(Alliance().IsInAlliance());

    Act(circe, "/clans/answer_application",
        InAlliance(fmt::format(R"("applicant_user_id":"{}","answer":"accept")", self)));
    WaitForBanner("Sirens");
    EXPECT_EQ(Alliance().UserAlliance()->LeaderName(), "Circe");
    EXPECT_EQ(StatusOf(circe), UserStatus::Allied);
    EXPECT_TRUE(Chat().AllianceChat());

    Act(circe, "/clans/change_role", InAlliance(fmt::format(R"("member_id":"{}","role":"elder")", self)));
    WaitForBanner("Circe");
    EXPECT_EQ(Alliance().UserAlliance()->GetMemberRole(self), MemberType::ELDER);

    Act(circe, "/clans/kick_player", InAlliance(fmt::format(R"("player_id":"{}")", self)));
    WaitForBanner("Sirens");
    EXPECT_FALSE(Alliance().IsInAlliance());
    EXPECT_FALSE(Chat().AllianceChat());
    EXPECT_EQ(StatusOf(circe), UserStatus::Enemy);
    // The promotion in between leaves no entry, since it is neither a join nor a leave.
    EXPECT_EQ(actions, (Actions{Request, Join, Kicked}));
}

TEST_F(SocialJourney, ALeaderHandsOverAndLeaves) {
    LeadAlliance();
    // A fresh start has to bring the player back into the alliance's chat room without a new join.
    Relaunch();
    EXPECT_TRUE(Chat().AllianceChat());
    size_t ranked = 0;
    // The answer comes later and writes to a local variable, so `Settle` has to run before
    // `ranked` is read.
    Alliance().UpdateAllianceProfileData(
        [&](const auto& profile, const auto&) { ranked = profile.members_stats.size(); });
    // Leaving waits for the transfer to succeed; sent side by side, the player might still be the
    // leader when the request to leave arrives.
    Alliance().TransferLeadership(circe, [] { Alliance().LeaveAlliance(); });
    player.Settle();

    EXPECT_EQ(ranked, 2U);
    // Read from the server's record, because the player is out of the alliance by now.
    EXPECT_EQ(sandbox.StoredPlayer(circe).At("rank").AsDouble(), 5);
    EXPECT_FALSE(Alliance().IsInAlliance());
    EXPECT_FALSE(Chat().AllianceChat());
}

TEST_F(SocialJourney, RefusalsReachTheCallerAndThePlayer) {
    LetCirceFound("OPEN");
    std::vector<int> codes;
    const OnFail record = [&](int code) { codes.push_back(code); };
    Alliance().ResetAllianceData();
    // Cleared after the reset, so that the count below covers only the three calls that follow.
    // They are made back to back with no frame between them and must get by with one request for
    // the player's alliance.
    sandbox.ClearRequests();
    Alliance().LeaveAlliance(record);
    Alliance().TransferLeadership(circe, {}, record);
    // Circe's alliance already holds this name. The failure callback here gets an error object, so
    // its code is passed on by hand.
    Alliance().CreateAlliance({"Sirens", "", "TWO", "OPEN", {}, "", ""}, {},
                              [&](const auto& error) { record(error.code); });
    player.WaitForText("already has that name");
    player.TapText("OK");
    EXPECT_EQ(sandbox.Requests("/clans/user_clan").size(), 1U);

    // The forced answer serves one request: the same join succeeds when it is repeated below.
    sandbox.Force({.path = "/clans/smart_join", .code = 4011});
    Alliance().JoinAlliance(allianceId, {}, record);
    player.WaitForText("This alliance is full.");
    player.TapText("OK");

    Alliance().JoinAlliance(allianceId, {}, record);
    WaitForBanner("Sirens");
    Alliance().JoinAlliance(allianceId, {}, record);
    // In order: leaving and handing over without an alliance, founding under a taken name, joining
    // a full alliance, and joining while already in one.
    EXPECT_EQ(codes, (std::vector{REFUSED, REFUSED, 4051, 4011, REFUSED}));
}

TEST_F(SocialJourney, AnAllysHelpShortensThePlayersJob) {
    // The stored city is changed first and then loaded by the relaunch; the running game would not
    // know of the edit.
    sandbox.EditPlayer(GROWN_CITY, self);
    Relaunch();
    LeadAlliance();
    Requests().SendConstructAction({.building_code = BuildingId::BLDLOGGINGCAMP, .slot_id = 23, .isUpgrade = true},
                                   [](const BuildResponseData&) {});
    // The timer comes with the server's answer, so without this there would be no first entry to
    // fetch.
    player.Settle();
    const base::Ref<TimerCalv> job =
        Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::building_upgrade}).at(0);
    const double unhelped = job->EndTime();

    Alliance().RequestAllianceHelp(job->TimerId(), "building_upgrade");
    player.Settle();
    // A job can be asked for once, and the player's own request must not count among the helps
    // waiting for the player.
    EXPECT_FALSE(Alliance().CanRequestHelp(job->TimerId()));
    EXPECT_EQ(Alliance().GetUnseenHelpsOffered(), 0);
    const AllianceHelpData request = Alliance().GetAllianceHelpRequests()->at(0);
    // The camp stands at level 8, so its upgrade is announced as level 9. Players see this
    // building code under the name Quarry.
    EXPECT_EQ(AllianceManager::ProgressBarLocalizationText(request.task_type, request.task_kwargs).second,
              "Lv. 9 Quarry");

    Act(circe, "/clans/offer_help", InAlliance(fmt::format(R"("task_ids":["{}"])", job->TimerId())));
    WaitForBanner("Quarry");
    // Times are in seconds, so one help takes off at least a minute. The same timer object is read
    // before and after: help moves its end in place.
    EXPECT_LE(job->EndTime(), unhelped - 60);
    EXPECT_EQ(Alliance().GetAllianceHelpRequests()->at(0).help_count, 1);

    // Five seconds past the end, the job is done and its request has to leave the list.
    player.LetTimePass(test::Seconds(job->TimeLeft() + 5));
    EXPECT_EQ(Alliance().GetAllianceHelpRequestsCount(), 0);
}

TEST_F(SocialJourney, ThePlayerSeesARequestHelpsAndStartsAnewTheNextDay) {
    sandbox.EditPlayer(GROWN_CITY, circe);
    LeadAlliance();
    const std::string job = Act(circe, "/building/upgrade", R"({"slot_id":23,"building_code":"BLDLOGGINGCAMP"})")
                                .At("task")
                                .At("_id")
                                .AsString();
    Alliance().ResetAllianceData();  // the pushed request now meets a list that holds it already
    Act(circe, "/clans/request_help", InAlliance(fmt::format(R"("task_id":"{}")", job)));
    EXPECT_EQ(Alliance().GetAllianceHelpRequestsCount(), 1);
    EXPECT_EQ(Alliance().GetUnseenHelpsOffered(), 1);
    // Another of hers, which a third member helps as far as it can be helped: nothing is left to do for it.
    sandbox.Push("ALLIANCE_HELP_REQUEST",
                 fmt::format(R"({{"user_id": "{}", "timer_id": "helped", "type": "building_upgrade",
                     "max_help_num": 1, "task_kwargs": {{}}}})",
                             circe));
    // Here `total_helper_no` reaches the `max_help_num` of 1 from the push above, so this request
    // is full and the unseen count stays at 1. Doubled braces are fmt's way to write a single one.
    sandbox.Push("ALLIANCE_HELP_SENT", fmt::format(R"({{"helper_id": "u-3", "task_dict": {{"helped": {{
                     "helped_id": "{}", "type": "building_upgrade", "new_eta": 0, "total_helper_no": 1,
                     "task_kwargs": {{}}}}}}}})",
                                                   circe));
    player.WaitUntil([] { return Alliance().GetAllianceHelpRequests()->back().help_count == 1; }, "the help");
    EXPECT_EQ(Alliance().GetUnseenHelpsOffered(), 1);

    Alliance().OnHelpsOfferedWasSeen();
    Relaunch();
    // Only the job that was really started and asked for on the server comes back; "helped"
    // existed as pushed events alone. That the requests were seen must also outlast the relaunch.
    EXPECT_EQ(Alliance().GetAllianceHelpRequestsCount(), 1);
    EXPECT_EQ(Alliance().GetUnseenHelpsOffered(), 0);

    bool rewarded = false;
    Alliance().OfferAllianceHelp(job, [&](const auto&, const Loots& loots) { rewarded = !loots.IsEmpty(); });
    player.Settle();
    WaitForBanner("You helped");
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(Alliance().HelpsOffered(), 1);
    EXPECT_EQ(Alliance().GetAllianceHelpRequestsCount(), 0);

    // Whatever the hour at the start, 24 hours cross exactly one day boundary, so the event fires
    // once and the count of helps given starts again at 0.
    int newDays = 0;
    Alliance().OnNewDay.Add([&] { ++newDays; });
    player.LetTimePass(24h);
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(Alliance().HelpsOffered(), 0);
}

}  // namespace
}  // namespace tidecrown
