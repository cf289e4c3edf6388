#pragma once

#include "base/event.h"
#include "view/scene/pool_manager.h"

namespace tidecrown {

/// Something that can happen to a `VisualObject`. Each kind is a behaviour on the object's node.
class VisualEvent : public engine::Behaviour {
public:
    base::Event<> actionCallback;
};

class VisualEventClick final : public VisualEvent {
public:
    void OnPointerClick() const { actionCallback.Raise(); }
};

/// The base of what stands in the city or on the sea map, and can be pooled.
class VisualObject : public engine::Behaviour, public IPoolMonoObject {
public:
    void SetActive(bool active) override { GetNode().SetActive(active); }

    /// Added to the node on first use.
    template <std::derived_from<VisualEvent> E>
    base::Ref<E> GetEvent() {
        return GetNode().GetOrAdd<E>();
    }

    /// These two take what `base::Event::Add` and `Remove` take.
    template <class E, class... Listener>
    base::ListenerId SubscribeToEvent(Listener... listener) {
        return GetEvent<E>()->actionCallback.Add(std::move(listener)...);
    }
    template <class E, class... Listener>
    void UnsubscribeToEvent(Listener... listener) {
        GetEvent<E>()->actionCallback.Remove(listener...);
    }
};

}  // namespace tidecrown
