/*
 * Forwards a pointer event to three kinds of listeners and then to the screen manager. One global
 * switch silences every element's events at once.
 */
#include "view/ui/components/pax_event.h"

#include "base/globals.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

struct PointerEventSwitch {
    bool interactionEnabled = true;
};

}  // namespace

void PaxEventBase::SetInteractionEnabled(bool interactionEnabled) {
    base::Global<PointerEventSwitch>().interactionEnabled = interactionEnabled;
}

void PaxEventBase::ClearListeners() {
    actionCallback.Clear();
    actionCallbackCompoent.Clear();
    actionCallbackDataComponet.Clear();
}

void PaxEventBase::SendEvent(const engine::PointerEvent& eventData) {
    if (!base::Global<PointerEventSwitch>().interactionEnabled) {
        return;
    }
    // Holds a strong reference until the end, since later listeners and the manager still receive
    // the element.
    const ComponentRef served = component;  // a listener may close its screen
    actionCallback.Raise();
    actionCallbackCompoent.Raise(served);
    actionCallbackDataComponet.Raise(eventData, served);
    UI().SendUIEvent(this, served);
}

}  // namespace tidecrown
