/*
 * Plays through the UI as a user would and checks the outcome: anchors at several window sizes,
 * back navigation, popup stacking, list row reuse, late images, typed amounts and a remembered
 * confirmation. A test opens a gallery panel or shows a popup directly, acts on it through the
 * player, then reads elements, sprites or a log filled by callbacks. What the tests share is the
 * global UI() and the fixture's sandbox, which also lets one test hold back a server answer. Steps
 * that depend on loading or on an answer wait for a visible result before going on.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/loop/screen.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/GalleryControls.h"
#include "layouts/GalleryLists.h"
#include "model/economy/items/consumable_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"
#include "support/gallery_panels.h"
#include "support/player.h"
#include "view/content/sprite_assets.h"
#include "view/ui/popups/confirmation_popup_controller.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using engine::Vec2;
using test::PANEL_A;
using test::PANEL_B;
using test::PANEL_C;
using testing::ElementsAre;

class UiJourney : public testing::Test {
protected:
    UiJourney() { test::AddGalleryPanels(); }

    // Waits for the panel to appear before reading the current controller, so the reference
    // belongs to the requested panel and not to the one it replaces. The UI keeps ownership.
    BaseController& Open(const char* panel) {
        UI().ShowNextPanel(panel, ControllerParameters::Empty());
        player.WaitForScreen(panel);
        return *UI().CurrentController();
    }

    // Must stay declared before the player, which is built from it and destroyed first.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

/// How far an element's lower and upper edges along an axis are from the screen canvas's, in its units.
engine::IVec2 Margins(const ComponentRef& element, engine::Axis axis) {
    const engine::Rect canvas = UI().Canvas()->GetRect().ScreenRect();
    const engine::Rect rect = element->GetRect().ScreenRect();
    // The result's x is the margin at the lower edge and y the one at the upper edge, whichever
    // axis was asked for.
    const Vec2 margins((rect.Min() - canvas.Min())[axis], (canvas.Max() - rect.Max())[axis]);
    // Dividing by the scale factor turns screen pixels into canvas units, so one set of expected
    // numbers fits every window; rounding absorbs float error.
    return glm::round(margins / UI().Canvas()->ScaleFactor());
}

TEST_F(UiJourney, ElementsFollowTheirAnchorsAndStretchInEveryWindow) {
    using Page = CNST_GalleryLists;
    const BaseController& panel = Open(PANEL_A);
    // Added once, before the loop, so the same row has to follow each resize instead of being laid
    // out afresh.
    const ComponentRef row = panel.Find<ListComponent>(Page::PATH_ROWS)->AddRow();
    // The three windows differ in aspect ratio, and their widths are distinct because the width
    // names the trace and the screenshot.
    for (const engine::IVec2 window : {engine::IVec2(540, 960), engine::IVec2(600, 1300), engine::IVec2(900, 1200)}) {
        SCOPED_TRACE(window.x);
        engine::Screen::Resize(window);
        player.Wait(0.2s);
        player.Screenshot(fmt::format("window_{}", window.x));

        EXPECT_EQ(Margins(panel.Find(Page::PATH_SCROLL), engine::VERTICAL), engine::IVec2(288, 96));
        EXPECT_EQ(Margins(panel.Find(Page::PATH_BAR), engine::VERTICAL).x, 176);
        EXPECT_EQ(Margins(panel.Find(Page::PATH_BUTTON_BACK), engine::HORIZONTAL).x, 12);
        EXPECT_EQ(Margins(row, engine::HORIZONTAL), engine::IVec2(16, 16));
        // Both margins are fixed, so the name stretches with the window. It stops short of the
        // button: 32 of margin plus 180 of button width is 212, which leaves a gap of 20 before
        // 232.
        EXPECT_EQ(Margins(row->Find(Page::PATH_NAME), engine::HORIZONTAL), engine::IVec2(136, 232));
        EXPECT_EQ(Margins(row->Find(Page::PATH_USE), engine::HORIZONTAL).y, 32);
        EXPECT_EQ(row->Find(Page::PATH_USE)->GetRect().Size(), Vec2(180, 72));
    }
}

TEST_F(UiJourney, BackRetracesThePanelsAndThenOffersToLeave) {
    for (const char* panel : {PANEL_A, PANEL_B, PANEL_C}) {
        Open(panel);
    }
    // The on-screen button and the device's back press alternate, so both have to walk the same
    // history: C to B, B to A, then nothing open.
    player.Tap(CNST_GalleryLists::PATH_BUTTON_BACK);
    EXPECT_EQ(UI().CurrentUIObject(), PANEL_B);
    player.PressBack();
    EXPECT_EQ(UI().CurrentUIObject(), PANEL_A);
    player.Tap(CNST_GalleryLists::PATH_BUTTON_BACK);
    EXPECT_FALSE(UI().IsUIOpen());

    // With no panel left, back asks about leaving; cancelling must close the question and keep the
    // game running.
    player.PressBack();
    EXPECT_TRUE(player.Sees("Do you want to leave the game?"));
    player.TapText("Cancel");
    EXPECT_FALSE(UI().IsUIOpen() || player.HasQuit());
}

TEST_F(UiJourney, OnlyTheTopPopupHearsATapOutsideAndAChoiceClosesBeforeItActs) {
    std::vector<std::string> ran;
    // The word is captured by value and the log by reference, so a callback can run after note has
    // returned.
    const auto note = [&ran](const char* word) { return [&ran, word] { ran.emplace_back(word); }; };
    PaxUIManager::ShowChoice("Set sail?", "The fleet is ready.", "Stay", note("stay"), "Sail", note("sail"),
                             note("choice closed"), nullptr);
    // Shown second, so it lies on top of the choice.
    PaxUIManager::ShowMessage("Storm", "The wind is rising.", "", note("message closed"));

    // Taps on the popup's own text and title must not count as taps outside it.
    player.TapText("The wind is rising.");
    player.TapText("Storm");
    EXPECT_THAT(ran, ElementsAre());
    // The corner is outside both popups, yet the choice's close callback stays silent, so one tap
    // closes one popup.
    player.TapAt({10, 10});
    EXPECT_THAT(ran, ElementsAre("message closed"));
    // The log's order shows the close callback running before the button's action.
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    EXPECT_THAT(ran, ElementsAre("message closed", "choice closed", "sail"));
}

TEST_F(UiJourney, AChoiceColoursItsActionWhicheverSideItStandsOn) {
    const auto sprites = [&] {
        // Reads from the last popup in the list, so sprites() must be called while the choice
        // under test is on top.
        const auto sprite = [](const char* path) {
            return UI().CurrentPopUps().back()->Find(path)->FindComponent<engine::Image>()->GetSprite();
        };
        return std::pair(sprite(CNST_ChoicePopUp::PATH_BUTTON_LEFT), sprite(CNST_ChoicePopUp::PATH_BUTTON_RIGHT));
    };
    PaxUIManager::ShowChoice("Set sail?", "", LM::_("CANCEL"), nullptr, "Sail", nullptr, nullptr, nullptr);
    const auto [plain, coloured] = sprites();
    // If both buttons looked alike, the swapped comparison below would pass without proving
    // anything.
    ASSERT_NE(plain, coloured);
    player.TapText("Cancel");

    // Here the way back, "No", stands on the right, so the coloured sprite is expected on the
    // left.
    PaxUIManager::ShowChoice("Stop this upgrade?", "", LM::_("YES_BUTTON"), nullptr, LM::_("NO_BUTTON"), nullptr,
                             nullptr, nullptr);
    EXPECT_EQ(sprites(), std::pair(coloured, plain));
    player.TapText("No");

    PaxUIManager::ShowChoice("Set sail?", "", "Stay", nullptr, "Sail", nullptr, nullptr, nullptr);
    EXPECT_EQ(sprites(), std::pair(plain, coloured)) << "without a way back the layout decides";
}

TEST_F(UiJourney, APopupThatCannotBeClosedStillTakesAChoice) {
    PaxUIManager::ShowChoice(
        "Set sail?", "", "Stay", nullptr, "Sail", nullptr,
        ControllerParameters::Empty()->AddBoolParameter(MessagePopUpController::CAN_BE_CLOSED, false));
    // The tap outside is ignored, but a button still closes the popup, even with a null callback.
    player.TapAt({10, 10});
    EXPECT_TRUE(UI().IsPopUpOpen());
    player.TapText("Stay");
    EXPECT_FALSE(UI().IsPopUpOpen());
}

TEST_F(UiJourney, AListRefilledFromAnAnswerReusesItsRows) {
    using Page = CNST_GalleryLists;
    const auto scroll = Open(PANEL_A).Find<ScrollListComponent>(Page::PATH_SCROLL);
    std::vector<std::string> used;
    const auto fill = [&](const std::string& cargo, int firstEmblem) {
        // Clearing before adding is what gives the list rows to reuse on the second fill.
        scroll->List()->ClearRows();
        for (int index = 0; index < 60; ++index) {
            const ComponentRef row = scroll->List()->AddRow();
            const std::string name = fmt::format("{} {}", cargo, index);
            row->Find(Page::PATH_ICON)->SetImage(Sprites::ALLIANCE_ICONS.at((firstEmblem + index) % 8));
            // The name is copied into the handler because it dies with the loop pass. A handler
            // left over from the first fill would add a "Wine" entry to the log on a later tap.
            row->Find<ButtonComponent>(Page::PATH_USE)
                ->SubscribeOnPressEvent(row.Get(), [&used, name] { used.push_back(name); })
                ->SetText(name);
        }
    };
    fill("Wine", 0);
    const std::vector<ComponentRef> rows = scroll->List()->GetChildren();
    player.TapText("Wine 40");

    // The refill runs inside the answer's callback, so the test waits for the new text before
    // tapping.
    Requests().SendChangeNameAction({.name = "Naxos"}, [&](const auto&) { fill("Iron", 3); });
    player.WaitForText("Iron 40");
    player.TapText("Iron 40");
    player.TapText("Iron 0");

    EXPECT_THAT(used, ElementsAre("Wine 40", "Iron 40", "Iron 0"));
    EXPECT_EQ(scroll->List()->GetChildren(), rows);
    // Row 40 had emblem (0 + 40) % 8 = 0 after the first fill and (3 + 40) % 8 = 3 after the
    // second, so a stale picture would show.
    EXPECT_EQ(rows[40]->Find(Page::PATH_ICON)->FindComponent<engine::Image>()->GetSprite(),
              SpriteAssets::GetSprite(Sprites::ALLIANCE_ICONS[3]->Path()));
}

TEST_F(UiJourney, ASlowPictureDoesNotReplaceALaterOne) {
    const auto list = Open(PANEL_A).Find<ListComponent>(CNST_GalleryLists::PATH_ROWS);
    // The banner's bundle waits for the rows below, however fast its answer would come.
    sandbox.Force({.path = "/Default/shop", .hold = true});
    const auto awaitBanner = [&] {
        return list->AddRow()->Find(CNST_GalleryLists::PATH_ICON)->SetImage(Sprites::BannerPack1);
    };
    // Three rows ask for the same held banner: one then gets another picture, one is cleared, and
    // one keeps waiting.
    const auto* replaced = awaitBanner()->SetImage(Sprites::PaxMock)->FindComponent<engine::Image>();
    const auto* cleared = awaitBanner()->SetImage(nullptr)->FindComponent<engine::Image>();
    const auto* patient = awaitBanner()->FindComponent<engine::Image>();
    // Proves the banner is still pending; had it arrived already, the later checks would not
    // exercise a late download.
    ASSERT_FALSE(patient->GetSprite());

    sandbox.ClearFaults();
    // The patient row's sprite signals that the download has finished, so the other two can be
    // checked for having ignored it.
    player.WaitUntil([&] { return static_cast<bool>(patient->GetSprite()); }, "the banner's download");
    EXPECT_EQ(replaced->GetSprite(), SpriteAssets::GetSprite(Sprites::PaxMock->Path()));
    EXPECT_FALSE(cleared->IsLive() || cleared->GetSprite());
}

TEST_F(UiJourney, ATypedAmountIsKeptWithinItsSlider) {
    using Page = CNST_GalleryControls;
    const auto slider = Open(PANEL_B).Find<SliderComponent>(Page::PATH_AMOUNT);
    const ComponentRef amount = UI().CurrentController()->Find(Page::PATH_AMOUNT_TEXT);
    // The fractional maximum shows that the typed amount is cut to whole units: 25,000, not
    // 25,001.
    slider->SetMax(25'000.9F)->SetMin(10);

    InputPopupController::Show(amount, 12, slider);
    // The popup starts from 12 and drops the letter, so 3 and 4 make 1234. Adding 56 would give
    // 123456, which is capped at once to 25,000.
    player.Type("3x4");
    EXPECT_TRUE(player.Sees("1,234"));
    player.Screenshot("typed_amount");
    player.Type("56");
    EXPECT_TRUE(player.Sees("25,000"));
    player.PressEnter();
    EXPECT_EQ(std::pair(slider->Value(), amount->GetText()), std::pair(25'000.0F, std::string("25,000")));
    EXPECT_FALSE(UI().IsPopUpOpen());

    InputPopupController::Show(amount, 0, slider);
    player.Type("7");
    // Tapping outside commits like Enter does, and 7 is raised to the minimum of 10.
    player.TapAt({10, 10});
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_FALSE(UI().IsPopUpOpen());
}

TEST_F(UiJourney, AGoldConfirmationWithTheBoxTickedStopsLaterOnes) {
    using Popup = ConfirmationPopupController;
    int paid = 0;
    // Opens the confirmation, ticks its box and presses the given button. Waiting for the full
    // text also checks that the price and currency were filled in.
    const auto tickAnd = [&](const char* button) {
        UI().ShowPopUp(
            PaxUINames::CONFIRMATION_POPUP,
            ControllerParameters::Empty()
                ->AddParameter(Popup::PARAM_CONFIRM, [&paid] { ++paid; })
                ->AddParameter(Popup::PARAM_CANCEL, [] {})
                ->AddParameter(Popup::PARAM_TEXT, TextParameters{{Popup::TASK_PRICE, 40}, {"{Currency}", "Gold"}})
                ->AddParameter(Popup::CURRENCY_TYPE, "hard_currency")
                ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::task));
        player.WaitForText("Spend 40 Gold");
        player.Tap(CNST_ConfirmationPopup::PATH_CHECK_BOX);
        player.TapText(button);
    };
    // A ticked box has no effect when the popup is cancelled: the gold confirmation stays on and
    // nothing is paid.
    tickAnd("Cancel");
    EXPECT_TRUE(ConsumableManager::GoldConfirm());
    tickAnd("Confirm");
    // Relaunching before the checks shows that the choice outlives the session; the loyalty
    // confirmation must remain on.
    player.Relaunch();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ConsumableManager::GoldConfirm());
    EXPECT_TRUE(ConsumableManager::LoyalityConfirm());
}

}  // namespace
}  // namespace tidecrown
