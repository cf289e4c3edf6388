#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace base {

class Object;
template <class T>
class Ref;
template <class T>
class Weak;

namespace detail {

/// Outlives its object for as long as a handle points at it.
struct Lifetime {
    Object* object = nullptr;  // null once the memory is gone
    int strong = 1;            // starts with the maker's count, so a constructor may hand out `this`
    int weak = 1;              // the strong handles count as one, together
    bool destroyed = false;
};

void ReleaseStrong(Lifetime* life) noexcept;
/// What `ReleaseStrong` does once the count it took one from is at nought.
void ReleaseLastStrong(Lifetime* life) noexcept;
void ReleaseWeak(Lifetime* life) noexcept;
[[noreturn]] void ThrowNullHandle(const char* where);

}  // namespace detail

/// Whatever has identity. Made with `Make`, shared through `Ref`, watched through `Weak`.
/// An object and its handles belong to one thread at a time.
class Object {
public:
    Object();
    /// A copy is a new identity.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    [[nodiscard]] bool IsDestroyed() const { return _life->destroyed; }

    /// Ends the object's life at once (weak handles read null; its listeners, guarded callbacks and
    /// tasks are dropped) and keeps its memory until the end of the frame at least.
    void MarkDestroyed();

    /// Wraps a callback so that it is dropped once this object is gone.
    template <class F>
    [[nodiscard]] auto Guarded(F callback);

    /// Wraps a callback that must run whatever happens: this object's memory stays until then.
    template <class F>
    [[nodiscard]] auto Retained(F callback);

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    detail::Lifetime* _life;
};

/// A counted handle. Using a null one throws. `T` may be incomplete wherever the handle is only
/// stored, copied or dereferenced. Handles that form a ring are never freed: point back with `Weak`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object, object ? static_cast<const Object*>(object)->_life : nullptr) {}
    Ref(const Ref& other) : Ref(other._pointer, other._life) {}
    Ref(Ref&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _life(std::exchange(other._life, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other._pointer, other._life) {}
    // Most handles are not the last, and a call for each would cost more than the count itself.
    ~Ref() {
        if (_life && --_life->strong == 0) {
            detail::ReleaseLastStrong(_life);
        }
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_life, other._life);
        return *this;
    }

    [[nodiscard]] T* Get() const { return _pointer; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_pointer || !_life->object) [[unlikely]] {
            detail::ThrowNullHandle(__PRETTY_FUNCTION__);
        }
        return _pointer;
    }

    /// True for a destroyed object too; `IsAlive` tells them apart.
    explicit operator bool() const { return _pointer != nullptr; }
    [[nodiscard]] bool IsAlive() const { return _life && !_life->destroyed; }

    /// The same object as a plain `Object`. Unlike a conversion, this needs no sight of `T`'s definition, so it
    /// gives the same handle in a file that only declares `T` as in one that defines it.
    [[nodiscard]] Ref<Object> AsObject() const {
        return _life && _life->object ? Ref<Object>(_life->object, _life) : Ref<Object>();
    }

    /// Null when the object is of another class.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        U* cast = _life && _life->object ? dynamic_cast<U*>(_pointer) : nullptr;
        return Ref<U>(cast, cast ? _life : nullptr);
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _life == other._life;
    }
    bool operator==(const T* other) const { return _pointer == other; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    template <class U, class... Args>
    friend Ref<U> Make(Args&&... args);

    Ref(T* pointer, detail::Lifetime* life) : _pointer(pointer), _life(life) {
        if (_life) {
            ++_life->strong;
        }
    }

    T* _pointer = nullptr;
    detail::Lifetime* _life = nullptr;
};

/// A handle that owns nothing and reads as null once its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : Weak(object, object ? static_cast<const Object*>(object)->_life : nullptr) {}
    Weak(const Weak& other) : Weak(other._pointer, other._life) {}
    Weak(Weak&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _life(std::exchange(other._life, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& other) : Weak(other._pointer, other._life) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Weak<U>& other) : Weak(other.Get(), other._life) {}
    ~Weak() {
        if (_life) {
            detail::ReleaseWeak(_life);
        }
    }

    Weak& operator=(Weak other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_life, other._life);
        return *this;
    }

    [[nodiscard]] T* Get() const { return _life && !_life->destroyed ? _pointer : nullptr; }
    [[nodiscard]] Ref<T> Lock() const { return Get() ? Ref<T>(_pointer, _life) : Ref<T>(); }
    template <class U>
        requires std::convertible_to<T*, U*>
    operator Ref<U>() const {
        return Lock();
    }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* pointer = Get();
        if (!pointer) [[unlikely]] {
            detail::ThrowNullHandle(__PRETTY_FUNCTION__);
        }
        return pointer;
    }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const Ref<T>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Weak;

    Weak(T* pointer, detail::Lifetime* life) : _pointer(pointer), _life(life) {
        if (_life) {
            ++_life->weak;
        }
    }

    T* _pointer = nullptr;
    detail::Lifetime* _life = nullptr;
};

template <class T, class... Args>
[[nodiscard]] Ref<T> Make(Args&&... args) {
    Ref<T> made(new T(std::forward<Args>(args)...));
    --made._life->strong;  // the handle takes over the maker's count
    return made;
}

/// Keeps an object's memory until the frame ends.
void ReleaseAtEndOfFrame(Ref<Object> object);
/// Called by the frame loop, last of all.
void ReleaseDeferredObjects();

template <class... Args>
using Action = std::function<void(Args...)>;

/// Calls a callback that may be empty. It runs on a copy, so it may reassign its own variable.
template <class... Params, class... Args>
void CallIfSet(const Action<Params...>& callback, Args&&... args) {
    if (callback) {
        Action<Params...> copy = callback;
        copy(std::forward<Args>(args)...);
    }
}

template <class F>
auto Object::Guarded(F callback) {
    return [owner = Weak<Object>(this), callback = std::move(callback)]<class... Args>(Args&&... args) mutable
        requires std::invocable<F&, Args...>
    {
        if (Ref<Object> alive = owner.Lock()) {
            callback(std::forward<Args>(args)...);
        }
    };
}

template <class F>
auto Object::Retained(F callback) {
    return [owner = Ref<Object>(this), callback = std::move(callback)]<class... Args>(Args&&... args) mutable
        requires std::invocable<F&, Args...>
    { callback(std::forward<Args>(args)...); };
}

/// A method as a guarded callback.
template <class Owner, class Class, class Result, class... Params>
[[nodiscard]] auto Bind(Owner* owner, Result (Class::*method)(Params...)) {
    return owner->Guarded([owner, method](Params... args) { (owner->*method)(std::forward<Params>(args)...); });
}

}  // namespace base

template <class T>
struct std::hash<base::Ref<T>> {
    size_t operator()(const base::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Get()); }
};
