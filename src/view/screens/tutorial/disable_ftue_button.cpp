/*
 * Times a press: pointer down stamps its start, pointer up ends it, and the check compares a press
 * still in progress with the threshold.
 */
#include "view/screens/tutorial/disable_ftue_button.h"

#include "base/clock.h"

namespace tidecrown {

void DisableFTUEButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    _clickInProgress = true;
    _clickStartTime = base::Clock::Time();
}

void DisableFTUEButton::OnPointerUp(const engine::PointerEvent& /*event*/) {
    _clickInProgress = false;
}

bool DisableFTUEButton::IsHeldLongEnough() const {
    return _clickInProgress && base::Clock::Time() - _clickStartTime >= TRIGGER_TIME;
}

}  // namespace tidecrown
