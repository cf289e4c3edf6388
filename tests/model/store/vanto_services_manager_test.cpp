#include "model/store/services/vanto_services_manager.h"

#include "base/clock.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/store/services/base_track_event_data.h"
#include "model/store/vantoservices/vanto_services.h"
#include "platform/services/online_services_library.h"
#include "platform/services/stand_in_file.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using platform::vantoservices::OnlineServicesAnswers;
using testing::SizeIs;

constexpr const char* PLAYER = "u1";

// Reads the stored record afresh on each call, so a result that is kept serves as a snapshot to
// compare with later ones.
OnlineServicesAnswers Services() {
    return platform::ReadStandIn<OnlineServicesAnswers>();
}

/// A payload that says which of a run of events it is.
struct Numbered final : BaseTrackEventData {
    explicit Numbered(size_t number) : number(number) {}
    [[nodiscard]] std::string_view ClassName() const override { return "tidecrown::Numbered"; }
    // Doubled braces are fmt's way to write a single one: number 7 gives {"number":7}.
    [[nodiscard]] std::string ToJSON() const override { return fmt::format(R"({{"number":{}}})", number); }
    size_t number;
};

/// Runs the session manager over the stand-in library, a frame at a time.
class VantoServicesSession : public testing::Test {
protected:
    void SetUp() override {
        // The preferences are opened for the player first, because the unsent events are stored in
        // them.
        PlayerPrefsManager::Instance().Init(PLAYER);
        OnlineConstants::UserId = PLAYER;
    }

    void Frames(int count = 10) {
        for (int frame = 0; frame < count; ++frame) {
            base::Clock::BeginFrame(1.0 / 30);
            base::tasks::StepFrame();
        }
    }

    void LogIn(const std::string& userId) {
        // The shared user id is changed before Login, and the frames afterwards give the session
        // time to be created.
        OnlineConstants::UserId = userId;
        services.Login(userId);
        Frames();
    }

    VantoServicesManager& services = VantoServicesManager::Instance();
};

TEST_F(VantoServicesSession, ASecondLoginOfThePlayerKeepsTheSession) {
    LogIn(PLAYER);
    ASSERT_TRUE(services.SesionInProgress());
    // A copy, since the manager's own value changes when the next player's session begins.
    const std::string profile = services.profileID;
    LogIn(PLAYER);
    EXPECT_EQ(Services().sessions, 1);
    EXPECT_EQ(services.profileID, profile);

    LogIn("u2");
    EXPECT_TRUE(services.SesionInProgress());
    EXPECT_EQ(Services().sessions, 2);
    EXPECT_NE(services.profileID, profile);
}

TEST_F(VantoServicesSession, ALoginDuringACreationWaitsForIt) {
    services.Login(PLAYER);
    // No frame passes between the two logins, so the second finds the first session still being
    // created.
    services.Login("u2");
    EXPECT_EQ(services.sessionState, SessionState::Creating);
    // Twice the usual frames, as two sessions are created one after the other. The first is not
    // dropped, so the count reaches 2.
    Frames(20);
    EXPECT_TRUE(services.SesionInProgress());
    EXPECT_EQ(Services().sessions, 2);
}

TEST_F(VantoServicesSession, ARefusedSessionIsNotAskedForAgainForTheSamePlayer) {
    platform::WriteStandIn(OnlineServicesAnswers{.refuseSessions = true});
    LogIn(PLAYER);
    EXPECT_EQ(services.sessionState, SessionState::Closed);
    // The refused player's id is kept, which lets a repeated login be told from one by somebody
    // else.
    EXPECT_EQ(services.currentUserId, PLAYER);

    bool created = false;
    services.SubscribeToSessionCreated([&created] { created = true; });
    platform::WriteStandIn(OnlineServicesAnswers{});
    LogIn(PLAYER);
    EXPECT_FALSE(created);
    LogIn("u2");
    EXPECT_TRUE(created);
}

TEST_F(VantoServicesSession, EventsHeldBackAreHandedOverAndSentOnceLater) {
    platform::WriteStandIn(OnlineServicesAnswers{.holdBackDelivery = true});
    LogIn(PLAYER);
    // Pausing writes the undelivered events to the preferences as a JSON list.
    services.OnApplicationPaused(true);
    const std::string stored = PlayerPrefsManager::GetString(VantoServicesManager::_PLAYER_PREF_UNSENT_EVENT_, "");
    EXPECT_THAT(base::json::Decode<std::vector<platform::vantoservices::DeliveredEvent>>(stored), SizeIs(2));
    EXPECT_THAT(Services().states, testing::ElementsAre("Suspended"));

    auto answers = Services();
    answers.holdBackDelivery = false;
    platform::WriteStandIn(answers);
    LogIn("u2");
    services.OnApplicationPaused(true);
    // After the hand-over an empty list is stored, not an empty text.
    EXPECT_EQ(PlayerPrefsManager::GetString(VantoServicesManager::_PLAYER_PREF_UNSENT_EVENT_, ""), "[]");
    // Two of the first session and two of the second, each once, though the first two were handed over twice.
    EXPECT_THAT(Services().delivered, SizeIs(4));
}

TEST_F(VantoServicesSession, TheServicesKeepTheLatestOfWhatTheyWereToldHoweverLongThePlayerPlays) {
    LogIn(PLAYER);
    size_t told = 0;
    const auto tell = [&](size_t count) {
        // The end is fixed when the loop starts, while the counter carries on between calls: the
        // first call sends 0 to 119, the second 120 to 179.
        for (const size_t end = told + count; told < end; ++told) {
            ASSERT_TRUE(services.SendEvent("numbered", Numbered(told)));
            VantoServices::PlatformHelper::changeState(told % 2 == 0 ? VantoServices::PlatformState::Background
                                                                     : VantoServices::PlatformState::Foreground);
        }
    };
    // Enough events to fill the record, so the 60 that follow must push out old entries instead of
    // making it longer.
    tell(120);
    const OnlineServicesAnswers earlier = Services();
    tell(60);
    const OnlineServicesAnswers later = Services();

    EXPECT_EQ(later.delivered.size(), earlier.delivered.size()) << "the record grew";
    EXPECT_EQ(later.states.size(), earlier.states.size()) << "the states grew";
    // Without this check an empty record would pass the loop below unexamined.
    ASSERT_FALSE(later.delivered.empty());
    for (size_t at = 0; at < later.delivered.size(); ++at) {
        // The last entry must be the last event told. If 50 were kept of 180, the first would be
        // number 130 and the last 179.
        const size_t number = told - later.delivered.size() + at;
        EXPECT_EQ(later.delivered[at].data, Numbered(number).ToJSON()) << "not the latest, in order";
    }
    // The last number told is 179, and odd numbers switch to the foreground.
    EXPECT_EQ(later.states.back(), "Foreground");
}

TEST_F(VantoServicesSession, AFailedHandOverStillEndsTheWait) {
    LogIn(PLAYER);
    PlayerPrefsManager::SetStringAndSave(VantoServicesManager::_PLAYER_PREF_UNSENT_EVENT_, "[]");
    // Makes the hand-over itself fail. If only a success ended the wait, the test would hang in
    // WaitForUnsendEventsFlush.
    platform::vantoservices::SetFailNext("popUnsentEvents");
    services.StartFlushUnsendEvents();
    services.WaitForUnsendEventsFlush();
    EXPECT_EQ(PlayerPrefsManager::GetString(VantoServicesManager::_PLAYER_PREF_UNSENT_EVENT_, ""), "[]");
}

TEST_F(VantoServicesSession, WithoutASessionNothingIsSentOrReported) {
    // There was no login, so neither the pause nor the resumption reaches the library's record of
    // states.
    services.OnApplicationPaused(true);
    services.OnApplicationPaused(false);
    EXPECT_THAT(Services().states, SizeIs(0));
    EXPECT_FALSE(services.SesionInProgress());
}

}  // namespace
}  // namespace tidecrown
