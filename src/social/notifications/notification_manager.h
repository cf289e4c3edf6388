/*
 * Lets code listen for banners that start or finish without holding a manager. The subscribe calls
 * are static and reach one shared pair of events kept outside the instances, so they do not depend
 * on a manager being alive.
 */
#pragma once

#include "base/globals.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class INotification;
class NotificationData;

class NotificationManager final : public BaseManager {
public:
    /// Raised when a banner starts showing. Its listeners outlive the manager.
    static base::Event<const base::Ref<NotificationData>&>& OnNotifShow() { return base::Global<Listeners>().show; }
    template <class Owner, class Method>
    static void SubscribeToNotifShow(Owner* owner, Method method) {
        OnNotifShow().Add(owner, method);
    }
    // Needs the same owner and method that were subscribed, since the pair identifies the
    // listener.
    template <class Owner, class Method>
    static void UnsubscribeFromNotifShow(Owner* owner, Method method) {
        OnNotifShow().Remove(owner, method);
    }

    static void SubscribeToNotifComplete(auto... listener) { base::Global<Listeners>().complete.Add(listener...); }
    void Update(double /*deltaTime*/) { NotBuiltYet("NotificationManager::Update"); }

    void CreateNotification(const base::Ref<INotification>& /*notification*/) {
        NotBuiltYet("NotificationManager::CreateNotification");
    }

private:
    // The type under which base::Global keeps both events, so that they share one lifetime.
    struct Listeners {
        base::Event<const base::Ref<NotificationData>&> show;
        base::Event<> complete;
    };
};

}  // namespace tidecrown
