#include "view/ui/hud/debug_menu_trigger_button.h"

#include "base/clock.h"
#include "base/globals.h"

namespace tidecrown {
namespace {

struct Opener {
    base::Action<> open;
};

}  // namespace

void DebugMenuTriggerButton::SetOpener(base::Action<> open) {
    base::Global<Opener>().open = std::move(open);
}

void DebugMenuTriggerButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
    clickInProgress = true;
    clickStartTime = base::Clock::Time();
}

void DebugMenuTriggerButton::OnPointerUp(const engine::PointerEvent& /*event*/) {
    clickInProgress = false;
}

void DebugMenuTriggerButton::EachFrame() {
    if (clickInProgress && base::Clock::Time() - clickStartTime >= triggerTime) {
        clickInProgress = false;  // the panel takes the input, so the release never comes here
        base::CallIfSet(base::Global<Opener>().open);
    }
}

}  // namespace tidecrown
