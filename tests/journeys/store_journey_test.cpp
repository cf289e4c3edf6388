/*
 * Buys packs in the running game and follows each purchase from the billing dialogue through the
 * receipt check and the game server to the popup. The fixture records popup requests, and closing
 * a popup consumes its purchase. Most tests compare three things: the player's gold, the purchases
 * that billing still holds, and the popups or messages shown. Relaunching against the same sandbox
 * shows what is delivered later and that nothing is granted twice. The last tests cover held-back
 * service events and the support link.
 */
#include "layouts/pax_ui_names.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/store/billing/store_product.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/services/vanto_services_manager.h"
#include "model/store/store_manager.h"
#include "model/store/support/kelto_manager.h"
#include "platform/device.h"
#include "platform/services/billing.h"
#include "platform/services/online_services_library.h"
#include "platform/services/push_notifications.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using platform::BillingAnswers;
using platform::BillingDialogue;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

constexpr const char* SETTLER = "TRADE_SETTLER";
constexpr const char* BUILDER = "TRADE_BUILDER";
constexpr double SETTLER_GOLD = 300;
// Comes to 2100, the amount that the tests expect to be credited for one purchase.
constexpr double BUILDER_GOLD = 1800 + 300;  // with the bonus that the shop advertises
// These are parts of the messages for three outcomes. The first appears when a new purchase cannot
// be confirmed and is kept, the second when a later start still cannot confirm it, and the third
// when it is refused and given up.
constexpr const char* DELAYED = "could not be delivered yet";
constexpr const char* RECORDED = "has been recorded";
constexpr const char* FAILED = "Purchase failed";

// Reads the billing state afresh on each call, so a check after a purchase sees what the game has
// changed since.
BillingAnswers Billing() {
    return BillingAnswers::Read();
}

// The whole state is written back, so it is read first. Writing a new one with just the dialogue
// set would drop the purchases recorded so far.
void SetNextDialogue(BillingDialogue dialogue) {
    BillingAnswers answers = Billing();
    answers.nextDialogue = dialogue;
    platform::WriteStandIn(answers);
}

double Gold() {
    return RSS::CurHC();
}

/// Plays the player's side of the shop and of the purchase popup, which calls back when it closes.
class StoreJourney : public testing::Test {
protected:
    void SetUp() override { Launch(); }

    // The first call creates the player and later ones relaunch it, while the sandbox keeps the
    // server's state. The popup handler is attached as soon as the store exists and before the
    // city is ready. Attached later, it could miss the popup of a purchase left from an earlier
    // run. The list is cleared first, so that it holds this run's popups alone.
    void Launch() {
        if (player) {
            player->Relaunch();
        } else {
            player = std::make_unique<test::Player>(sandbox, test::PlayerOptions{.waitUntilPlaying = false});
        }
        // The store may deliver what an earlier run left before the city takes taps.
        popups.clear();
        player->WaitUntil([] { return Game().store != nullptr; }, "the store");
        Game().store->OnPurchasePopupRequested.Add(
            [this](const ParametersRef& parameters) { popups.push_back(parameters); });
        player->WaitUntilPlaying();
        player->WaitUntil([] { return Game().onlineServices->iapManager->productsState == IAPProductsState::Updated; },
                          "the store's products");
    }

    // The mode decides how the receipt check answers. With "ok" a purchase can go through,
    // "reject" refuses it for good, and both "unreachable" and "garbage" leave it unconfirmed, to
    // be tried again at a later start.
    void SetReceipts(std::string_view mode) { sandbox.Control("store", fmt::format(R"({{"receipts": "{}"}})", mode)); }

    /// As the shop's buy button does.
    void Buy(const char* tradeCode) {
        const base::Ref<Trade> trade = *Design().storeData->trades.Find(tradeCode);
        // Raised by hand, because calling the store directly passes by the button. The steps below
        // do not look at the outcome, so a caller must wait for the popup or message it expects.
        KeltoManager::Instance().OnPurchasePerformed.Raise();
        Game().store->Buy(trade);
        player->Settle();
        player->Wait(1s);
    }

    // Counts the popups requested since the list was last cleared, whether or not they are still
    // open.
    void WaitForPopup(size_t count = 1) {
        player->WaitUntil([&] { return popups.size() >= count; }, "the purchase popup");
    }

    /// As a tap beside the popup does.
    void ClosePopup(size_t index = 0) {
        // The index refers to the recorded requests, not to the open popups. The two are matched
        // by their parameters object, and the match's position is what gets closed. Records stay
        // in the list after closing, so two popups are closed with indexes 0 and 1. A failed
        // assertion here leaves this helper but does not stop the test that called it.
        const std::vector<base::Ref<BaseController>>& open = UI().CurrentPopUps();
        const auto found = std::ranges::find(open, popups.at(index), &BaseController::Parameters);
        ASSERT_NE(found, open.end()) << "the purchase popup is not open";
        UI().HidePopupAt(static_cast<int>(found - open.begin()));
        player->Settle();
        player->Wait(1s);
    }

    /// Logs out and starts a new game, as the account panel lets the player do.
    void SwitchToNewPlayer() {
        // The old id is kept because a user exists before and after the switch, and only a changed
        // id tells that the new one is in place.
        const std::string before = Game().user->serverUserId();
        UI().ShowPanel(PaxUINames::CHANGE_ACCOUNT, ControllerParameters::Empty());
        player->TapText("Log Out");
        player->TapText("Confirm");
        player->WaitForScreen(PaxUINames::LOGIN_PANEL);
        player->TapText("New Game");
        player->WaitForText("Name: ");
        player->TapText("New Game");
        player->WaitUntil([&] { return Game().store && Game().user && Game().user->serverUserId() != before; },
                          "the new player");
        // The new game has its own store, so the handler is attached again. As in Launch, this
        // comes before the wait for play, because an unfinished purchase may be taken up at the
        // start.
        popups.clear();
        Game().store->OnPurchasePopupRequested.Add(
            [this](const ParametersRef& parameters) { popups.push_back(parameters); });
        player->WaitUntilPlaying();
    }

    void AcknowledgeMessage(std::string_view words) {
        player->WaitForText(words);
        player->TapText("OK");
    }

    // The sandbox is declared first so that it outlives the player, which holds on to it. The
    // player is a pointer because Launch creates it during SetUp.
    test::Sandbox sandbox;
    std::unique_ptr<test::Player> player;
    std::vector<ParametersRef> popups;
};

TEST_F(StoreJourney, TheTradesOnSaleAreTheServersInItsOrderAtTheStoresPrices) {
    std::vector<std::string> codes;
    std::vector<std::string> prices;
    for (const base::Ref<Trade>& trade : Game().store->availableTrades) {
        codes.push_back(trade->code);
        prices.push_back(StoreProduct::PriceOf(*trade->GetStorePack()));
        EXPECT_TRUE(trade->GetStorePack()->storeProduct->verified);
    }
    // An exact match in order: an extra, missing or moved trade fails here.
    EXPECT_THAT(codes, ElementsAre("TRADE_OLYMPUS", "TRADE_ADMIRAL", "TRADE_BUILDER", SETTLER));
    EXPECT_THAT(prices, ElementsAre("€21.99", "€10.99", "€5.49", "€1.09"));
}

TEST_F(StoreJourney, ABoughtPackIsCreditedOnceAndItsPopupConsumesIt) {
    const double gold = Gold();
    Buy(SETTLER);
    WaitForPopup();
    // The gold arrives before the popup is closed, while billing still holds the purchase. Closing
    // is what consumes it.
    EXPECT_DOUBLE_EQ(Gold(), gold + SETTLER_GOLD);
    // This refers into the popup list, which Launch clears, so it must not be used after the
    // relaunch below.
    const ParametersRef& popup = *popups.begin();
    EXPECT_EQ(popup->GetObject<Trade>(StoreManager::TRADE_DATA)->code, SETTLER);
    EXPECT_EQ(popup->GetObject<Loots>(StoreManager::LOOT_DATA)->Resources.at(RSS::HARD_CURRENCY), SETTLER_GOLD);
    EXPECT_EQ(popup->GetString(StoreManager::POPUP_NAME), "Purchase complete");
    EXPECT_THAT(Billing().purchases, SizeIs(1));

    ClosePopup();
    EXPECT_THAT(Billing().purchases, SizeIs(0));
    EXPECT_THAT(Billing().consumed, SizeIs(1));

    // A purchase that was credited and consumed must bring neither gold nor a popup at the next
    // start.
    Launch();
    EXPECT_DOUBLE_EQ(Gold(), gold + SETTLER_GOLD);
    EXPECT_THAT(popups, SizeIs(0));
}

TEST_F(StoreJourney, ACancelledOrFailedDialogueLeavesNothingBehind) {
    const double gold = Gold();
    for (const BillingDialogue dialogue : {BillingDialogue::Cancelled, BillingDialogue::Failed}) {
        SetNextDialogue(dialogue);
        Buy(SETTLER);
        EXPECT_FALSE(UI().IsPopUpOpen());
        EXPECT_THAT(Billing().purchases, SizeIs(0));
    }
    // Shows that the dialogue did open both times. Without this, the empty results would also fit
    // a purchase that never began.
    EXPECT_THAT(Billing().launched, SizeIs(2));
    EXPECT_DOUBLE_EQ(Gold(), gold);
    EXPECT_THAT(popups, SizeIs(0));
}

// Two purchases get stuck at different stages: the first because the receipt check cannot be
// reached, the second because the game server refuses to validate it. Both must stay with billing,
// with no gold credited, until a start at which both stages answer.
TEST_F(StoreJourney, PurchasesThatCouldNotBeConfirmedArriveAtALaterStart) {
    const double gold = Gold();
    SetReceipts("unreachable");
    Buy(SETTLER);
    AcknowledgeMessage(DELAYED);

    SetReceipts("ok");
    sandbox.Force({.path = "/brackwell_store/validate_iap", .times = -1, .code = 11});
    Buy(BUILDER);
    AcknowledgeMessage(DELAYED);
    EXPECT_THAT(Billing().purchases, SizeIs(2));
    EXPECT_DOUBLE_EQ(Gold(), gold);

    sandbox.ClearFaults();
    // The faults on the game server are gone but receipts still cannot be checked, so this start
    // can confirm neither purchase.
    SetReceipts("unreachable");
    Launch();
    AcknowledgeMessage(RECORDED);
    // Two purchases are waiting, yet one message speaks for both. A second one within these three
    // seconds would fail the check.
    player->Wait(3s);
    EXPECT_FALSE(player->Sees(RECORDED));
    EXPECT_THAT(Billing().purchases, SizeIs(2));

    SetReceipts("ok");
    Launch();
    // Both purchases arrive in one start, adding 300 + 2100 = 2400 gold. Each has its own popup,
    // and both must be closed before billing is empty.
    WaitForPopup(2);
    EXPECT_DOUBLE_EQ(Gold(), gold + SETTLER_GOLD + BUILDER_GOLD);
    ClosePopup(0);
    ClosePopup(1);
    EXPECT_THAT(Billing().purchases, SizeIs(0));

    Launch();
    EXPECT_DOUBLE_EQ(Gold(), gold + SETTLER_GOLD + BUILDER_GOLD);
}

TEST_F(StoreJourney, APopupThatWasNeverClosedShowsAgainWithoutASecondGrant) {
    const double gold = Gold();
    Buy(SETTLER);
    WaitForPopup();

    // The game goes before the player closes the popup.
    Launch();
    // Launch has emptied the list, so this waits for a popup of the new run. It must still name
    // the 300 gold as its loot, although the balance does not rise again.
    WaitForPopup();
    EXPECT_DOUBLE_EQ(Gold(), gold + SETTLER_GOLD);
    EXPECT_EQ(popups.front()->GetObject<Loots>(StoreManager::LOOT_DATA)->Resources.at(RSS::HARD_CURRENCY),
              SETTLER_GOLD);
    ClosePopup();
    EXPECT_THAT(Billing().purchases, SizeIs(0));
}

// A clear refusal ends a purchase, while an answer that cannot be understood must not cost the
// player what they paid for. The balance at the end therefore rises by the second pack's 2100
// alone.
TEST_F(StoreJourney, ARejectedReceiptIsConsumedAndAnUnreadableAnswerIsKept) {
    const double gold = Gold();
    SetReceipts("reject");
    Buy(SETTLER);
    AcknowledgeMessage(FAILED);
    EXPECT_THAT(Billing().purchases, SizeIs(0));
    EXPECT_DOUBLE_EQ(Gold(), gold);

    SetReceipts("garbage");
    Buy(BUILDER);
    AcknowledgeMessage(DELAYED);
    EXPECT_THAT(Billing().purchases, SizeIs(1));

    SetReceipts("ok");
    Launch();
    WaitForPopup();
    EXPECT_DOUBLE_EQ(Gold(), gold + BUILDER_GOLD);
}

TEST_F(StoreJourney, AfterASwitchOfAccountAPurchaseGoesToTheNewPlayer) {
    // Leaves the first player with an unconfirmed purchase, which is still with billing when the
    // account changes.
    SetReceipts("unreachable");
    Buy(SETTLER);
    AcknowledgeMessage(DELAYED);
    const std::string first = Game().user->serverUserId();
    const std::string firstProfile = VantoServicesManager::Instance().profileID;

    SetReceipts("ok");
    SwitchToNewPlayer();
    EXPECT_NE(Game().user->serverUserId(), first);

    // The first player's purchase is refused for the second, and given up.
    AcknowledgeMessage(FAILED);
    EXPECT_THAT(Billing().purchases, SizeIs(0));

    // Clears the log of the earlier receipt checks, so that the single one expected below belongs
    // to the new purchase. The gold is read here because the new player has a balance of their
    // own.
    sandbox.ClearRequests();
    const double gold = Gold();
    Buy(BUILDER);
    WaitForPopup();
    EXPECT_DOUBLE_EQ(Gold(), gold + BUILDER_GOLD);
    const std::vector<test::LoggedRequest> checks = sandbox.Requests("/partners/google/");
    ASSERT_THAT(checks, SizeIs(1));
    // The check must carry the profile of the player now logged in. The last line shows that this
    // profile changed with the account, so a stale one would be noticed.
    EXPECT_EQ(checks[0].body.At("deviceid").AsString(), VantoServicesManager::Instance().profileID);
    EXPECT_NE(VantoServicesManager::Instance().profileID, firstProfile);
}

TEST_F(StoreJourney, EventsHeldBackInOneRunReachTheServicesOnceInTheNext) {
    using platform::vantoservices::OnlineServicesAnswers;
    // Writes a new state with just this flag set, which also drops the events recorded during
    // SetUp. The launch that follows is the run whose events are held back.
    platform::WriteStandIn(OnlineServicesAnswers{.holdBackDelivery = true});
    Launch();
    const std::string heldProfile = VantoServicesManager::Instance().profileID;
    // No event of the held run may have been delivered yet. An empty list passes too.
    EXPECT_THAT(
        platform::ReadStandIn<OnlineServicesAnswers>().delivered,
        testing::Each(testing::Field(&platform::vantoservices::DeliveredEvent::profile, testing::Ne(heldProfile))));

    // Here the state is read before it is changed, so that deliveries already recorded are kept
    // for the duplicate check below.
    auto answers = platform::ReadStandIn<OnlineServicesAnswers>();
    answers.holdBackDelivery = false;
    platform::WriteStandIn(answers);
    sandbox.ClearRequests();
    Launch();
    player->Wait(2s);

    std::set<std::string> ids;
    int fromHeldRun = 0;
    for (const auto& event : platform::ReadStandIn<OnlineServicesAnswers>().delivered) {
        // Inserting an id that the set already holds gives false, so a repeated delivery fails
        // with the event's name.
        EXPECT_TRUE(ids.insert(event.id).second) << event.name << " arrived twice";
        // The library's own starts; the game's analytics of that run come along too.
        const bool start = event.name == "game_start" || event.name == "player_start";
        fromHeldRun += event.profile == heldProfile && start ? 1 : 0;
    }
    // The held run should deliver one game_start and one player_start, which makes 2. Its other
    // events are left out of the count.
    EXPECT_EQ(fromHeldRun, 2);
    // The log was cleared before the last launch, so one start must register exactly once, and the
    // server must have stored the token that the device was given.
    EXPECT_THAT(sandbox.Requests("/game/register_for_push_notifications"), SizeIs(1));
    EXPECT_EQ(sandbox.StoredPlayer().At("account").At("push_token").AsString(),
              platform::ReadStandIn<platform::PushAnswers>().registrationId);
}

TEST_F(StoreJourney, TheSupportLinkNamesThePlayerAndWhetherTheyBought) {
    // Static, so that the opener can write to it without a capture and it outlives the test. The
    // opener stores the address and reports success unless it is empty.
    static std::string opened;
    platform::SetUrlOpener([](std::string_view url) { return !(opened = url).empty(); });
    // As the menu's contact button does, once the player has confirmed.
    const auto contactUs = [] { platform::OpenUrl(KeltoManager::Instance().GenerateUrl()); };

    contactUs();
    const std::string first = Game().user->userData->UserId;
    EXPECT_THAT(opened, HasSubstr("iap=false&igpid=" + first + "&platform=android&device=android%20version"));
    Buy(SETTLER);
    WaitForPopup();
    contactUs();
    EXPECT_THAT(opened, StartsWith(sandbox.Url("/index.php?")));
    EXPECT_THAT(opened, HasSubstr("/index.php?keltouid=" + GameSettings::Current().support.game_id +
                                  "&country=ro&language=en&iap=true&igpid=" + first));

    // The purchase belongs to the player, not to the device: after the switch the link says
    // iap=false again, with the new id.
    SwitchToNewPlayer();
    contactUs();
    EXPECT_THAT(opened, HasSubstr("iap=false&igpid=" + Game().user->userData->UserId));
    EXPECT_NE(Game().user->userData->UserId, first);
    // The opener was set outside the fixture, so it is reset here rather than left for later
    // tests.
    platform::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace tidecrown
