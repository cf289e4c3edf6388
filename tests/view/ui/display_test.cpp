/*
 * Checks elements that show progress, text, time or a selection, mostly by letting the stage's
 * time pass and comparing what is shown before and after. The fixture builds a new page for each
 * test. The countdown test also replaces the user and timer managers in the shared game object,
 * since the countdown follows timers held there.
 */
#include "engine/canvas/image.h"
#include "layouts/GalleryDisplays.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "support/ui_stage.h"
#include "view/ui/components/display/countdown_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Page = CNST_GalleryDisplays;

class Displays : public testing::Test {
protected:
    test::UiStage stage;
    ComponentRef page = stage.Build("GalleryDisplays");
};

TEST_F(Displays, AProgressBarIsNotClampedButSurvivesZeroOfZero) {
    const auto bar = page->Find<ProgressComponent>(Page::PATH_HALF);
    // The full width is 688: half gives 344 and 1.25 gives 860, beyond the full bar. NaN, the
    // result of 0 / 0, has to give an empty bar.
    for (const auto& [value, width] : {std::pair(0.5F, 344.0F), std::pair(1.25F, 860.0F), std::pair(NAN, 0.0F)}) {
        EXPECT_FLOAT_EQ(bar->SetValue(value)->Foreground().Width(), width);
    }
}

TEST_F(Displays, RowsThatDoNotFitTakeTurns) {
    const auto text = page->Find<SwitchingTextComponent>(Page::PATH_ROWS);  // 27 characters wide
    text->SetText("Researching", "The long art of shipbuilding");
    // Together the rows need 11 + 1 + 28 = 40 characters, so they alternate. The second has 28 by
    // itself and is cut to 24 and three dots, which makes 27.
    for (const char* shown : {"Researching", "The long art of shipbuil...", "Researching"}) {
        EXPECT_EQ(text->GetText(), shown);
        stage.Wait(3.1);
    }
    // 11 + 1 + 15 is exactly 27, so both rows fit on one line and no longer take turns.
    text->SetText("Researching", "Sails and Oars!");
    stage.Wait(3.1);
    EXPECT_EQ(text->GetText(), "Researching Sails and Oars!");
}

TEST_F(Displays, ASecondCompletionNeitherSpeedsUpAFillNorDeepensAnElement) {
    // The stage has already completed the page. Completing it again must not add the depth of 10 a
    // second time.
    page->OnBuildingComplete(nullptr, nullptr);
    EXPECT_EQ(page->Find(Page::PATH_RAISED)->GetNode().LocalPosition().z, 10);

    int ends = 0;
    const auto dial = page->Find<FilledImageComponent>(Page::PATH_DIAL);
    const auto* image = dial->FindComponent<engine::Image>();
    dial->SetDuration(2)->SetAnimationEndAction([&](const auto&) { ++ends; })->PlayAnimation(true);
    // A quarter of the two seconds; a fill that was advanced twice per step would be at a half.
    stage.Wait(0.5);
    EXPECT_NEAR(image->FillAmount(), 0.25, 0.02);
    stage.Wait(3);
    EXPECT_EQ(std::pair(image->FillAmount(), ends), std::pair(1.0F, 1));

    dial->SetLoop(true)->InvertFill()->PlayAnimation(true);
    // One full round of 2 seconds and a quarter of the next, which the inversion shows as 0.75.
    // The finished round raises `ends` to 2, and Clear adds no further end.
    stage.Wait(2.5);
    EXPECT_NEAR(image->FillAmount(), 0.75, 0.02);
    dial->Clear();
    EXPECT_EQ(ends, 2);
}

TEST_F(Displays, ACountdownIsVisibleExactlyWhileItsTimerRuns) {
    Game().user = base::Make<UserManager>();
    Game().timers = base::Make<TimersManager>();
    const auto countdown = page->Find<CountdownComponent>(Page::PATH_TIMER);
    std::vector<bool> states;
    const auto follow = [&] {
        countdown->InitTimer([](const auto& timer) { return timer->TimerId() == "mine"; },
                             [&](bool state) { states.push_back(state); });
    };
    const auto start = [](const char* id) {
        TimerData timer;
        timer._id = id;
        timer.eta = TimersManager::ServerTime() + 125;
        Game().timers->CreateTimer(timer);
    };

    // Following begins before a matching timer exists; "other" fails the test on the ID and
    // reports no state.
    follow();
    start("other");
    EXPECT_FALSE(countdown->IsVisible());
    start("mine");
    // Following again picks up a timer that is already running. Its 125 seconds are shown as
    // 02:05.
    follow();
    Game().timers->Update(0);
    EXPECT_TRUE(countdown->IsVisible());
    EXPECT_EQ(page->Find(Page::PATH_TIME)->GetText(), "02:05");

    Game().timers->CancelTimer("mine");
    // After Clear the countdown no longer follows, so a new timer with the same ID neither shows
    // it nor adds a state.
    countdown->Clear();
    start("mine");
    EXPECT_FALSE(countdown->IsVisible());
    EXPECT_THAT(states, testing::ElementsAre(true, false));
}

TEST_F(Displays, ACarouselCentresItsSelectionAndADragMovesItOn) {
    const auto carousel = page->Find<HScrollSnapComponent>(Page::PATH_CAROUSEL);
    const float middle = stage.MiddleOf(carousel).x;
    carousel->SetSelectedEnlargeCoef({1.1F, 1.3F});

    // A row narrower than the view, then a wider one.
    for (const size_t items : {3, 9}) {
        while (carousel->Children().size() < items) {
            carousel->AddElement();
        }
        carousel->SetCurrentSelectedIndex(1);
        stage.Step(20);
        EXPECT_NEAR(stage.MiddleOf(carousel->Children()[1]).x, middle, 12);

        // A drag of 40 units to the left is enough to move the selection from 1 to 2, and the
        // steps after it let the row settle.
        stage.Drag(stage.MiddleOf(carousel), {-40, 0});
        stage.Step(20);
        ASSERT_EQ(carousel->CurrentSelectedIndex(), 2) << items;
        EXPECT_NEAR(stage.MiddleOf(carousel->Children()[2]).x, middle, 12);
        // The second factor applies to the height: 110 * 1.3 = 143.
        EXPECT_NEAR(carousel->Children()[2]->GetRect().Height(), 143, 0.01);
    }
}

}  // namespace
}  // namespace tidecrown
