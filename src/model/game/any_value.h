#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"

namespace tidecrown {

/// A value of any type, as parameter bags and elements hold them. An object is kept by a counted
/// handle and can be read as any class that it derives from, also when a file that only declares its
/// class stored it; everything else is copied and is read as exactly its own type. A lambda without
/// arguments becomes a `base::Action<>` and a literal a `std::string`. A null handle, an empty
/// callback and an empty optional are "nothing".
class AnyValue {
    template <class T>
    struct Reading {
        using Type = std::optional<T>;
    };
    template <std::derived_from<base::Object> T>
    struct Reading<T> {
        using Type = base::Ref<T>;
    };
    template <class Signature>
    struct Reading<std::function<Signature>> {
        using Type = std::function<Signature>;
    };

public:
    /// A handle for an object's class, the callback itself for a callback type, else an optional.
    template <class T>
    using Result = typename Reading<T>::Type;

    AnyValue() = default;
    template <class T>
        requires(!std::same_as<T, AnyValue>)
    explicit AnyValue(T value) {
        Store(std::move(value));
    }

    [[nodiscard]] bool HasValue() const { return _object || _value.has_value(); }

    /// Empty for "nothing". A value of another type throws an error that quotes `name`.
    template <class T>
    [[nodiscard]] Result<T> As(std::string_view name = {}) const {
        Result<T> result = TryAs<T>();
        if (!result && HasValue()) {
            ThrowWrongType(name, typeid(T));
        }
        return result;
    }

    /// Empty for "nothing" and for a value of another type.
    template <class T>
    [[nodiscard]] Result<T> TryAs() const {
        if constexpr (std::derived_from<T, base::Object>) {
            return _object.As<T>();
        } else {
            const T* value = std::any_cast<T>(&_value);
            return value ? Result<T>(*value) : Result<T>();
        }
    }

private:
    template <class T>
    void Store(T value) {
        if constexpr (std::is_convertible_v<T, base::Ref<base::Object>>) {
            _object = value;
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            _value = std::string(value);
        } else if constexpr (std::is_invocable_v<T&>) {
            Store(base::Action<>(std::move(value)));
        } else {
            _value = std::move(value);
        }
    }
    template <class Signature>
    void Store(std::function<Signature> callback) {
        if (callback) {
            _value = std::move(callback);
        }
    }
    template <class T>
    void Store(std::optional<T> value) {
        if (value) {
            Store(std::move(*value));
        }
    }
    // A handle reaches its object through the object's lifetime, which needs no sight of the class, so that every
    // file keeps a handle alike, whether it defines the class or only declares it. Were the form chosen by what a
    // file sees of the class, the program would keep one file's choice for all of them.
    template <class T>
    void Store(base::Ref<T> handle) {
        _object = handle.AsObject();
    }
    template <class T>
    void Store(base::Weak<T> handle) {
        _object = handle.Lock().AsObject();
    }
    /// A pointer to an object is kept as the object; a null pointer to a registry entry or a design record is
    /// "nothing" too. Which of the two it is only shows where the class is defined.
    template <class T>
        requires std::is_class_v<T>
    void Store(T* pointer) {
        static_assert(requires { sizeof(T); }, "Store a pointer where its class is defined, or hand over a base::Ref");
        if constexpr (std::derived_from<T, base::Object>) {
            _object = static_cast<base::Object*>(pointer);
        } else if (pointer) {
            _value = static_cast<const T*>(pointer);
        }
    }

    [[noreturn]] void ThrowWrongType(std::string_view name, const std::type_info& wanted) const;

    base::Ref<base::Object> _object;
    std::any _value;
};

}  // namespace tidecrown
