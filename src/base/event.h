#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/ref.h"

namespace base {

/// Names a listener that has no owner, for `Event::Remove`.
enum class ListenerId : std::uintptr_t { None = 0 };

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    /// Removes every listener of one owner.
    void RemoveAll(const Object* owner);
    void Remove(ListenerId id);
    void Clear() { _listeners.reset(); }
    [[nodiscard]] bool HasListeners() const { return ListenerCount() > 0; }
    [[nodiscard]] size_t ListenerCount() const;

protected:
    using Key = std::array<std::uintptr_t, 2>;

    template <class Method>
    static Key KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    static Key NewKey();
    void AddListener(Object* owner, Key key, std::shared_ptr<void> callback);
    void RemoveListener(const Object* owner, Key key);
    void RaiseWith(void (*invoke)(void* callback, void* arguments), void* arguments) const;

private:
    struct Listener;
    std::vector<Listener>& Editable();

    std::shared_ptr<std::vector<Listener>> _listeners;
};

/// A list of listeners, called in the order in which they were added. Duplicates are allowed.
/// A raise runs over a snapshot and skips owners that are gone, so a listener may subscribe,
/// unsubscribe, or destroy its owner or the event itself.
template <class... Args>
class Event : public EventBase {
public:
    /// `listener` is a method of `owner` or any callable; it takes all the arguments or none.
    template <class Owner, class Listener>
    ListenerId Add(Owner* owner, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            AddListener(owner, KeyOf(listener), Wrap([owner, listener](Args... args) {
                            if constexpr (std::is_invocable_v<Listener, Owner*, Args&...>) {
                                (owner->*listener)(args...);
                            } else {
                                (owner->*listener)();
                            }
                        }));
            return ListenerId::None;
        } else {
            return AddCallable(owner, std::move(listener));
        }
    }

    /// A listener without an owner stays until it is removed: it must not capture a bare `this`.
    template <class Listener>
    ListenerId Add(Listener listener) {
        return AddCallable(nullptr, std::move(listener));
    }

    /// Removes the last occurrence, if there is one.
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method) {
        RemoveListener(owner, KeyOf(method));
    }
    using EventBase::Remove;

    void Raise(Args... args) const {
        auto call = [&](void* callback) { (*static_cast<Action<Args...>*>(callback))(args...); };
        RaiseWith([](void* callback, void* arguments) { (*static_cast<decltype(call)*>(arguments))(callback); }, &call);
    }

private:
    template <class Listener>
    ListenerId AddCallable(Object* owner, Listener listener) {
        const Key key = NewKey();
        if constexpr (std::is_invocable_v<Listener&, Args...>) {
            Action<Args...> action = std::move(listener);
            if (!action) {
                return ListenerId::None;
            }
            AddListener(owner, key, Wrap(std::move(action)));
        } else {
            AddListener(owner, key, Wrap([listener = std::move(listener)](Args...) mutable { listener(); }));
        }
        return static_cast<ListenerId>(key[0]);
    }

    static std::shared_ptr<void> Wrap(Action<Args...> callback) {
        return std::make_shared<Action<Args...>>(std::move(callback));
    }
};

}  // namespace base
