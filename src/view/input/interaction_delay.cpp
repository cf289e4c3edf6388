/*
 * Keeps one countdown for the whole program: Start only sets the time, and CountDown lowers it and
 * turns the screens' input back on when it runs out.
 */
#include "view/input/interaction_delay.h"

#include <algorithm>

#include "base/clock.h"
#include "base/globals.h"
#include "base/log.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

struct Delay {
    float secondsLeft = 0;
};

}  // namespace

void InteractionDelay::Start(float seconds) {
    base::Global<Delay>().secondsLeft = seconds;
}

void InteractionDelay::CountDown(float deltaTime) {
    float& secondsLeft = base::Global<Delay>().secondsLeft;
    if (secondsLeft > 0) {
        // Stopping at exactly 0 makes the test below hold just once: 0.01 s left and a tick of
        // 0.016 s give 0, and later ticks skip the block.
        secondsLeft = std::max(secondsLeft - deltaTime, 0.0F);
        if (secondsLeft == 0) {
            PaxUIManager::SetUiInteractionEnabled(true);
            base::Log::Info("[GameFlow] taps taken {:.3f} s after start", base::Clock::RealTime());
        }
    }
}

float InteractionDelay::SecondsLeft() {
    return base::Global<Delay>().secondsLeft;
}

}  // namespace tidecrown
