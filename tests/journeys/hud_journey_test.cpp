/*
 * Drives the whole game through its HUD menus: each test starts a player against a sandbox, taps
 * by layout path or visible text, waits for a named screen, and then checks the widgets, the
 * managers or what the sandbox has stored. A fixture owns the sandbox and the player and stands in
 * for the browser. Play() has to come first in a test, since the menu helpers use the player that
 * it creates. Sandbox edits are followed by a relaunch so that the game loads them, and relaunches
 * also show which choices outlive a session. Helpers look widgets up through the current
 * controller at each call, so the right panel must be in front when they run.
 */
#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/world/box_collider.h"
#include "layouts/CredentialsPanel.h"
#include "layouts/GalleryItems.h"
#include "layouts/HUD.h"
#include "layouts/HUDCustomization.h"
#include "layouts/HUDShortcutPopup.h"
#include "layouts/MessagePopUp.h"
#include "layouts/OptionsPanel.h"
#include "layouts/PushNotificationsPanel.h"
#include "layouts/QuestsPanel.h"
#include "layouts/TermsAndConditionsList.h"
#include "layouts/UpgradePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/shortcuts_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "platform/device.h"
#include "platform/http.h"
#include "support/gallery_panels.h"
#include "support/pixels.h"
#include "support/player.h"
#include "view/audio/audio_manager.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/guidance/quest_navigation.h"
#include "view/rewards/item_animation.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/hud/menu/extended_menu_popup_controller.h"
#include "view/screens/hud/quests/quests_model.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Hud = CNST_HUD;

// Shared by the tests below. It replaces the process-wide URL opener for the length of a test, so
// a link that the game opens ends up in a string instead of a browser.
class HudJourney : public testing::Test {
protected:
    // The assignment stores the address and its result decides the answer: a non-empty address
    // returns true, which tells the game that a browser took it.
    HudJourney() {
        platform::SetUrlOpener([](std::string_view url) { return !(opened = url).empty(); });
    }
    // The opener outlives the fixture, so it is reset here; this also drops an opener that a test
    // has put in place of the constructor's.
    ~HudJourney() override { platform::SetUrlOpener(nullptr); }

    /// Starts the game; a test that needs the sandbox's quests judged asks for them.
    test::Player& Play(test::PlayerOptions options = {}) {
        _player = std::make_unique<test::Player>(sandbox, options);
        return *_player;
    }

    void OpenMenuEntry(std::string_view label) {
        test::Player& player = *_player;
        player.Tap(Hud::PATH_MENU_EXTEND_ICON);
        player.WaitForScreen(PaxUINames::EXTENDED_MENU_POPUP);
        player.TapText(label);
    }

    // Only for entries that lead straight to a panel. Where a question or nothing at all should
    // follow, OpenMenuEntry is called instead and the test checks the outcome itself.
    void OpenPanelFromMenu(std::string_view label, std::string_view panel) {
        OpenMenuEntry(label);
        _player->WaitForScreen(panel);
    }

    /// The element at `path` in the row of a list of the open panel.
    static base::Ref<engine::Node> InRow(const char* list, int row, const char* path) {
        // Rows count from 0, and the search for the path starts at the row, so the same path names
        // a different node in each row.
        return &UI().CurrentController()->Find<ListComponent>(list)->GetRow(row)->Find(path)->GetNode();
    }

    // Static so that the captureless lambdas given to SetUrlOpener can write to it. It holds the
    // last address that the game tried to open.
    static inline std::string opened;
    // Declared before the player, which is built from it, and therefore destroyed after it.
    test::Sandbox sandbox;

private:
    std::unique_ptr<test::Player> _player;
};

// Switches settings off in the options panel, relaunches to prove that they were kept, and then
// checks that the gold setting really changes how a purchase runs.
TEST_F(HudJourney, SoundsMusicAndTheGoldQuestionStayOffAndGoldThenBuysAtOnce) {
    test::Player& player = Play();
    using Options = CNST_OptionsPanel;
    OpenPanelFromMenu("Options", PaxUINames::OPTIONS_PANEL);
    player.TapNode(InRow(Options::PATH_SOUND_SETTINGS_LIST, 0, Options::PATH_TOGGLE_TEXTURE));
    player.TapNode(InRow(Options::PATH_SOUND_SETTINGS_LIST, 1, Options::PATH_TOGGLE_TEXTURE));
    // Only the first warning is unticked. The second stays ticked as a control, so a tap that
    // cleared both, or a relaunch that lost both, would show up below.
    player.TapNode(InRow(Options::PATH_WARNING_LIST, 0, Options::PATH_CHECK_BOX));
    EXPECT_FALSE(InRow(Options::PATH_WARNING_LIST, 0, Options::PATH_CHECK_MARKR)->IsActive());
    EXPECT_TRUE(InRow(Options::PATH_WARNING_LIST, 1, Options::PATH_CHECK_MARKR)->IsActive());
    player.Screenshot("options");

    player.Relaunch();
    EXPECT_FALSE(Game().audio->SfxStatus());
    EXPECT_FALSE(Game().audio->MusicStatus());
    EXPECT_FALSE(ConsumableManager::GoldConfirm());
    EXPECT_TRUE(ConsumableManager::LoyalityConfirm());

    test::ShowGalleryItems();
    player.WaitForScreen(PaxUINames::GALLERY_ITEMS);
    const auto list = UI().CurrentController()->Find<ListComponent>(CNST_GalleryItems::PATH_ROWS);
    // The row is built by hand in the gallery panel, which gives the test a shop item with a use
    // button without a walk through the shop itself.
    const auto row = list->AddRow<ConsumableComponent>()->InitItem(
        list, Design().consumableItemData->GetItemDataByID("ITM_MARBLE_1K"), false, nullptr, 0, ShopTab::StoreTab);
    // Read before the tap, because the label is expected to change in place: an item owned 4 times
    // must read 5 afterwards.
    const std::string owned = row->Find("Own/OwnNumber")->GetText();
    player.TapNode(&row->GetChild(ConsumableComponent::USE_BUTTON)->GetNode());
    EXPECT_FALSE(UI().IsPopUpOpen()) << "nothing asks first";
    EXPECT_EQ(row->Find("Own/OwnNumber")->GetText(), std::to_string(std::stoi(owned) + 1));
}

TEST_F(HudJourney, PushOptionsFollowTheirRulesAndComeBackFromTheServer) {
    test::Player& player = Play();
    using Push = CNST_PushNotificationsPanel;
    // Starts with research switched off entirely, so the test can turn it on while it turns
    // construction off, and see both directions in one save.
    sandbox.EditPlayer(R"({"account": {"push_options": {"RESEARCH": 0}}})");
    player.Relaunch();
    OpenPanelFromMenu("Notifications", PaxUINames::PUSH_NOTIFICATIONS_PANEL);

    // The category list holds a list of notifications in each of its rows; this reaches the one in
    // the first category. It is a function, not a stored reference, because the panel is closed
    // and opened again during the test.
    const auto city = [] {
        return UI()
            .CurrentController()
            ->Find<ListComponent>(Push::PATH_CATEGORIES_LIST)
            ->GetRow(0)
            ->Find<ListComponent>(Push::PATH_NOTIFICATIONS_LIST);
    };
    const auto shown = [&](int row, const char* box) {
        return city()->GetRow(row)->Find<SpoilerComponent>(box)->IsShown();
    };
    // An assertion rather than an expectation: everything below addresses notifications by row
    // number and would mean nothing if row 1 were another one.
    ASSERT_EQ(city()->GetRow(1)->Find(Push::PATH_NOTIFICATION_TEXT)->GetText(), "Research finished");
    EXPECT_FALSE(shown(1, Push::PATH_TEXT_CHECK_BOX));
    EXPECT_FALSE(shown(1, Push::PATH_SOUND_CHECK_BOX));
    EXPECT_TRUE(shown(0, Push::PATH_SOUND_CHECK_BOX));

    // The two taps try the rule from both sides. Sound on for row 1 must bring its text along, and
    // text off for row 0 must take its sound away.
    player.TapNode(&city()->GetRow(1)->Find(Push::PATH_SOUND_CHECK_BOX)->GetNode());
    player.TapNode(&city()->GetRow(0)->Find(Push::PATH_TEXT_CHECK_BOX)->GetNode());
    EXPECT_TRUE(shown(1, Push::PATH_TEXT_CHECK_BOX)) << "a sound needs its text";
    EXPECT_FALSE(shown(0, Push::PATH_SOUND_CHECK_BOX)) << "and goes with it";
    player.Screenshot("push_options");
    player.Tap(Push::PATH_BUTTON_BACK);
    // Two rows were changed, yet a single request is expected once the panel has been left.
    EXPECT_THAT(sandbox.Requests("/game/save_push_notifications_options"), testing::SizeIs(1));

    // The stored number covers both boxes: research has text and sound on and reads 3,
    // construction has both off and reads 0. Training was not touched and still reads 3, so the
    // save did not disturb it.
    const base::json::Value stored = sandbox.StoredPlayer().At("account").At("push_options");
    EXPECT_EQ(stored.At("RESEARCH").AsInt64(), 3);
    EXPECT_EQ(stored.At("CONSTRUCTION").AsInt64(), 0);
    EXPECT_EQ(stored.At("TRAINING").AsInt64(), 3);

    OpenPanelFromMenu("Notifications", PaxUINames::PUSH_NOTIFICATIONS_PANEL);
    EXPECT_FALSE(shown(0, Push::PATH_TEXT_CHECK_BOX)) << "as last sent, before any new login";
    // Pausing and resuming leads to a new login, so the boxes seen after it come from the server
    // and no longer from what the client remembered.
    player.PauseAndResume();
    player.WaitUntilPlaying();
    OpenPanelFromMenu("Notifications", PaxUINames::PUSH_NOTIFICATIONS_PANEL);
    EXPECT_TRUE(shown(1, Push::PATH_SOUND_CHECK_BOX));
    EXPECT_FALSE(shown(0, Push::PATH_TEXT_CHECK_BOX));
    EXPECT_FALSE(shown(0, Push::PATH_SOUND_CHECK_BOX));
}

TEST_F(HudJourney, EveryMenuEntryOpensItsScreen) {
    test::Player& player = Play();
    // Pairs a menu label with the screen it must open. An entry added here is covered by the loop
    // with no further code.
    const std::pair<const char*, const char*> entries[] = {
        {"Options", PaxUINames::OPTIONS_PANEL},           {"Notifications", PaxUINames::PUSH_NOTIFICATIONS_PANEL},
        {"Account", PaxUINames::CHANGE_ACCOUNT},          {"Profile", PaxUINames::PUBLIC_PROFILE_PANEL},
        {"Legal", PaxUINames::TERMS_AND_CONDITIONS_LIST},
    };
    for (const auto& [label, panel] : entries) {
        SCOPED_TRACE(label);
        OpenPanelFromMenu(label, panel);
        EXPECT_FALSE(UI().IsPopUpOpen()) << "the menu closed";
        // Closing and settling bring the HUD back to the front, which the next round needs in
        // order to tap the menu icon.
        UI().Close();
        player.Settle();
    }

    player.Tap(Hud::PATH_MENU_EXTEND_ICON);
    player.WaitForScreen(PaxUINames::EXTENDED_MENU_POPUP);
    // Screen y grows upwards, so 0.8 lies near the top: on a screen of 1000 by 2000 the tap lands
    // at (500, 1600).
    player.TapAt(engine::Vec2(engine::Screen::Size()) * engine::Vec2(0.5F, 0.8F));
    EXPECT_FALSE(UI().IsPopUpOpen()) << "a tap above the entries closes the menu";

    for (const char* soon : {"Language", "Community", "Achievements"}) {
        OpenMenuEntry(soon);
        // A panel that opened late would be missed by an immediate check, so half a second passes
        // before the test claims that nothing happened.
        player.Wait(0.5s);
        EXPECT_TRUE(player.IsOpen(PaxUINames::EXTENDED_MENU_POPUP)) << soon;
        EXPECT_FALSE(UI().IsPanelOpen()) << soon;
        UI().Close();
    }

    // Demolish is chosen from the sea map on purpose: the entry has to bring the player back to
    // the city before its panel can open, which the state check at the end confirms.
    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.WaitUntilPlaying();
    OpenPanelFromMenu("Demolish", PaxUINames::DESTRUCTION_MODE_PANEL);
    EXPECT_EQ(GameFlow::Instance().CurrentState(), GameFlowState::VILLAGE);
}

// Follows the shortcuts from locked to unlocked, then through a choice, a relaunch and a reset.
// The same HUD slot is looked at before the choice, after it and after the reset.
TEST_F(HudJourney, ShortcutsAwaitTheWarBoardThenStayWhereThePlayerPutsThemUntilAReset) {
    test::Player& player = Play();
    using Custom = CNST_HUDCustomization;
    constexpr const char* HUD_SLOT = Hud::PATH_HUDROOT_CUSTOMICONSLEFTCONTAINER_CUSTOMICONS_LEFT_CUSTOMICON1;
    OpenMenuEntry("Shortcuts");
    player.WaitForText("War Board needed");
    EXPECT_TRUE(player.IsOpen(PaxUINames::EXTENDED_MENU_POPUP)) << "under the question";
    player.TapText("Research");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    EXPECT_TRUE(player.Sees("Academy")) << "which the city lacks";
    UI().Close();

    // Grants the research directly in the stored player, which spares the test the building and
    // the waiting that the question asked for.
    sandbox.EditPlayer(R"({"researches": {"RSCH_UNLOCK_WARBOARDMASTRING": 1}})");
    player.Relaunch();
    EXPECT_FALSE(player.Find(HUD_SLOT)) << "the boosts have no place at first";
    OpenPanelFromMenu("Shortcuts", PaxUINames::H_U_D_CUSTOMIZATION);
    EXPECT_FALSE(player.Find(Custom::PATH_CUSTOM_ICON1)) << "the top row belongs to the sea map";
    player.Tap(Custom::PATH_ROOT_CUSTOMICONS_LEFT_CUSTOMICON1);
    player.WaitForScreen(PaxUINames::H_U_D_SHORTCUT_POPUP);
    EXPECT_EQ(player.TextOf(CNST_HUDShortcutPopup::PATH_TITLE_TEXT), "Empty");
    player.TapText("Boosts");
    player.Screenshot("shortcut_choice");
    player.Tap(CNST_HUDShortcutPopup::PATH_BUTTON2);
    player.Screenshot("shortcuts");
    player.Tap(Custom::PATH_EXIT_BUTTON);

    // The relaunch comes between choosing and using the shortcut, so the tap below only works if
    // the choice was stored.
    player.Relaunch();
    player.Tap(HUD_SLOT);
    player.WaitForScreen(PaxUINames::BOOST_LIST_PANEL);
    UI().Close();
    player.Settle();

    OpenPanelFromMenu("Shortcuts", PaxUINames::H_U_D_CUSTOMIZATION);
    player.Tap(Custom::PATH_RESET_BUTTON);
    player.TapText("Yes");
    player.Tap(Custom::PATH_EXIT_BUTTON);
    EXPECT_FALSE(player.Find(HUD_SLOT));
    // The reset is checked in two ways: the slot that was filled is empty again, and a slot on the
    // other side holds its entry.
    EXPECT_EQ(Game().shortcuts->GetRightShortcut(2)->dataId, "SHOP");

    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.WaitUntilPlaying();
    OpenPanelFromMenu("Shortcuts", PaxUINames::H_U_D_CUSTOMIZATION);
    EXPECT_TRUE(player.Find(Custom::PATH_CUSTOM_ICON1)) << "on the sea map the top row shows";
    EXPECT_TRUE(player.Find(Custom::PATH_DISABLED_EFFECT1));
}

/// The element at `path` in a quest row of a heading of the quests panel.
base::Ref<BaseComponent> QuestRowPart(int heading, int row, const char* path) {
    // Two lists are nested here: a row of the outer one is a heading, and its own list holds the
    // quests. The quests panel must be the current controller.
    const auto headings = UI().CurrentController()->Find<ListComponent>(CNST_QuestsPanel::PATH_QUESTS_LIST);
    return headings->GetRow(heading)->Find<ListComponent>(CNST_QuestsPanel::PATH_QUEST_LIST)->GetRow(row)->Find(path);
}

// Looks the list up afresh each time, so it can be polled while a collected row is being removed.
int QuestRows(int heading) {
    const auto headings = UI().CurrentController()->Find<ListComponent>(CNST_QuestsPanel::PATH_QUESTS_LIST);
    return headings->GetRow(heading)->Find<ListComponent>(CNST_QuestsPanel::PATH_QUEST_LIST)->Count();
}

// Takes one quest through its whole life: recommended, followed to a plot, achieved by building,
// collected, and gone. Amounts are noted before the collection and compared with the HUD and the
// sandbox after it.
TEST_F(HudJourney, AQuestFinishedByBuildingWaitsUnderDoneAndIsCollectedOnce) {
    using Quests = CNST_QuestsPanel;
    constexpr int RECOMMENDED = 0;
    constexpr int DONE = 1;
    test::Player& player = Play({.drawn = true, .gameEvents = true});
    // What the first city has achieved already is collected, so that the farm's quest is the only one to collect.
    const std::string achieved = base::json::Encode(sandbox.StoredPlayer().At("events").At("quests").At("uncollected"));
    // Doubled braces are literal braces to fmt, and the single pair takes the encoded list. With
    // ["A"] achieved, the edit reads completed ["A"] and uncollected [].
    sandbox.EditPlayer(fmt::format(R"({{"events": {{"quests": {{"completed": {}, "uncollected": []}}}}}})", achieved));
    player.Relaunch();
    QuestsManager& quests = *Game().questsManager;
    ASSERT_FALSE(quests.HasUnclaimedRewards());
    // There may be no recommended quest yet, so the pointer is tested before its id is read.
    player.WaitUntil(
        [&] { return quests.GetRecommendedQuest() && quests.GetRecommendedQuest()->Id == "BUILD_BLDFARM"; },
        "the farm's quest");
    // Copied now, while the farm's quest is the recommended one; once it is achieved another may
    // take its place.
    const int promisedPower = quests.GetRecommendedQuest()->QuestData->rewards.Stats.Power;
    player.Tap(Hud::PATH_QUEST_BAR);
    player.WaitForScreen(PaxUINames::QUESTS_PANEL);
    EXPECT_TRUE(player.Sees("Nothing to Collect Yet"));
    EXPECT_EQ(QuestRowPart(RECOMMENDED, 0, Quests::PATH_GO_BUTTON)->GetText(), "Go");

    player.TapNode(&QuestRowPart(RECOMMENDED, 0, Quests::PATH_GO_BUTTON)->GetNode());
    const auto arrow = [] { return engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME); };
    player.WaitUntil([&] { return static_cast<bool>(arrow()); }, "the arrow over a plot");
    EXPECT_FALSE(UI().IsPanelOpen());
    // The plot under the arrow takes the farm.
    base::Ref<Slot> plot;
    for (const base::Weak<Slot>& held : CityController::Instance()->slots) {
        const base::Ref<Slot> slot = held.Lock();
        // A slot that no longer exists gets an offset of a million on each axis, so it fails the
        // comparison below without a branch of its own. Height is left out of that comparison,
        // because the arrow stands above the plot.
        const engine::Vec3 offset = slot ? slot->GetNode().Position() - arrow()->Position() : engine::Vec3(1e6F);
        if (std::abs(offset.x) < 0.01F && std::abs(offset.z) < 0.01F) {
            plot = slot;
        }
    }
    ASSERT_TRUE(plot) << "the arrow stands over a plot";
    player.TapWorld(plot->GetNode().GetInChildren<engine::BoxCollider>()->WorldBounds().center);
    player.WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    player.TapText("Farm");
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    // An hour passes so that the farm is finished, which is what achieves the quest.
    player.LetTimePass(1h);
    UI().Close();
    player.WaitUntil([&] { return quests.HasUnclaimedRewards(); }, "the quest achieved");

    const auto chest = [] { return UI().HUDController()->Find(Hud::PATH_CHEST_ICON)->IsVisible(); };
    EXPECT_TRUE(chest());
    player.Tap(Hud::PATH_QUEST_BAR);
    player.WaitForScreen(PaxUINames::QUESTS_PANEL);
    ASSERT_EQ(QuestRows(DONE), 1);
    EXPECT_EQ(QuestRowPart(DONE, 0, Quests::PATH_GO_BUTTON)->GetText(), "Collect");
    // The info button unfolds the row, and the reward list is read only after that.
    player.TapNode(&QuestRowPart(DONE, 0, Quests::PATH_BUTTON_INFO)->GetNode());
    const ComponentRef rewards = QuestRowPart(DONE, 0, Quests::PATH_RESOURCES_LIST).As<ListComponent>()->GetRow(0);
    EXPECT_EQ(rewards->Find("Resource1/Amount")->GetText(), "300");
    EXPECT_EQ(rewards->Find("Resource4/Amount")->GetText(), "150");
    player.Screenshot("quest_done");

    // Marble and power are read just before the tap on Collect, so the differences measured later
    // belong to the reward and not to the hour that passed.
    const double marble = RSS::Cur(RSS::RESOURCE1);
    const auto shownPower = [] { return std::stoll(UI().HUDController()->Find(Hud::PATH_QUEUED_TEXT)->GetText()); };
    const std::int64_t power = shownPower();
    player.TapNode(&QuestRowPart(DONE, 0, Quests::PATH_GO_BUTTON)->GetNode());
    // The rewards rest in the middle of the screen, over the panel, and their amounts can be read there.
    const auto amounts = [] {
        std::vector<base::Ref<engine::Text>> texts;
        for (const base::Ref<ItemAnimation>& icon : UI().Canvas()->GetNode().GetAllInChildren<ItemAnimation>()) {
            texts.push_back(icon->GetNode().GetInChildren<engine::Text>());
        }
        return texts;
    };
    // The amounts are at rest when each has the canvas's own scale. The test for an empty list is
    // needed because all_of is true of no elements, and the wait would then end before an icon had
    // appeared.
    player.WaitUntil(
        [&] {
            const auto texts = amounts();
            return !texts.empty() && std::ranges::all_of(texts, [](const auto& text) {
                return text->GetNode().WorldScale().x == UI().Canvas()->GetNode().WorldScale().x;
            });
        },
        "the rewards at rest");
    player.Screenshot("quest_rewards_at_rest");
    // Two pictures of the same scene, with and without the amounts, let the contrast be measured
    // against what really lies beneath the digits. Making the text transparent, instead of hiding
    // its node, leaves the rest of the icon as it was.
    const engine::Bitmap with = engine::Loop::Current().Screenshot();
    const engine::Color colour = amounts().front()->GetColor();  // the template's, for each amount
    for (const base::Ref<engine::Text>& text : amounts()) {
        text->SetColor(text->GetColor().WithAlpha(0));  // and its shadow with it, while all else stays
    }
    // The new colours reach the screen only with the next frame, so a step must come before the
    // second picture.
    player.Step();
    const engine::Bitmap without = engine::Loop::Current().Screenshot();
    for (const base::Ref<engine::Text>& text : amounts()) {
        // Puts the colour back while the loop measures, so the animation goes on with readable
        // amounts.
        text->SetColor(colour);
        EXPECT_GE(test::ContrastUnder(with, without, colour.ToBytes(),
                                      engine::RectTransform::Of(text->GetNode()).ScreenRect()),
                  4.5)
            << text->GetText();
    }
    player.WaitUntil([] { return QuestRows(DONE) == 0; }, "the collected row to go");
    // The wait ends at a lower mark than the full reward, and the closer check follows. From 1000
    // marble it waits for more than 1200 and then accepts 1280 to 1320.
    player.WaitUntil([&] { return RSS::Cur(RSS::RESOURCE1) > marble + 200; }, "the reward's marble");
    EXPECT_EQ(shownPower(), power + promisedPower) << "the power that it promised";
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), marble + 300, 20);
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), sandbox.StoredPlayer().At("resources").At("Resource1").AsDouble(), 20);
    // One request in all, so the single tap did not claim the reward twice.
    EXPECT_EQ(sandbox.Requests("/quest/claim-quest-reward").size(), 1U);
    UI().Close();
    player.Settle();
    EXPECT_FALSE(chest());
}

TEST_F(HudJourney, TheHowToPlayTabWhichNoEntryOffersYetEmptiesTheQuestPanelUntilTheQuestsTabIsChosen) {
    using Quests = CNST_QuestsPanel;
    test::Player& player = Play();
    player.Tap(Hud::PATH_MENU_EXTEND_ICON);
    player.WaitForScreen(PaxUINames::EXTENDED_MENU_POPUP);
    // Called on the topmost popup directly, since there is no menu label to tap for it.
    UI().CurrentPopUps().back().As<ExtendedMenuPopupController>()->HowToPlay();
    player.WaitForScreen(PaxUINames::QUESTS_PANEL);
    EXPECT_FALSE(UI().IsPopUpOpen());
    EXPECT_FALSE(player.Find(Quests::PATH_QUESTS_LIST));
    UI().Close();
    player.Settle();

    player.Tap(Hud::PATH_QUEST_BAR);
    player.WaitForScreen(PaxUINames::QUESTS_PANEL);
    EXPECT_FALSE(player.Find(Quests::PATH_QUESTS_LIST)) << "the panel keeps the tab";
    // The tabs are shown by hand so that there is one to tap; the tap itself then takes the
    // ordinary way through the panel.
    UI().CurrentController()->Find<TabGroupComponent>(Quests::PATH_TABS_2_ELEMENTS)->Show();
    player.Tap(Quests::PATH_QUESTS);
    EXPECT_EQ(UI().GetModel<QuestsModel>()->SelectedTab(), QuestsModel::QuestTab::Quests);
    EXPECT_GT(UI().CurrentController()->Find<ListComponent>(Quests::PATH_QUESTS_LIST)->Count(), 0);
}

TEST_F(HudJourney, TheCreditsRollUpInPlaceOfTheBottomBarAndTheLegalListShowsTheLicences) {
    using Credits = CNST_CredentialsPanel;
    test::Player& player = Play();
    const auto bottomBar = [] { return UI().HUDController()->Find(Hud::PATH_BOTTOM_BAR)->IsVisible(); };
    const auto rows = [] { return UI().CurrentController()->Find<ListComponent>(Credits::PATH_CREDENTIALS_LIST); };
    // The upper edge of a row in screen coordinates. Since y grows upwards, a larger value means
    // that the row has risen.
    const auto top = [&](int row) { return rows()->GetRow(row)->GetRect().ScreenRect().Max().y; };
    OpenPanelFromMenu("Credits", PaxUINames::CREDENTIALS_PANEL);
    EXPECT_FALSE(bottomBar());
    player.Step();
    const float viewBottom = UI().CurrentController()->Find(Credits::PATH_SCROLLVIEW)->GetRect().ScreenRect().Min().y;
    // Row 1 is the first section, as row 0 only fills the space before it. One pixel of tolerance
    // absorbs rounding in the layout.
    EXPECT_LE(top(1), viewBottom + 1) << "the first section waits below the view";
    // Kept from the start of the roll, because the end is recognised by the list having one row
    // fewer.
    const int count = rows()->Count();
    player.Wait(3s);
    EXPECT_GT(top(1), viewBottom + 100) << "and rises";
    player.Screenshot("credits");

    const auto pigeons = [] { return UI().CurrentController()->RootComponent()->GetNode().Find("pigeons"); };
    // The first two taps are 1.5 seconds apart and do not count as a pair. The third follows the
    // second at once, so those two do, and the pigeons appear.
    player.Tap(Credits::PATH_LOGO_BG);
    player.Wait(1.5s);
    player.Tap(Credits::PATH_LOGO_BG);
    EXPECT_FALSE(pigeons()) << "the taps were too far apart";
    player.Tap(Credits::PATH_LOGO_BG);
    EXPECT_TRUE(pigeons());
    player.Wait(1.2s);
    player.Screenshot("pigeons");
    player.Tap(Credits::PATH_LOGO_BG);
    EXPECT_FALSE(pigeons()) << "a third tap sends them away";

    player.WaitUntil([&] { return rows()->Count() == count - 1; }, "the end of the roll");
    player.Tap(Credits::PATH_BUTTON_BACK);
    EXPECT_TRUE(bottomBar());

    // The licences use the same panel as the credits, with another title and a single block. Going
    // back must lead to the legal list, not to the city, and the bottom bar returns with it.
    OpenPanelFromMenu("Legal", PaxUINames::TERMS_AND_CONDITIONS_LIST);
    player.Tap(CNST_TermsAndConditionsList::PATH_ADDITIONAL_LICENSE);
    player.WaitForScreen(PaxUINames::CREDENTIALS_PANEL);
    EXPECT_EQ(player.TextOf(Credits::PATH_TITLE_TEXT), "Other Licences");
    EXPECT_TRUE(player.Sees("game-icons.net"));
    EXPECT_FALSE(bottomBar());
    EXPECT_EQ(rows()->Count(), 1) << "one block, and nothing before it";
    player.Screenshot("licences");
    player.Tap(Credits::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::TERMS_AND_CONDITIONS_LIST);
    EXPECT_TRUE(bottomBar());
}

// Goes through the question three times: cancelled, confirmed with a browser, and confirmed
// without one.
TEST_F(HudJourney, ContactUsAsksFirstAndThenOpensTheSupportSite) {
    test::Player& player = Play();
    OpenMenuEntry("Contact Us");
    EXPECT_FALSE(player.IsOpen(PaxUINames::EXTENDED_MENU_POPUP));
    player.TapText("Cancel");
    EXPECT_EQ(opened, "");

    OpenMenuEntry("Contact Us");
    player.TapText("Confirm");
    EXPECT_THAT(opened, testing::StartsWith(sandbox.Url("/index.php?")));
    EXPECT_THAT(opened, HasSubstr("igpid=" + Game().user->serverUserId()));

    // Fetches the very address that the game handed over, so the check covers a page that answers
    // and not just the shape of a link. The exchange finishes later, hence the wait on IsDone.
    const base::Ref<platform::HttpExchange> page = platform::Http::Send({.url = opened});
    player.WaitUntil([&] { return page->IsDone(); }, "the support page");
    EXPECT_TRUE(page->IsSuccess());
    EXPECT_THAT(page->Body(), HasSubstr("support"));

    // Without a browser the game names the site as a person could type it, without the player's details.
    platform::SetUrlOpener([](std::string_view url) { return (opened = url).empty(); });
    OpenMenuEntry("Contact Us");
    player.TapText("Confirm");
    player.WaitForText(LM::_("POP_UP_NO_BROWSER_TITLE"));
    // The message shows the address without its query, while the opener was still given the full
    // one, as the next check confirms.
    EXPECT_EQ(UI().CurrentPopUps().back()->Find(CNST_MessagePopUp::PATH_DESC)->GetText(),
              LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", sandbox.Url("/index.php")}}));
    EXPECT_THAT(opened, testing::StartsWith(sandbox.Url("/index.php?")));
    player.TapText("OK");
}

}  // namespace
}  // namespace tidecrown
