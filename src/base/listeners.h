#pragma once

#include <algorithm>
#include <vector>

#include "base/ref.h"

namespace base {

/// An object seen through one of its interfaces. Like `Weak`, it reads as null once the object is gone.
template <class Interface>
class WeakInterface {
public:
    WeakInterface() = default;
    WeakInterface(std::nullptr_t) {}
    template <std::derived_from<Interface> T>
    WeakInterface(T* object) : _owner(object), _interface(object) {}

    [[nodiscard]] Interface* Get() const { return _owner ? _interface : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    /// Calls a method unless the object is gone, and keeps the object for as long as the call runs.
    template <class Method, class... Args>
    void Call(Method method, Args&&... args) const {
        if (const Ref<Object> alive = _owner.Lock()) {
            (_interface->*method)(std::forward<Args>(args)...);
        }
    }

private:
    Weak<Object> _owner;
    Interface* _interface = nullptr;
};

/// Listeners that implement an interface, told in the order in which they were added. As with `Event`,
/// duplicates are allowed, a notification runs over a snapshot, and listeners that are gone are skipped.
template <class Interface>
class ListenerList {
public:
    void Add(WeakInterface<Interface> listener) {
        // Those that are gone are dropped only when the list would grow, so that many additions stay cheap.
        if (_listeners.size() == _listeners.capacity()) {
            std::erase_if(_listeners, [](const auto& known) { return !known; });
        }
        _listeners.push_back(std::move(listener));
    }

    /// Removes the first occurrence, if there is one.
    void Remove(const Interface* listener) {
        const auto found = std::ranges::find(_listeners, listener, &WeakInterface<Interface>::Get);
        if (found != _listeners.end()) {
            _listeners.erase(found);
        }
    }

    template <class Method, class... Args>
    void Notify(Method method, const Args&... args) const {
        for (const WeakInterface<Interface>& listener : std::vector(_listeners)) {
            listener.Call(method, args...);
        }
    }

private:
    std::vector<WeakInterface<Interface>> _listeners;
};

}  // namespace base
