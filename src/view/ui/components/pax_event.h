#pragma once

#include "base/event.h"
#include "engine/input/event_handlers.h"
#include "engine/scene/behaviour.h"

namespace tidecrown {

class BaseComponent;
using ComponentRef = base::Ref<BaseComponent>;

/// Whether a listener, a method of `Owner` or a callable, can be called with these arguments.
template <class Owner, class Listener, class... Args>
concept ListenerOf = std::is_invocable_v<Listener, Owner*, Args...> || std::is_invocable_v<Listener&, Args...>;

/// Passes one kind of pointer event on an element to its listeners, and then to the screen manager.
/// Attached by `BaseComponent::SubscribeToEvent`.
class PaxEventBase : public engine::Behaviour {
public:
    static void SetInteractionEnabled(bool interactionEnabled);

    /// The one of the three events that suits a listener's arguments.
    template <class Owner, class Listener>
    auto& EventFor() {
        if constexpr (ListenerOf<Owner, Listener>) {
            return actionCallback;
        } else if constexpr (ListenerOf<Owner, Listener, const ComponentRef&>) {
            return actionCallbackCompoent;
        } else {
            return actionCallbackDataComponet;
        }
    }
    void ClearListeners();

    base::Weak<BaseComponent> component;
    base::Event<> actionCallback;
    base::Event<const ComponentRef&> actionCallbackCompoent;
    base::Event<const engine::PointerEvent&, const ComponentRef&> actionCallbackDataComponet;

protected:
    void SendEvent(const engine::PointerEvent& eventData);
};

class PaxEventPointerDownHandler final : public PaxEventBase, public engine::IPointerDownHandler {
    void OnPointerDown(const engine::PointerEvent& event) override { SendEvent(event); }
};

class PaxEventPointerClickHandler final : public PaxEventBase, public engine::IPointerClickHandler {
    void OnPointerClick(const engine::PointerEvent& event) override { SendEvent(event); }
};

class PaxEventBeginDragHandler final : public PaxEventBase, public engine::IBeginDragHandler {
    void OnBeginDrag(const engine::PointerEvent& event) override { SendEvent(event); }
};

class PaxEventDragHandler final : public PaxEventBase, public engine::IDragHandler {
    void OnDrag(const engine::PointerEvent& event) override { SendEvent(event); }
};

class PaxEventEndDragHandler final : public PaxEventBase, public engine::IEndDragHandler {
    void OnEndDrag(const engine::PointerEvent& event) override { SendEvent(event); }
};

}  // namespace tidecrown
