/*
 * Pushes server events into the online manager's queue and checks what they do to timers and
 * troops. An event goes in as a type, a subject and a JSON body, and comes out through Update(),
 * which handles one event a call. The effects are then read back from the timers manager, the
 * troops manager or the logged warnings. The fixture creates the managers before each test,
 * because both the queue and the timers belong to them.
 */
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/network/events/action_handlers.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::HasSubstr;

class PushedEvents : public testing::Test {
protected:
    // The events below name "me" as the player, and handlers compare the ids in a body with this
    // one.
    void SetUp() override {
        OnlineConstants::UserId = "me";
        Game().CreateManagers();
    }

    static void Queue(std::string type, std::string subject, std::string body) {
        Game().online->AddUpdateToStack({.type = std::move(type), .data = {std::move(subject), std::move(body)}});
    }
    // Queues one event and runs one update, so the event is handled on return provided the queue
    // was empty before.
    static void Handle(std::string subject, std::string body) {
        Queue("UPDATE", std::move(subject), std::move(body));
        Game().online->Update();
    }
    static base::Ref<TimerCalv> StartTimer(std::string id, std::string name = "village:task") {
        return Game().timers->CreateTimer(
            {.user_id = "me", ._id = std::move(id), .eta = 100, .name = std::move(name), .kwargs = "{}"});
    }
};

TEST_F(PushedEvents, AreHandledOneAFrameInOrder) {
    // The first event creates the timer that the second one shortens. Handling both in one update
    // would show 50 at the first check, and handling them in reverse would find no timer to
    // shorten. The subject of a TIMER event plays no part, and type "1" with a lower-case subject
    // works like an UPDATE.
    Queue("TIMER", "ANYTHING", R"({"_id":"t","name":"village:task","eta":100})");
    Queue("1", "march_speedup", R"({"task_id":"t","new_eta":50})");
    Game().online->Update();
    EXPECT_EQ(TimersManager::GetTimer("t")->EndTime(), 100);
    Game().online->Update();
    EXPECT_EQ(TimersManager::GetTimer("t")->EndTime(), 50);
    // An update with an empty queue must pass without effect.
    Game().online->Update();
}

TEST_F(PushedEvents, EverySubjectHasAHandlerThatDropsABadBody) {
    const auto actions = base::EnumValues<OnlineEventAction>();
    for (const OnlineEventAction action : actions) {
        EXPECT_TRUE(Game().online->Handlers().Create(ActionHandlerName(action))) << base::EnumName(action);
        // No text, a null, the wrong kind of value and an unfinished object: four bad bodies for
        // each action, hence the factor 4 in the expected number of warnings.
        for (const char* body : {"", "null", "[]", "{"}) {
            Handle(base::EnumName(action), body);
        }
    }
    // The notice of new mail has no body to read.
    const auto dropped = Contains(HasSubstr("Dropped the UPDATE event")).Times(4 * (actions.size() - 1));
    EXPECT_THAT(test::Logged(base::LogType::Warning), dropped);
}

TEST_F(PushedEvents, WhatIsIncompleteOrUnknownIsDroppedWithAWarning) {
    const base::Ref<TimerCalv> timer = StartTimer("t");
    // Without new_eta the speed-up cannot be applied, and the timer has to keep its end at 100.
    Handle("MARCH_SPEEDUP", R"({"task_id":"t"})");
    Handle("VILLAGE_POST_DEFENSE_STATE_UPDATE", R"({"user_id":"me","state":"smitten"})");
    Handle("FOO", "{}");
    EXPECT_EQ(timer->EndTime(), 100);
    for (const char* warning : {"new_eta", "smitten", "Unknown command: FOO\n"}) {
        EXPECT_THAT(test::Logged(base::LogType::Warning), Contains(HasSubstr(warning)));
    }
}

TEST_F(PushedEvents, OnlyThePlayersOwnShieldEndCancelsTheTimer) {
    StartTimer("shield", "shield");
    Handle("SHIELD_END", R"({"user_id":"neighbour"})");
    EXPECT_TRUE(TimersManager::GetTimer("shield"));
    Handle("SHIELD_END", R"({"user_id":"me"})");
    EXPECT_FALSE(TimersManager::GetTimer("shield"));
}

TEST_F(PushedEvents, ACancelledMarchIsReplacedByItsWayHome) {
    StartTimer("out");
    // march_id names the timer to remove, while the remaining fields describe the one that takes
    // its place.
    Handle("MARCH_CANCEL", R"({"march_id":"out","_id":"home","name":"village:task","eta":70})");
    EXPECT_FALSE(TimersManager::GetTimer("out"));
    EXPECT_EQ(TimersManager::GetTimer("home")->EndTime(), 70);
}

TEST_F(PushedEvents, HelpShortensOnlyThePlayersTimers) {
    const base::Ref<TimerCalv> mine = StartTimer("mine");
    const base::Ref<TimerCalv> theirs = StartTimer("theirs");
    // Of the three tasks, "mine" drops from 100 to 40, "theirs" keeps 100 because its helped_id is
    // another player, and "gone" has no timer here and must not disturb the others.
    const char* body = R"({"helper_id":"ally","task_dict":{"mine":{"helped_id":"me","new_eta":40},
        "theirs":{"helped_id":"other","new_eta":40},"gone":{"helped_id":"me","new_eta":40}}})";
    Handle("ALLIANCE_HELP_SENT", body);
    EXPECT_EQ(mine->EndTime(), 40);
    EXPECT_EQ(theirs->EndTime(), 100);
    EXPECT_EQ(base::json::Decode<OfferAllianceHelpResponseData>(body).Type(), HelpType::HelpAllReceived);
}

TEST_F(PushedEvents, ADefenceReportTakesItsTollOfTheTroopsAtHome) {
    // Ten troops come home and the defender "me" loses 3, which leaves 7. Taking the attacker's
    // losses by mistake would leave 1.
    Handle("RETURN_COMPLETE", R"({"troops":{"alive":{"A":10}}})");
    Handle("REPORT", R"({"_id":"r","user_id":"me","type":"march:attack","data":{"info":{
        "attackers":[{"user_id":"foe","lost_troops":{"A":9}}],
        "defenders":[{"user_id":"me","lost_troops":{"A":3}}]}}})");
    EXPECT_EQ(Game().troops->TroopsInBarracks().at("A"), 7);
}

}  // namespace
}  // namespace tidecrown
