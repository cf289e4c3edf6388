/*
 * Keeps the listeners in a vector behind a shared pointer and copies it on write. A raise holds
 * the pointer while it calls out, so an edit made meanwhile goes through `Editable` to a fresh
 * copy and leaves the running loop's vector alone. Owners are held weakly: a raise skips the dead
 * ones, and later edits sweep them out.
 */
#include "base/event.h"

#include <algorithm>
#include <atomic>

namespace base {

struct EventBase::Listener {
    Weak<Object> owner;
    bool owned = false;
    Key key{};
    std::shared_ptr<void> callback;

    // An empty `owner` is not enough: it also fits a listener added without one, which must keep
    // running.
    [[nodiscard]] bool IsGone() const { return owned && !owner; }
};

namespace {

/// No method pointer has this as its second word.
constexpr std::uintptr_t CALLABLE_MARK = ~std::uintptr_t{0};

}  // namespace

EventBase::Key EventBase::NewKey() {
    static std::atomic<std::uintptr_t> last = 0;
    // Counts from 1, so `ListenerId::None`, which is 0, matches no listener in `Remove`.
    return {++last, CALLABLE_MARK};
}

std::vector<EventBase::Listener>& EventBase::Editable() {
    if (!_listeners) {
        _listeners = std::make_shared<std::vector<Listener>>();
    } else if (_listeners.use_count() > 1) {
        _listeners = std::make_shared<std::vector<Listener>>(*_listeners);
    }
    return *_listeners;
}

void EventBase::AddListener(Object* owner, Key key, std::shared_ptr<void> callback) {
    std::vector<Listener>& listeners = Editable();
    // Dead entries are swept only when the vector is full; an add with spare room skips the scan.
    if (listeners.size() == listeners.capacity()) {
        std::erase_if(listeners, [](const Listener& listener) { return listener.IsGone(); });
    }
    listeners.push_back({owner, owner != nullptr, key, std::move(callback)});
}

void EventBase::RemoveListener(const Object* owner, Key key) {
    if (!_listeners) {
        return;
    }
    for (size_t index = _listeners->size(); index-- > 0;) {
        const Listener& listener = (*_listeners)[index];
        // A callable's key is unique, so `Remove(id)` can pass no owner; a method's key is the
        // same for different owners.
        if (listener.key == key && (key[1] == CALLABLE_MARK || listener.owner == owner)) {
            std::vector<Listener>& listeners = Editable();
            const Listener removed = std::move(listeners[index]);  // its captures go after the list is whole again
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
    }
}

void EventBase::Remove(ListenerId id) {
    RemoveListener(nullptr, {static_cast<std::uintptr_t>(id), CALLABLE_MARK});
}

void EventBase::RemoveAll(const Object* owner) {
    // This extra reference forces `Editable` to copy, so the erased callbacks are destroyed with
    // `before`, once the new list is complete.
    if (const auto before = _listeners) {
        std::erase_if(Editable(), [owner](const Listener& listener) {
            return listener.IsGone() || (listener.owned && listener.owner == owner);
        });
    }
}

size_t EventBase::ListenerCount() const {
    return _listeners ? std::ranges::count_if(*_listeners, [](const Listener& one) { return !one.IsGone(); }) : 0;
}

void EventBase::RaiseWith(void (*invoke)(void*, void*), void* arguments) const {
    const std::shared_ptr<const std::vector<Listener>> snapshot = _listeners;
    if (!snapshot) {
        return;
    }
    for (const Listener& listener : *snapshot) {
        // The strong reference keeps the owner alive until its callback returns.
        const Ref<Object> owner = listener.owner.Lock();
        if (owner || !listener.owned) {
            invoke(listener.callback.get(), arguments);
        }
    }
}

}  // namespace base
