#include "app/devtools/debug_menu_trigger_button.h"

#include "app/devtools/debug_menu.h"
#include "base/clock.h"

namespace tidecrown {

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
        if (const base::Ref<DebugMenu> menu = DebugMenu::Instance()) {
            menu->Show();
        }
    }
}

}  // namespace tidecrown
