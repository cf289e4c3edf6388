/*
 * Feeds simulated pointer presses to the input controller and checks which of them reach a
 * listener as taps. The fixture puts a controller and a tutorial state into the game and drives
 * both the stage and the controller frame by frame.
 */
#include "view/input/input_controller.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "support/ui_stage.h"

namespace tidecrown {
namespace {

using engine::Input;
using engine::Vec2;

class Taps final : public base::Object, public IInputListener {
public:
    void OnTap(glm::vec2 screenPosition) override { taps.push_back(screenPosition); }
    std::vector<glm::vec2> taps;
};

class WorldTaps : public testing::Test {
protected:
    void SetUp() override {
        Game().tutorial = base::Make<TutorialState>();
        Game().inputController = base::Make<InputController>();
        Game().inputController->RegisterListener(listener.Get());
    }
    // The stage steps first, so the controller's update works on the input of that frame. The
    // controller gets the loop's fixed frame length, not real time.
    void Frame() {
        stage.Step();
        Game().inputController->OnUpdate(static_cast<float>(engine::Loop::SIMULATED_FRAME));
    }
    void HoldFor(double seconds) {
        // Only whole frames are run, so a hold can last up to a frame longer than asked.
        for (const double end = base::Clock::Time() + seconds; base::Clock::Time() < end;) {
            Frame();
        }
    }

    test::UiStage stage;
    base::Ref<Taps> listener = base::Make<Taps>();
};

TEST_F(WorldTaps, OnlyAShortStillPressOfOneFingerIsATap) {
    const float height = static_cast<float>(engine::Screen::Height());
    struct Press {
        const char* what;
        double hold;   // seconds
        float travel;  // a fraction of the screen's height, in one move
        bool secondFinger;
        bool tap;
    };
    // The rows close in on the limits: a tap may travel 0.04 of the screen's height but not 0.06,
    // and last 0.1 seconds but not 0.4.
    const Press presses[] = {
        {"short and still", 0.1, 0, false, true},
        {"short, with a little travel", 0.1, 0.04F, false, true},
        {"held too long", 0.4, 0, false, false},
        {"moved too far", 0.1, 0.06F, false, false},
        {"with a second finger down", 0.1, 0, true, false},
    };
    const Vec2 start(300, 500);
    for (const Press& press : presses) {
        listener->taps.clear();
        Input::PressPointer(start, 0);
        if (press.secondFinger) {
            Input::PressPointer(start + Vec2(100, 0), 1);
        }
        Frame();
        const Vec2 end = start + Vec2(0, press.travel * height);
        Input::MovePointer(end, 0);
        HoldFor(press.hold);
        Input::ReleasePointer(end, 0);
        Frame();
        // The second finger lifts after the first and gets a frame of its own, so the next row
        // starts with no finger down.
        if (press.secondFinger) {
            Input::ReleasePointer(start + Vec2(100, 0), 1);
            Frame();
        }
        ASSERT_EQ(listener->taps.size(), press.tap ? 1U : 0U) << press.what;
        if (press.tap) {
            // A tap is reported where the finger lifts, not where it came down.
            EXPECT_EQ(listener->taps[0], glm::vec2(end)) << press.what;
        }
    }
}

TEST_F(WorldTaps, DisablingEndsThePressInProgressButNotTheNext) {
    Input::PressPointer({300, 500}, 0);
    Frame();
    // Switching off and on again between press and release is enough to drop the press, although
    // the controller is enabled when the finger lifts.
    Game().inputController->SetEnabled(false);
    Game().inputController->SetEnabled(true);
    Input::ReleasePointer({300, 500}, 0);
    Frame();
    EXPECT_TRUE(listener->taps.empty());

    Input::PressPointer({300, 500}, 0);
    Frame();
    Input::ReleasePointer({300, 500}, 0);
    Frame();
    EXPECT_EQ(listener->taps.size(), 1U);
}

}  // namespace
}  // namespace tidecrown
