/*
 * Follows banners from the events that cause them to the moment they are shown. Managers raise
 * events, these become notifications in one queue, and Update moves that queue on by the seconds
 * it is given. The fixture records the title of each banner shown, and most checks first drain the
 * queue and then compare the titles in order. Without the updates the waiting banners would not
 * have had their turn.
 */
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/tutorial_state.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// With no banner table loaded, a banner's title is its id.
class Banners : public EconomyTest {
protected:
    // The base fixture goes first because the lines after it already use the game. Whatever its
    // set-up queued is removed before the recorder is attached.
    void SetUp() override {
        EconomyTest::SetUp();
        Game().notifications->RemoveAll();
        NotificationManager::SubscribeToNotifShow([this](const auto& banner) { shown.push_back(banner->notifTitle); });
    }

    static void Queue(const std::string& title) {
        Game().notifications->AddNotification(base::Make<NotificationData>(nullptr, title, ""));
    }

    /// Plays the queue to its end.
    std::vector<std::string> Drain() {
        // Ten steps of 2 seconds make 20 seconds. A banner stays 2 seconds at most, so that is
        // ample for the three titles a test expects at the utmost.
        for (int frame = 0; frame < 10; ++frame) {
            Game().notifications->Update(2);
        }
        // Hands over the titles and empties the record in one go, so a second drain in the same
        // test sees only what came after the first.
        return std::exchange(shown, {});
    }

    // Makes a march of the player's own. It is stored under its timer's id before the creation
    // event is raised, so a listener can already find it in the owner's marches; the shared id is
    // also what ties it to a timer that ends later.
    static base::Ref<MarchData> March(const std::string& timerId, MarchType type, bool returning) {
        const auto march = base::Make<MarchData>(MarchBaseData{.user_id = ME}, timerId, returning, type);
        march->OwnerUser = Game().kingdom->GetUserData(ME);
        Game().kingdom->GetUserData(ME)->marches[timerId] = march;
        Game().kingdom->MarchController->marchCreatedEvent.Raise(march);
        return march;
    }

    // Titles in the order shown since the last drain.
    std::vector<std::string> shown;
};

TEST_F(Banners, OneStaysASecondWhileOthersWaitAndTwoWhenAlone) {
    std::vector<double> ends;
    double now = 0;
    NotificationManager::SubscribeToNotifComplete([&] { ends.push_back(now); });
    Queue("first");
    Queue("second");
    while (now < 5) {
        // The time moves on before Update, so the completion callback notes the end of the step.
        // Steps of 0.25 add up without rounding, which lets the ends be compared exactly.
        now += 0.25;
        Game().notifications->Update(0.25);
    }
    EXPECT_THAT(shown, ElementsAre("first", "second"));
    // The first banner gives way after 1 second because another waits; the second then has the
    // queue to itself and stays 2 seconds, ending at 1 + 2 = 3.
    EXPECT_THAT(ends, ElementsAre(1, 3));
}

TEST_F(Banners, BlankOnesAndThoseDuringTheTutorialsLockAreDropped) {
    Queue("");
    Game().tutorial->AddLock("Notifications");
    Queue("locked");
    // The lock is lifted before the queue is played, yet the banner added under it does not
    // appear. The decision thus falls when a banner is added, not when its turn comes.
    Game().tutorial->RemoveLock("Notifications");
    Queue("free");
    EXPECT_THAT(Drain(), ElementsAre("free"));
}

TEST_F(Banners, AReturnIsToldByItsOwnMarchAndOnlyToItsOwner) {
    const std::pair<const char*, MarchType> returns[] = {
        {"scout", MarchType::SCOUT}, {"attack", MarchType::ATTACK}, {"reinforcement", MarchType::REINFORCE}};
    for (const auto& [id, type] : returns) {
        StartTimer(id, "march:return_march", 10);
        March(id, type, true);
    }
    // This timer belongs to another player and has no march here.
    StartTimer("foreign", "march:return_march", 10, {}, "stranger");
    for (const char* id : {"scout", "reinforcement", "foreign", "attack"}) {
        Game().timers->CompleteTimer(id);
    }
    // Four timers end but only two banners follow, in the order of completion rather than of
    // creation.
    EXPECT_THAT(Drain(), ElementsAre("SCOUTRETURNING", "RETURNFROMMISSION"));
}

TEST_F(Banners, AShipmentIsAnnouncedOnItsWayOutOnly) {
    // The march is built before Raise is entered, so its creation event comes first and gives the
    // leaving banner; completion then gives the arriving one. The returning march below raises the
    // same two events and shows nothing.
    Game().kingdom->MarchController->marchCompletedEvent.Raise(March("out", MarchType::RESOURCE, false));
    EXPECT_THAT(Drain(), ElementsAre("TRADEFLEETLEAVESSENDER", "TRADEFLEETARRIVESSENDER"));
    Game().kingdom->MarchController->marchCompletedEvent.Raise(March("home", MarchType::RESOURCE, true));
    EXPECT_THAT(Drain(), IsEmpty());
}

TEST_F(Banners, TheAllianceAndTheMailTellTheirNewsThroughTheQueue) {
    Game().alliance->OnNews.Raise(AllianceNews(std::string("Circe")));
    Game().mail->onNewMailsListed.Raise();
    EXPECT_THAT(Drain(), ElementsAre("NEWMEMBERJOINED", "MAILRECEIVED"));
}

TEST_F(Banners, AHerosLevelAnItemsUseAndACraftAtOnceAreToldThroughTheQueue) {
    InitHeroes("{}");
    Game().heroes->GameDataLoaded();
    Game().resources->AddShards("Ajax", 35);  // unlocked, then one level up
    // A buy-and-use is reported as a purchase and then as a use, and told once.
    ConsumableManager::SendConsumableEvent("BOOST", 1, ShopItemAction::BUYANDUSE, "");
    ConsumableManager::SendConsumableEvent("BOOST", 1, ShopItemAction::BUYANDUSE, "");
    Game().craftingMechanic->onCraftedAtOnce.Raise(ItemInstance{});
    // Titles follow the order of the events. Unlocking the hero and raising its level give one
    // banner between them, and the two item events also give one.
    EXPECT_THAT(Drain(), ElementsAre("HEROLEVELUP", "", "CRAFTINGCOMPLETED"));  // the item has no name here
}

TEST_F(Banners, AReportIsTitledByItsKindItsOwnerAndItsResult) {
    const struct {
        const char *type, *owner, *result;
        // A list, because a kind of report may give no banner at all, as the shield does.
        std::vector<std::string> titles;
    } cases[] = {
        {"march:attack", ME, "victory", {"BATTLEREPORTCHECKBOX"}},
        {"march:scout", ME, "success", {"SCOUTREPORT"}},
        {"march:scout", ME, "failed", {"SCOUTREPORTFAILURE"}},
        {"march:scout", "stranger", "success", {"ENEMYSCOUTSUCCESSFUL"}},
        {"march:scout", "stranger", "failed", {"ENEMYFAILSCOUT"}},
        {"shield", ME, "success", {}},
    };
    for (const auto& [type, owner, result, titles] : cases) {
        const auto report = base::Make<ReportResponseData>();
        report->type = type;
        // The owner decides the point of view: a successful scouting is SCOUTREPORT when it is the
        // player's own and ENEMYSCOUTSUCCESSFUL when it is a stranger's.
        report->user_id = owner;
        report->data.result = result;
        Game().notifications->CreateNotification(base::Make<ReportNotification>(report));
        EXPECT_EQ(Drain(), titles) << type << " " << owner << " " << result;
    }
}

}  // namespace
}  // namespace tidecrown
