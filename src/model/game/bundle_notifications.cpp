/*
 * Gives a notification write-once data by key and hands it to the listeners of one shared hub. A
 * subscription pairs a plain listener pointer with a weak handle, and the pointer is followed only
 * while that handle still locks.
 */
#include "model/game/bundle_notifications.h"

#include <algorithm>
#include <stdexcept>

#include "base/globals.h"

namespace tidecrown::AssetBundles {

Notification& Notification::SetData(std::string_view key, std::any value) {
    if (!_data.emplace(key, std::move(value)).second) {
        throw std::invalid_argument("The notification already has the key " + std::string(key));
    }
    return *this;
}

const std::any* Notification::GetData(std::string_view key) const {
    const auto found = _data.find(key);
    return found == _data.end() ? nullptr : &found->second;
}

Notifications& Notifications::Instance() {
    return base::Global<Notifications>();
}

void Notifications::Unsubscribe(const INotificationsListener* listener) {
    // Dead entries go first, because the search compares addresses alone and a new listener may
    // sit where a dead one was.
    std::erase_if(_listeners, [](const Subscription& subscription) { return !subscription.owner; });
    const auto found = std::ranges::find(_listeners, listener, &Subscription::listener);
    if (found != _listeners.end()) {
        _listeners.erase(found);
    }
}

void Notifications::Nofity(const Notification& notification) {
    // Loops over a copy, so that a listener may subscribe or unsubscribe while it is being told.
    for (const Subscription& subscription : std::vector(_listeners)) {
        if (const base::Ref<base::Object> alive = subscription.owner.Lock()) {
            subscription.listener->Notify(notification);
        }
    }
}

}  // namespace tidecrown::AssetBundles
