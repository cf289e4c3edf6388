/*
 * Drives the controls of a gallery page through simulated taps, drags and key presses, then checks
 * what the controls report and show. The page tests share a fixture whose listeners append words
 * to one list, so comparing that list proves both what was called and in which order. The switch
 * board test needs no page and works on bare engine buttons, while the last test calls the popup's
 * text filter directly, without a stage.
 */
#include "engine/canvas/controls/control.h"
#include "engine/canvas/text.h"
#include "engine/loop/screen.h"
#include "layouts/GalleryControls.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "support/ui_stage.h"
#include "view/ui/components/switch_board.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Page = CNST_GalleryControls;
using engine::Key;
using testing::ElementsAre;

// GoogleTest makes a new fixture for each test, so `heard` starts empty and the page starts as
// built. Members are initialised from top to bottom: the stage has to stay above the page it
// builds, and the page above `owner`.
class Controls : public testing::Test {
protected:
    /// A listener that notes a word.
    auto Note(std::string word) {
        // The word moves into the listener, but `heard` is reached through `this`, so the listener
        // must not be called once the fixture is gone.
        return [this, word] { heard.push_back(word); };
    }
    bool Shows(const char* path) { return page->Find(path)->IsVisible(); }

    test::UiStage stage;
    ComponentRef page = stage.Build("GalleryControls");
    base::Object* owner = page.Get();
    std::vector<std::string> heard;
};

TEST_F(Controls, APressReachesTheScreenManagerFirstAndNobodyWhileDeafDisabledOrLockedByTheTutorial) {
    const auto button = page->Find<ButtonComponent>(Page::PATH_PLAIN);
    // The listener that takes the button notes its ID, "Plain". It is heard before the one that
    // notes "plain", although it subscribes later.
    button->SubscribeOnPressEvent(owner, Note("plain"))->SubscribeOnPressEvent(owner, [this](const ButtonRef& pressed) {
        heard.push_back(pressed->ID());
    });
    UI().OnButtonPressed.Add(Note("manager"));
    // A component that is not used as a button: its tap reaches its own listener and adds no
    // second "manager" to the list.
    const ComponentRef bare = page->Find(Page::PATH_STATES)->SubscribeToClick(owner, Note("between buttons"));

    // The global switch holds back buttons and plain components alike, yet leaves the button's own
    // enabled state true, as the check below shows.
    PaxUIManager::SetUiInteractionEnabled(false);
    stage.Tap(button);
    stage.Tap(bare);
    EXPECT_TRUE(button->GetEnabledState());
    PaxUIManager::SetUiInteractionEnabled(true);
    stage.Tap(button->SetEnabled(false));
    button->SetEnabled(true);
    // The previous tutorial state is kept and put back after the tap, because the lock would
    // otherwise also hold back the taps that follow.
    const auto kept = std::exchange(Game().tutorial, base::Make<TutorialState>());
    Game().tutorial->AddLock("UI");  // the canvas stays open: the button alone holds the press back
    stage.Tap(button);
    Game().tutorial = kept;
    // Four taps so far and not a word, so a press that is held back does not reach the manager
    // either.
    EXPECT_THAT(heard, ElementsAre());

    // The same button now gives three words, with the manager's first, and the plain component
    // gives one.
    stage.Tap(button->SetEnabled(true));
    stage.Tap(bare);
    EXPECT_THAT(heard, ElementsAre("manager", "Plain", "plain", "between buttons"));
}

TEST_F(Controls, ALoadingButtonShowsItsSpinnerLateAndRecoversByItself) {
    const ButtonRef button = page->Find<ButtonComponent>(Page::PATH_LOADING)->StartLoading();
    // In order: whether the button takes presses, whether its text is drawn, and whether its
    // spinner turns.
    const auto state = [&] {
        return std::tuple(button->GetEnabledState(), button->FindComponent<engine::Text>()->IsLive(),
                          button->GetChild<SpinnerComponent>("Spinner")->IsPlayingAnimation());
    };
    // The button is disabled at once, but after 0.15 seconds the text still stands in place of the
    // spinner, so a short load causes no flicker.
    stage.Wait(0.15);
    EXPECT_EQ(state(), std::tuple(false, true, false));
    // At 5.05 seconds the button is still loading, and the spinner has replaced the text.
    stage.Wait(4.9);
    EXPECT_EQ(state(), std::tuple(false, false, true));
    // At 5.35 seconds nobody has stopped the loading, yet the button is enabled again with its
    // text back.
    stage.Wait(0.3);
    EXPECT_EQ(state(), std::tuple(true, true, false));
    // Stopping a null button is allowed and answers false.
    EXPECT_FALSE(ButtonComponent::TryStopLoading(nullptr));
}

TEST_F(Controls, ASpoilerFoldsTheElementAfterIt) {
    const auto spoiler = page->Find<SpoilerComponent>(Page::PATH_OPEN);
    // A spoiler keeps one press listener: the next subscription takes the place of this one, so
    // "replaced" is not heard.
    spoiler->SubscribeOnPressEvent([this](bool) { heard.emplace_back("replaced"); });
    spoiler->SubscribeOnPressEvent([this](bool shown) { heard.emplace_back(shown ? "open" : "closed"); });

    stage.Tap(spoiler);
    EXPECT_FALSE(Shows(Page::PATH_OPEN_BODY));
    // The hidden body gives up its room, which brings the two middles within 72 units. Screen y
    // grows upwards, so the upper element is the one subtracted from.
    EXPECT_FLOAT_EQ(stage.MiddleOf(spoiler).y - stage.MiddleOf(page->Find(Page::PATH_CLOSED)).y, 72);
    stage.Tap(spoiler);
    EXPECT_TRUE(Shows(Page::PATH_OPEN_BODY));
    EXPECT_THAT(heard, ElementsAre("closed", "open"));
}

TEST_F(Controls, AToggleGroupKeepsExactlyOneOn) {
    page->Find<ToggleComponent>(Page::PATH_CHOICE)
        ->SubscribeOnButtonSelected(owner, [this](const ToggleComponent::ToggleRef& on) { heard.push_back(on->ID()); });
    const auto ticks = [this] {
        return std::tuple(Shows(Page::PATH_ONE_TICK), Shows(Page::PATH_TWO_TICK), Shows(Page::PATH_THREE_TICK));
    };
    // One toggle is on before any tap.
    EXPECT_EQ(ticks(), std::tuple(true, false, false));
    stage.Tap(page->Find(Page::PATH_TWO));
    // A tap on the toggle that is already on does not switch it off, but it is announced again,
    // hence "Two" twice below.
    stage.Tap(page->Find(Page::PATH_TWO));
    EXPECT_EQ(ticks(), std::tuple(false, true, false));
    EXPECT_THAT(heard, ElementsAre("Two", "Two"));
}

TEST_F(Controls, TabsAnnounceEachChangeOnceAlsoAfterTheirRowIsReused) {
    const auto tabs = page->Find<TabGroupComponent>(Page::PATH_PAGES);
    tabs->SubscribeOnSelectionChangedEvent(owner, [this](const ButtonRef& tab) { heard.push_back(tab->ID()); });
    stage.TapText("Second tab");
    // Unlike a toggle group, the tabs stay silent when the selected one is tapped again.
    stage.TapText("Second tab");
    // Clearing and completing again is what reuse does to the row. The listener from before still
    // hears the next change, and hears it once, although the building was completed anew.
    tabs->Clear();
    tabs->OnBuildingComplete(nullptr, page.Get());
    stage.TapText("First tab");

    EXPECT_THAT(heard, ElementsAre("Second", "First"));
    const auto colourOf = [&](int tab) {
        return tabs->ButtonList().at(tab)->FindComponent<engine::Text>()->GetColor();
    };
    EXPECT_EQ(colourOf(0), Fonts::PaxTab->ColorConfiguration()->Color());
    EXPECT_EQ(colourOf(1), Fonts::PaxTab_Inactive->ColorConfiguration()->Color());
}

TEST_F(Controls, ASliderReportsItsFractionOfTheMaximum) {
    const auto slider = page->Find<SliderComponent>(Page::PATH_AMOUNT);
    // With whole numbers from 1 to 10, a drag to the far end gives the value 10 and the fraction
    // 0.9. That is (10 - 1) / 10: the distance from the minimum over the maximum, not over the
    // range, which would give 1.
    slider->SetMax(10)->SetMin(1)->SetWholeNumbers(true);
    std::pair<float, float> last;
    UI().OnSliderValueChanged.Add([&](const auto&, float value, float fraction) { last = {value, fraction}; });

    stage.Drag(stage.MiddleOf(slider), {300, 0});
    EXPECT_EQ(last, std::pair(10.0F, 0.9F));
    // Narrowing the range moves the value and so reports it again. A maximum of zero has to give
    // the fraction 0, not the NaN of 0 / 0.
    slider->SetMin(0)->SetMax(0);
    EXPECT_EQ(last, std::pair(0.0F, 0.0F));
}

TEST_F(Controls, AFieldSquaresSymbolsAndObeysItsLimit) {
    const ComponentRef field = page->Find(Page::PATH_NAME);
    stage.Tap(field);
    // A symbol that the field does not take becomes a square, and two such symbols in a row share
    // one, while é stays. The last text is cut after 12 characters.
    for (const auto& [typed, shown] :
         {std::pair("a😀b", "a■b"), std::pair("😀😀é★", "■é■"), std::pair("one two three four", "one two thre")}) {
        // Typing adds to what is there, so the field is emptied before each case.
        field->SetText("");
        stage.Type(typed);
        EXPECT_EQ(field->GetText(), shown);
    }
}

TEST_F(Controls, AFieldTellsHowEachEditingEnds) {
    const auto field = page->Find<InputTextComponent>(Page::PATH_NAME);
    field->SubscribeOnTouchKeyboardDone(owner, Note("done"))
        ->SubscribeOnTouchKeyboardCancel(owner, Note("cancel"))
        ->SubscribeOnKeyboardAppear(owner, [this](float covered) { heard.push_back(base::ToText(covered)); });
    field->Field().OnKeyboardDisappeared.Add(Note("gone"));

    // Enter ends the editing as done and Escape as cancelled. "gone" follows both, so it suits
    // work that must happen however the editing ends.
    for (const Key key : {Key::Enter, Key::Enter, Key::Escape}) {
        stage.Tap(field);
        stage.Press(key);
    }
    stage.Tap(field);
    // The safe area now starts at 320 of 320 + 960 units, so the keyboard is taken to cover 320 /
    // 1280 = 0.25 of the screen. The field is still being edited, so no ending follows.
    engine::Screen::SetSafeArea(engine::Rect{0, 320, 720, 960});
    stage.Step(5);
    EXPECT_THAT(heard, ElementsAre("done", "gone", "done", "gone", "cancel", "gone", "0.25"));
}

TEST_F(Controls, ASearchBarOffersTheOptionsThatBeginWithTheText) {
    const auto bar = page->Find<SearchBarComponent>(Page::PATH_SEARCH);
    const ComponentRef options = page->Find(Page::PATH_OPTIONS);
    bar->Init(
        {"Amber", "amethyst", "Beryl", "Agate"}, [](const auto& name, const auto& row) { row->SetText(name); },
        TextComparison::IgnoreCase);

    stage.Tap(bar->Input());
    // Three of the four names begin with "a" when case is ignored; after "aM" two are left and the
    // list gets shorter.
    stage.Type("a");
    EXPECT_EQ(options->GetRect().Height(), 150);
    stage.Type("M");
    EXPECT_EQ(options->GetRect().Height(), 120);
    // Typing narrows the list but selects nothing, even while options match.
    EXPECT_EQ(bar->GetSelectedOption(), std::nullopt);

    stage.TapText("amethyst");
    EXPECT_EQ(bar->GetSelectedOption(), "amethyst");
    EXPECT_FALSE(options->IsVisible());
    EXPECT_TRUE(Shows(Page::PATH_CHECK_MARK));

    stage.Tap(bar->Input());
    stage.Tap(page->Find(Page::PATH_CLEAR_BUTTON));
    EXPECT_EQ(bar->GetText(), "");
}

/// Enough members for the board's table to grow and to put neighbours in each other's places, some of them taken off
/// the board and some destroyed without leaving it.
TEST(SwitchBoard, SwitchesEveryMemberLeftOnItAndNoOther) {
    test::UiStage stage;
    // The tag is declared in place and gives this test a board type of its own.
    SwitchBoard<struct Tag> board;
    const auto parent = engine::Node::Create("Members");
    constexpr int COUNT = 300;
    std::vector<base::Ref<engine::Button>> members;
    for (int index = 0; index < COUNT; ++index) {
        members.push_back(engine::Node::Create("Member", parent)->Add<engine::Button>());
        board.Add(*members.back());
        board.Add(*members.back());  // once is enough
    }
    // The index modulo 3 decides a member's fate: 0 is taken off the board, 1 is destroyed while
    // on it, 2 stays. Removing a member twice must do no harm.
    for (int index = 0; index < COUNT; index += 3) {
        board.Remove(*members[index]);
        board.Remove(*members[index]);
    }
    for (int index = 1; index < COUNT; index += 3) {
        members[index]->GetNode().Destroy();
        members[index] = nullptr;
    }
    // Not to be called with kind 1, whose references are null by now.
    const auto states = [&](int kind) {
        std::vector<bool> enabled;
        for (int index = kind; index < COUNT; index += 3) {
            enabled.push_back(members[index]->IsEnabled());
        }
        return enabled;
    };
    const std::vector<bool> all(COUNT / 3, true);
    const std::vector<bool> none(COUNT / 3, false);

    board.SetEnabled(false);
    EXPECT_EQ(states(0), all);
    EXPECT_EQ(states(2), none);
    // A member that joins while the board is off is switched off at once.
    board.Add(*members[3]);
    EXPECT_FALSE(members[3]->IsEnabled());
    board.SetEnabled(true);
    EXPECT_EQ(states(2), all);
    // Once off the board, a member keeps the state it was given: turning the board off and on must
    // not enable it.
    members[3]->SetEnabled(false);
    board.Remove(*members[3]);
    board.SetEnabled(false);
    board.SetEnabled(true);
    EXPECT_FALSE(members[3]->IsEnabled());
    EXPECT_EQ(states(2), all);

    // Enough later members for the table to be made again, without the destroyed ones.
    for (int index = 0; index < 2 * COUNT; ++index) {
        members.push_back(engine::Node::Create("Late", parent)->Add<engine::Button>());
        board.Add(*members.back());
    }
    board.SetEnabled(false);
    EXPECT_EQ(states(2), none);
    EXPECT_TRUE(std::ranges::none_of(members.begin() + COUNT, members.end(),
                                     [](const auto& late) { return late->IsEnabled(); }));
}

}  // namespace
}  // namespace tidecrown

TEST(InputPopup, TypingKeepsTheAmountANumberWithinItsMaximum) {
    const std::tuple<const char*, double, const char*> cases[] = {
        {"", 500, "0"},
        {"12", 500, "12"},
        {"12a", 500, "12"},         // a letter at the end is dropped, not the whole amount
        {"1,25", 5000, "125"},      // separators are taken as typed
        {"1,2a5", 5000, "0"},       // only the last character is tried
        {"12\xC3\xA9", 500, "12"},  // a character of two bytes goes whole
        {"999", 500, "500"},
        {"a", 500, "0"},
    };
    for (const auto& [typed, maximum, shown] : cases) {
        // The typed text is printed on failure to tell the cases apart. In "1,2a5" dropping the 5
        // leaves "1,2a", still no number, so the result is 0; 999 is lowered to its maximum of
        // 500.
        EXPECT_EQ(tidecrown::InputPopupController::NumericText(typed, maximum), shown) << typed;
    }
}
