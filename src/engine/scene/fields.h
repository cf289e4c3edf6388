#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/json.h"
#include "engine/resources/asset_source.h"
#include "engine/scene/node.h"

namespace engine {

/// What a clip passes to the operation that it calls.
struct ClipEvent {
    float time = 0;  // seconds into the clip
    std::string call;
    float number = 0;
    std::string text;
};

/// Where the references of a file lead.
struct FieldContext {
    AssetSource& source;
    Node* node = nullptr;  // whose behaviour is being read
    Node* root = nullptr;  // of the file
};

/// From the objects of a tree to those of its copy.
class CloneMap {
public:
    /// The originals of a tree that is copied again and again, in the order in which every copy pairs them, and
    /// where each lies in that order.
    class Index {
    public:
        static constexpr std::uint32_t NONE = UINT32_MAX;

        explicit Index(std::vector<const base::Object*> originals = {});
        [[nodiscard]] size_t Size() const { return _originals.size(); }
        [[nodiscard]] const base::Object* Original(size_t place) const { return _originals[place]; }
        /// `NONE` for an object outside the tree.
        [[nodiscard]] std::uint32_t PlaceOf(const base::Object* original) const;

    private:
        [[nodiscard]] size_t SlotOf(const base::Object* original) const;

        std::vector<const base::Object*> _originals;
        std::vector<std::uint32_t> _slots;  // open addressing by address; a power of two, `NONE` where free
    };

    CloneMap() = default;
    /// For a copy of the tree that `index` lists, which adds its pairs in the index's order.
    explicit CloneMap(const Index& index) : _index(&index), _copies(index.Size()) {}

    /// Throws for a pair out of the index's order, which a tree that changed its shape since would give.
    void Add(const base::Object* original, base::Object* copy) {
        // Every object of a row's copy comes here, so the pair in its place costs no call.
        if (_index && _added < _copies.size() && _index->Original(_added) == original) [[likely]] {
            _copies[_added++] = copy;
            return;
        }
        AddUnplaced(original, copy);
    }
    /// Null for an object outside the copied tree.
    [[nodiscard]] base::Object* Find(const base::Object* original) const;
    template <class T>
    [[nodiscard]] T* CopyOf(const T* original) const {
        return static_cast<T*>(Find(original));
    }
    /// With an index: throws unless every original has its copy.
    void CheckComplete() const {
        if (_index && _added != _index->Size()) [[unlikely]] {
            ThrowOutOfOrder();
        }
    }
    /// With an index: the copies by the places of their originals.
    [[nodiscard]] std::span<base::Object* const> Copies() const { return std::span(_copies).first(_added); }

private:
    using Pair = std::pair<const base::Object*, base::Object*>;

    /// A pair without an index, or one out of the index's order.
    void AddUnplaced(const base::Object* original, base::Object* copy);
    [[noreturn]] static void ThrowOutOfOrder();

    const Index* _index = nullptr;
    std::vector<base::Object*> _copies;  // by place in the index, room for all at once
    size_t _added = 0;                   // of `_copies`
    // Without an index: filled once, then looked up in.
    mutable std::vector<Pair> _pairs;
    mutable bool _sorted = true;
};

/// The fields and operations of one behaviour, as its `DescribeFields` lists them:
///
///     void Lamp::DescribeFields(engine::Fields& fields) {
///         Behaviour::DescribeFields(fields);
///         fields.Add("speed", _speed);    // anything that base/json reads; vectors, colours, curves
///         fields.Add("flame", _flame);    // Weak<Node or a behaviour>: "Child/Path", ".", "../Sibling", "/FromRoot"
///         fields.Add("spark", _spark);    // Ref<Node or a behaviour> of a template: "@Effects/Spark"
///         fields.Add("lit", _lit);        // Ref<Sprite, Material, Texture, AudioClip...>: "City/LampLit"
///         fields.Operation("OnBurntOut", this, &Lamp::OnBurntOut);  // for clip events
///     }
///
/// A field can also be a vector or an `OrderedMap` of these, or a struct with a `DescribeFields` of its own.
class Fields {
public:
    struct Type {
        void (*read)(base::json::Node json, void* field, const FieldContext& context);
        void (*copy)(const void* from, void* to, const CloneMap& clones);
        /// Null for what a clip cannot drive.
        void (*drive)(void* field, Vec4 value);
        /// For a value that `copy` copies as its bytes are: their count. Otherwise 0.
        std::size_t plainBytes;
    };
    struct Field {
        std::string_view name;
        void* address;
        const Type* type;
    };
    using Call = std::function<void(const ClipEvent&)>;

    template <class Owner>
    static Fields Of(Owner& owner) {
        Fields fields;
        owner.DescribeFields(fields);
        return fields;
    }

    /// `name` is a literal.
    template <class T>
    void Add(std::string_view name, T& field);

    /// `method` takes nothing, the event's number (as any arithmetic or enumeration type) or its text.
    template <class Owner, class Class, class... Param>
    void Operation(std::string_view name, Owner* owner, void (Class::*method)(Param...)) {
        _operations.emplace_back(name, [owner, method]([[maybe_unused]] const ClipEvent& event) {
            (owner->*method)(Argument<std::remove_cvref_t<Param>>(event)...);
        });
    }

    [[nodiscard]] const Field* FindField(std::string_view name) const;
    [[nodiscard]] std::span<const Field> All() const { return _fields; }
    [[nodiscard]] const Call* FindOperation(std::string_view name) const;
    /// Throws `json::Error` for a key that is no field.
    void Read(base::json::Node object, const FieldContext& context) const;
    void CopyFrom(const Fields& original, const CloneMap& clones) const;

private:
    template <class T>
    static T Argument(const ClipEvent& event) {
        if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<T>(event.number);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(static_cast<int>(event.number));
        } else {
            return event.text;
        }
    }

    std::vector<Field> _fields;
    std::vector<std::pair<std::string_view, Call>> _operations;
};

namespace detail {

using base::json::detail::IS;

template <class T>
concept Handle = IS<T, base::Ref> || IS<T, base::Weak>;
template <Handle T>
using Target = std::remove_pointer_t<decltype(std::declval<T>().Get())>;
template <class T>
concept Described = requires(T& value, Fields& fields) { value.DescribeFields(fields); };
template <class T>
concept TextKeyedMap = std::is_same_v<typename T::key_type, std::string> && requires { typename T::mapped_type; };

/// These throw `json::Error`.
Node& ResolveNode(std::string_view reference, const FieldContext& context);
[[noreturn]] void ThrowUnresolved(std::string_view reference, const std::type_info& wanted);

template <class T>
T* Resolve(std::string_view reference, const FieldContext& context) {
    T* found = nullptr;
    if constexpr (std::is_same_v<T, Node>) {
        found = &ResolveNode(reference, context);
    } else if constexpr (std::is_base_of_v<Behaviour, T>) {
        found = ResolveNode(reference, context).GetRaw<T>();
    } else {
        found = context.source.Load<T>(reference).Get();
    }
    if (!found) {
        ThrowUnresolved(reference, typeid(T));
    }
    return found;
}

template <class T>
void ReadField(base::json::Node json, T& field, const FieldContext& context) {
    if constexpr (Handle<T>) {
        field = json.IsNull() ? nullptr : Resolve<Target<T>>(json.AsString(), context);
    } else if constexpr (Described<T>) {
        Fields::Of(field).Read(json, context);
    } else if constexpr (IS<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) {
        field.clear();
        json.ForEachElement([&](base::json::Node element) { ReadField(element, field.emplace_back(), context); });
    } else if constexpr (TextKeyedMap<T>) {
        field.clear();
        json.ForEachMember(
            [&](std::string_view key, base::json::Node value) { ReadField(value, field[std::string(key)], context); });
    } else {
        base::json::Read(json, field);
    }
}

template <class T>
void CopyField(const T& from, T& to, const CloneMap& clones) {
    if constexpr (Handle<T>) {
        base::Object* clone = from ? clones.Find(from.Get()) : nullptr;
        to = clone ? T(static_cast<Target<T>*>(clone)) : from;
    } else if constexpr (Described<T>) {
        Fields::Of(to).CopyFrom(Fields::Of(const_cast<T&>(from)), clones);
    } else if constexpr (IS<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) {
        to.clear();
        for (const auto& element : from) {
            CopyField(element, to.emplace_back(), clones);
        }
    } else if constexpr (TextKeyedMap<T>) {
        to.clear();
        for (const auto& [key, value] : from) {
            CopyField(value, to[key], clones);
        }
    } else {
        to = from;
    }
}

template <class T>
constexpr void (*Driver())(void*, Vec4) {
    if constexpr (std::is_same_v<T, bool>) {
        return [](void* field, Vec4 value) { *static_cast<T*>(field) = value.x >= 1; };
    } else if constexpr (std::is_arithmetic_v<T>) {
        return [](void* field, Vec4 value) { *static_cast<T*>(field) = static_cast<T>(value.x); };
    } else if constexpr (std::is_same_v<T, Color>) {
        return [](void* field, Vec4 value) { *static_cast<T*>(field) = {value.r, value.g, value.b, value.a}; };
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        return [](void* field, Vec4 value) { *static_cast<T*>(field) = T(value); };
    } else {
        return nullptr;
    }
}

template <class T>
inline constexpr Fields::Type FIELD_TYPE = {
    [](base::json::Node json, void* field, const FieldContext& context) {
        ReadField(json, *static_cast<T*>(field), context);
    },
    [](const void* from, void* to, const CloneMap& clones) {
        CopyField(*static_cast<const T*>(from), *static_cast<T*>(to), clones);
    },
    Driver<T>(),
    std::is_trivially_copyable_v<T> && !Handle<T> && !Described<T> ? sizeof(T) : 0,
};

}  // namespace detail

template <class T>
void Fields::Add(std::string_view name, T& field) {
    _fields.push_back({name, &field, &detail::FIELD_TYPE<T>});
}

}  // namespace engine
