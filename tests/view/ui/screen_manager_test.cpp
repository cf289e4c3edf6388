/*
 * Drives the screen manager behind UI() through a simulated stage and checks which panels and
 * popups open, close or come back. Panel requests are queued and take effect as the stage steps,
 * while popups and Close act at once. So a test asks for a panel, steps the stage, then reads the
 * state or the log of events that the fixture gathers. The later tests go through Prompts and
 * Screens(), which reach the same screens.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"
#include "model/text/lm.h"
#include "support/gallery_panels.h"
#include "support/ui_stage.h"
#include "view/ui/components/base_component.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/base_model.h"

namespace tidecrown {
namespace {

using test::PANEL_A;
using test::PANEL_B;
using test::PANEL_C;
using testing::ElementsAre;

ParametersRef Bag() {
    return ControllerParameters::Empty();
}

class ScreenManager : public testing::Test {
protected:
    // The members, the stage among them, are built before this body runs. The signs turn four
    // events into one ordered log, so a test can check closings against openings, as in
    // "-MessagePopUp" before "+GalleryLists".
    ScreenManager() {
        test::AddGalleryPanels();
        for (const auto& [event, sign] : {std::pair(&UI().OnPanelOpened, "+"), std::pair(&UI().OnPanelClosed, "-"),
                                          std::pair(&UI().OnPopupOpened, "+"), std::pair(&UI().OnPopupClosed, "-")}) {
            event->Add(
                [this, sign](const auto&, const std::string& name, const auto&) { heard.push_back(sign + name); });
        }
    }

    // Steps after each request, so one panel is open before the next is asked for and becomes a
    // step that Back can return to.
    void GoThrough(std::initializer_list<const char*> panels) {
        for (const char* panel : panels) {
            UI().ShowNextPanel(panel, Bag());
            stage.Step();
        }
    }
    // The controller must be a BreadcrumbsController. The result is the name of the panel now
    // open, or an empty string when going back leaves none.
    std::string Back() {
        UI().CurrentController().As<BreadcrumbsController>()->PreviousPanel();
        stage.Step();
        return UI().CurrentUIObject();
    }

    // Declared before the stage, so it is destroyed after it: an event raised while the stage is
    // torn down still has a list to write to.
    std::vector<std::string> heard;
    test::UiStage stage;
};

TEST_F(ScreenManager, OpensOneQueuedPanelAFrameInPlaceOfEverything) {
    std::vector<int> queuedAtClosing;
    UI().OnPanelClosed.Add([&] { queuedAtClosing.push_back(UI().CurrentShowPanelQueueLength()); });
    PaxUIManager::ShowMessage("Hello");
    UI().ShowPanel(PANEL_A, Bag());
    UI().ShowPanel(PANEL_B, Bag());
    UI().ShowPanel(PANEL_C, Bag());
    // The first frame opens PANEL_A and closes the message, the second puts PANEL_B in its place.
    // PANEL_C is still waiting when Close is called.
    stage.Step(2);
    // The test sets no such flag in the bags; it is there once the panel has opened.
    EXPECT_TRUE(UI().CurrentParameters()->IsTrue(BaseController::PARAMETER_FULLSCREEN));
    const base::Ref<BaseController> last = UI().CurrentController();
    UI().Close();
    stage.Step();

    EXPECT_THAT(heard, ElementsAre("+MessagePopUp", "-MessagePopUp", "+GalleryLists", "-GalleryLists",
                                   "+GalleryControls", "-GalleryControls"));
    // PANEL_A closes while B and C still count as queued, hence 2. Close drops the queue before it
    // closes PANEL_B, hence 0, and the extra frame opens nothing.
    EXPECT_THAT(queuedAtClosing, ElementsAre(2, 0));
    EXPECT_FALSE(last.IsAlive());
    // A reference to a closed controller can still be called; the lookup then finds nothing.
    EXPECT_FALSE(last->GetDescendant("Root"));
}

TEST_F(ScreenManager, HidesTheOldestPopupByNameAndTheNewestByClass) {
    std::string closed;
    for (const char* name : {"1", "2", "3"}) {
        PaxUIManager::ShowMessage("", "", "", [&closed, name] { closed += name; });
    }
    // By class the newest goes first, which writes "3"; by name the oldest goes, which writes "1".
    // No quit popup is open, so the last call changes nothing and message 2 stays.
    UI().HidePopUp<MessagePopUpController>();
    UI().HidePopUp(PaxUINames::MESSAGE_POP_UP);
    UI().HidePopUp<QuitAppPopupController>();
    EXPECT_EQ(closed, "31");
}

TEST_F(ScreenManager, ACloseActionMayCloseEverything) {
    int runs = 0;
    PaxUIManager::ShowMessage("", "", "", [&] {
        ++runs;
        UI().Close();
    });
    PaxUIManager::ShowMessage("Another");
    // Index 0 is the oldest popup. Its action calls Close while this call is still under way,
    // which must neither run the action a second time nor leave "Another" open.
    UI().HidePopupAt(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(UI().IsUIOpen());
}

TEST_F(ScreenManager, TheVeilStaysForItsLastSenderUnlessAPanelTakesItAway) {
    // Senders are told apart by address, so the equal values do not matter.
    const int first = 0;
    const int second = 0;
    int lifted = 0;
    UI().OnHideLoadingVail.Add([&] { ++lifted; });
    for (const int* sender : {&first, &first, &second}) {
        UI().ShowLoadingVeil(sender);
    }
    UI().HideLoadingVeil(&first);
    // Three requests made one veil, and it stays because second has not let go of it.
    EXPECT_EQ(UI().CurrentPopUps().size(), 1U);

    GoThrough({PANEL_A});
    // PANEL_A has closed the veil, and asking again for second does not bring it back.
    UI().ShowLoadingVeil(&second);
    EXPECT_FALSE(UI().IsPopUpOpen());
    UI().HideLoadingVeil(&second);
    EXPECT_EQ(lifted, 1);
    EXPECT_THROW(UI().ShowLoadingVeil(nullptr), std::invalid_argument);
}

TEST_F(ScreenManager, BackSkipsAScreenThatNoLongerAcceptsItsBag) {
    bool isValid = true;
    // The lambda reads isValid at the time of the check, so clearing it later makes PANEL_B
    // unacceptable after it has been shown.
    ControllerParametersValidator::AddValidationMethod(PANEL_B, [&](const auto&) { return isValid; });
    // A second check that passes does not outvote the first: one refusal is enough to skip the
    // panel.
    ControllerParametersValidator::AddValidationMethod(PANEL_B, [](const auto&) { return true; });
    GoThrough({PANEL_A, PANEL_B, PANEL_C});
    isValid = false;
    EXPECT_EQ(Back(), PANEL_A);
    // The panel that was left counts as the origin, not the skipped PANEL_B.
    EXPECT_TRUE(UI().CurrentController()->HasNavigatedFrom(PANEL_C));
    EXPECT_EQ(Back(), "");
}

TEST_F(ScreenManager, APanelCanBePutBetweenAPanelAndThePopupItCameFrom) {
    using Crumbs = BreadcrumbsController;
    // These parameters make PANEL_A look as if it had been opened from the veil popup.
    UI().ShowPanel(PANEL_A, Bag()
                                ->AddParameter(Crumbs::PARAM_PREVIOUS_PARAMETERS, Bag())
                                ->AddParameter(Crumbs::PARAM_PREVIOUS_POP_UP_UI, PaxUINames::LOADING_VEIL)
                                ->AddParameter(Crumbs::PARAM_PREVIOUS_CONTROLLER_TYPE, ControllerType()));
    stage.Step();
    UI().CurrentController().As<Crumbs>()->AddPrevBreadrumbWithPrevPopUp(PANEL_B, Bag(), ControllerType());
    // PANEL_C takes the place of PANEL_A without adding a step, so the way back runs from C to B
    // and then to the veil, with no panel open.
    UI().CurrentController().As<Crumbs>()->ReopenPanelAs(PANEL_C, Bag());
    stage.Step();

    EXPECT_EQ(Back(), PANEL_B);
    EXPECT_EQ(Back(), "");
    EXPECT_TRUE(UI().TryGetPopup(PaxUINames::LOADING_VEIL));
}

TEST_F(ScreenManager, IsTheJournalThatTheModelAsksAndShowsItsPrompts) {
    int closed = 0;
    int left = 0;
    Prompts::ShowMessage("Title", "Text", "Label", [&] { ++closed; });
    const ParametersRef message = Screens().PopUpParameters(PaxUINames::MESSAGE_POP_UP);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetString(MessagePopUpController::PARAM_MESSAGE_TITLE), "Title");
    EXPECT_EQ(message->GetString(MessagePopUpController::PARAM_MESSAGE_TEXT), "Text");
    EXPECT_EQ(message->GetString(MessagePopUpController::PARAM_BUTTON_LABEL), "Label");

    // The labels are keys that are translated before they are stored, while ShowMessage keeps its
    // texts as given. The extra bag's entries end up among the popup's parameters.
    Prompts::ShowLocalizedChoice(
        "Warning", "Warning", "YES_BUTTON", [&] { ++left; }, "CANCEL", {}, Bag()->AddBoolParameter("Kept", true));
    EXPECT_TRUE(Screens().NewestPopUp() == UI().CurrentPopUps().back());
    const ParametersRef choice = Screens().PopUpParameters(PaxUINames::CHOICE_POP_UP);
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->IsTrue("Kept"));
    EXPECT_EQ(choice->GetString(ChoicePopUpController::PARAM_LEFT_BUTTON_TEXT), LM::_("YES_BUTTON"));
    EXPECT_EQ(choice->GetString(ChoicePopUpController::PARAM_RIGHT_BUTTON_TEXT), LM::_("CANCEL"));
    // Calls the stored action directly instead of tapping, so the popup stays open until the panel
    // replaces it.
    choice->GetObject<base::Action<>>(ChoicePopUpController::PARAM_LEFT_BUTTON_ACTION)();
    EXPECT_EQ(left, 1);

    const int sender = 0;
    Prompts::ShowLoadingVeil(&sender);
    EXPECT_TRUE(UI().TryGetPopup(PaxUINames::LOADING_VEIL));
    Prompts::HideLoadingVeil(&sender);
    EXPECT_FALSE(UI().TryGetPopup(PaxUINames::LOADING_VEIL));

    Screens().ShowPanel(PANEL_A, Bag()->AddBoolParameter("Mine", true));
    stage.Step();
    EXPECT_TRUE(Screens().IsPanelOpen());
    EXPECT_FALSE(Screens().IsPopUpOpen());
    // Being closed by a panel runs the message's close action too.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Screens().CurrentParameters()->IsTrue("Mine"));
    EXPECT_EQ(Screens().CurrentControllerType(), UI().CurrentControllerType());
    EXPECT_THAT(heard, ElementsAre("+MessagePopUp", "+ChoicePopUp", "+LoadingVeil", "-LoadingVeil", "-MessagePopUp",
                                   "-ChoicePopUp", "+GalleryLists"));
}

TEST_F(ScreenManager, ModelsLastUntilAReset) {
    const auto model = UI().GetModel<BaseModel>();
    EXPECT_EQ(Screens().GetModel<BaseModel>(), model) << "the model's journal reads the same";
    // Closing the screens keeps the models; Reset drops them, so the next request makes a new one.
    UI().Close();
    EXPECT_EQ(UI().FindModel("BaseModel"), model);
    UI().Reset();
    EXPECT_NE(UI().GetModel<BaseModel>(), model);
}

TEST_F(ScreenManager, TheLeaveGamePopupCanBeTouchedAboveAnotherCanvas) {
    const auto cover = engine::RectTransform::Create("Cover", &UI().ParentCanvas()->GetNode());
    cover->Stretch();
    cover->GetNode().Add<engine::Image>();
    const auto canvas = cover->GetNode().Add<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(99);

    // With its own sorting the popup lies above order 99 and the tap closes it. Without it the
    // cover takes the tap and the popup stays, so this case has to come last.
    for (const bool overrideSorting : {true, false}) {
        QuitAppPopupController::Show(overrideSorting);
        stage.TapText("Cancel");
        EXPECT_EQ(QuitAppPopupController::IsShown(), !overrideSorting);
    }
}

TEST_F(ScreenManager, AnUnknownScreenIsAnErrorThatNamesIt) {
    EXPECT_THAT([] { UI().ShowPopUp("Nowhere", Bag()); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("\"Nowhere\"")));
    // An unknown popup throws at the call, but an unknown panel is logged, and PANEL_A stays open.
    // The expectation has to be set before the frame that logs.
    test::ExpectLoggedError("\"Elsewhere\"");
    GoThrough({PANEL_A, "Elsewhere"});
    EXPECT_THAT(heard, ElementsAre("+GalleryLists"));
}

}  // namespace
}  // namespace tidecrown
