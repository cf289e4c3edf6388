#pragma once

#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "base/json/for_each.h"
#include "base/json/stream.h"
#include "base/json/value.h"
#include "base/ref.h"

/// Lists a record's fields once, after the record and in its namespace. A field's key is its name
/// less one trailing underscore (`class_` is "class"); `(field, "key")` gives any other key.
///
///     JSON_FIELDS(TimerData, _id, eta, class_, (_count, "count"));
///
/// A field can be a bool, a number, a string, a `NAMED_ENUM`, another record, a `json::Value`, a
/// `json::Embedded`, or a `std::optional`, `Ref`, vector, `std::array`, set or map of those (map
/// keys are strings, integers or enumerations). An absent key keeps the default. Null empties a
/// string, a container, an optional or a handle, and leaves anything else as it is.
///
/// A record with a public `void OnJsonRead()` has it called after reading. A class that needs a form
/// of its own has `void ReadJson(json::Node)` and `void WriteJson(json::Writer&) const` instead.
/// A class that reads a list of itself faster in one pass than one by one has a static
/// `void ReadJsonList(json::Node, std::vector<Class>&)`, which a vector of it calls on an array.
#define JSON_FIELDS(Type, ...) BASE_JSON_DESCRIBE(Type, , __VA_ARGS__)

/// The same for a derived record; the base's fields come first.
#define JSON_DERIVED_FIELDS(Type, Base, ...) \
    BASE_JSON_DESCRIBE(Type, DescribeJson(::base::json::Tag<Base>{}, fields);, __VA_ARGS__)

/// Inside a class, lets its field list name private fields.
#define JSON_PRIVATE_FIELDS(Type) \
    template <class Record>       \
    friend void DescribeJson(::base::json::Tag<Type>, ::base::json::FieldList<Record>&)

#define BASE_JSON_DESCRIBE(Type, inherited, ...)                                                           \
    template <class Record>                                                                                \
    void DescribeJson(::base::json::Tag<Type>, [[maybe_unused]] ::base::json::FieldList<Record>& fields) { \
        using Self [[maybe_unused]] = std::conditional_t<true, Type, Record>;                              \
        inherited BASE_FOR_EACH(BASE_JSON_FIELD, __VA_ARGS__)                                              \
    }                                                                                                      \
    static_assert(true)
#define BASE_JSON_FIELD(field) BASE_JSON_PICK(BASE_JSON_PROBE field, BASE_JSON_PLAIN, )(field)
#define BASE_JSON_PROBE(...) , BASE_JSON_RENAMED,
#define BASE_JSON_PICK(...) BASE_JSON_SECOND(__VA_ARGS__)
#define BASE_JSON_SECOND(first, second, ...) second
#define BASE_JSON_PLAIN(field) fields.Add(::base::json::detail::KeyOfField(#field), &Self::field);
#define BASE_JSON_RENAMED(pair) BASE_JSON_KEYED pair
#define BASE_JSON_KEYED(field, key) fields.Add(key, &Self::field);

namespace base::json {

template <class T>
struct Tag {};

template <class T>
void Read(const Node& node, T& target);
template <class T>
void Write(Writer& writer, const T& value);

/// Reads and writes one type through untyped pointers.
struct Codec {
    void (*read)(const Node& node, void* target);
    void (*write)(Writer& writer, const void* value);
    bool optional;
};

struct Field {
    std::string_view key;
    std::ptrdiff_t offset;
    const Codec* codec;
};

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool IS = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IS<Template<Args...>, Template> = true;

template <class T>
inline constexpr Codec CODEC = {
    [](const Node& node, void* target) { Read(node, *static_cast<T*>(target)); },
    [](Writer& writer, const void* value) { Write(writer, *static_cast<const T*>(value)); },
    IS<T, std::optional>,
};

std::string_view KeyOfField(std::string_view name);
void AddField(std::vector<Field>& fields, std::string_view key, std::ptrdiff_t offset, const Codec* codec);
void ReadRecord(const Node& node, void* record, std::span<const Field> fields);
void WriteRecord(Writer& writer, const void* record, std::span<const Field> fields);
void ReadValue(const Node& node, Value& target);
void WriteValue(Writer& writer, const Value& value);
std::int64_t ReadInteger(const Node& node, std::int64_t min, std::int64_t max);
int ReadEnum(const Node& node, const EnumTable& table);
void WriteEnum(Writer& writer, int value, const EnumTable& table);
std::int64_t ReadIntegerKey(std::string_view key, std::int64_t min, std::int64_t max);
int ReadEnumKey(std::string_view key, const EnumTable& table);
void RequireSize(const Node& node, size_t size);

}  // namespace detail

template <class Record>
struct FieldList {
    template <class Member, class Class>
    void Add(std::string_view key, Member Class::* member) {
        // A pointer to a data member is its offset, on every ABI that we build for.
        const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<Member Record::*>(member));
        detail::AddField(fields, key, offset, &detail::CODEC<Member>);
    }

    std::vector<Field> fields;
};

/// In declaration order.
template <class Record>
std::span<const Field> FieldsOf() {
    static const FieldList<Record> list = [] {
        FieldList<Record> described;
        DescribeJson(Tag<Record>{}, described);
        return described;
    }();
    return list.fields;
}

/// Calls `visit(key, field)` for each field whose type is `Member`, in declaration order.
template <class Member, class Record, class Visitor>
void ForEachField(Record& record, Visitor visit) {
    constexpr bool IS_CONST = std::is_const_v<Record>;
    auto* bytes = reinterpret_cast<std::conditional_t<IS_CONST, const char, char>*>(&record);
    for (const Field& field : FieldsOf<std::remove_const_t<Record>>()) {
        if (field.codec == &detail::CODEC<Member>) {
            visit(field.key,
                  *reinterpret_cast<std::conditional_t<IS_CONST, const Member, Member>*>(bytes + field.offset));
        }
    }
}

namespace detail {

template <class Key>
Key ReadKey(std::string_view key) {
    if constexpr (std::is_enum_v<Key>) {
        return static_cast<Key>(ReadEnumKey(key, EnumTableOf<Key>()));
    } else if constexpr (std::is_integral_v<Key>) {
        return static_cast<Key>(ReadIntegerKey(key, std::numeric_limits<Key>::min(), std::numeric_limits<Key>::max()));
    } else {
        return Key(key);
    }
}

template <class Key>
void WriteKey(Writer& writer, const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        writer.Key(EnumName(key));
    } else if constexpr (std::is_integral_v<Key>) {
        writer.Key(std::to_string(key));
    } else {
        writer.Key(key);
    }
}

template <class T>
void ReadContainer(const Node& node, T& target) {
    target.clear();
    if (node.IsNull()) {
        return;
    }
    if constexpr (requires { T::value_type::ReadJsonList(node, target); }) {
        T::value_type::ReadJsonList(node, target);
        return;
    }
    if constexpr (requires { target.reserve(1); }) {
        target.reserve(node.Size());
    }
    if constexpr (requires { typename T::mapped_type; }) {
        node.ForEachMember(
            [&](std::string_view key, const Node& value) { Read(value, target[ReadKey<typename T::key_type>(key)]); });
    } else {
        node.ForEachElement([&](const Node& element) {
            if constexpr (requires { typename T::key_type; }) {
                typename T::value_type value{};
                Read(element, value);
                target.insert(std::move(value));
            } else {
                // Read where it will stay: a record moved into place would be made twice.
                Read(element, target.emplace_back());
            }
        });
    }
}

}  // namespace detail

template <class T>
void Read(const Node& node, T& target) {
    if constexpr (requires { target.ReadJson(node); }) {
        target.ReadJson(node);
    } else if constexpr (std::is_same_v<T, Value>) {
        detail::ReadValue(node, target);
    } else if constexpr (std::is_same_v<T, std::string>) {
        target = node.IsNull() ? std::string_view() : node.AsString();
    } else if constexpr (detail::IS<T, std::optional>) {
        node.IsNull() ? target.reset() : Read(node, target.emplace());
    } else if constexpr (detail::IS<T, Ref>) {
        target = node.IsNull() ? T() : Make<std::remove_pointer_t<decltype(target.Get())>>();
        if (target) {
            Read(node, *target);
        }
    } else if constexpr (requires { target.clear(), target.begin(); }) {
        detail::ReadContainer(node, target);
    } else if (node.IsNull()) {
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        target = node.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto MAX = sizeof(T) < 8 ? std::int64_t(std::numeric_limits<T>::max()) : INT64_MAX;
        target = static_cast<T>(detail::ReadInteger(node, std::numeric_limits<T>::min(), MAX));
    } else if constexpr (std::is_floating_point_v<T>) {
        target = static_cast<T>(node.AsDouble());
    } else if constexpr (std::is_enum_v<T>) {
        target = static_cast<T>(detail::ReadEnum(node, EnumTableOf<T>()));
    } else if constexpr (requires { target.fill(target[0]); }) {
        detail::RequireSize(node, target.size());
        size_t index = 0;
        node.ForEachElement([&](const Node& element) { Read(element, target[index++]); });
    } else if constexpr (requires { ReadJson(Tag<T>{}, node, target); }) {
        // For a library's types: declare the pair of functions in `base::json`, taking a `Tag` first.
        ReadJson(Tag<T>{}, node, target);
    } else {
        detail::ReadRecord(node, &target, FieldsOf<T>());
        if constexpr (requires { target.OnJsonRead(); }) {
            target.OnJsonRead();
        }
    }
}

template <class T>
void Write(Writer& writer, const T& value) {
    if constexpr (requires { value.WriteJson(writer); }) {
        value.WriteJson(writer);
    } else if constexpr (std::is_same_v<T, Value>) {
        detail::WriteValue(writer, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        writer.String(value);
    } else if constexpr (detail::IS<T, std::optional> || detail::IS<T, Ref>) {
        value ? Write(writer, *value) : writer.Null();
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.Integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_enum_v<T>) {
        detail::WriteEnum(writer, static_cast<int>(value), EnumTableOf<T>());
    } else if constexpr (requires { typename T::mapped_type; }) {
        writer.BeginObject();
        for (const auto& [key, member] : value) {
            detail::WriteKey(writer, key);
            Write(writer, member);
        }
        writer.EndObject();
    } else if constexpr (requires { value.begin(); }) {
        writer.BeginArray();
        for (const typename T::value_type& element : value) {
            Write(writer, element);
        }
        writer.EndArray();
    } else if constexpr (requires { WriteJson(Tag<T>{}, writer, value); }) {
        WriteJson(Tag<T>{}, writer, value);
    } else {
        detail::WriteRecord(writer, &value, FieldsOf<T>());
    }
}

/// Throws `Error`. Safe on any thread.
template <class T>
[[nodiscard]] T Decode(std::string_view text, Strictness strictness = Strictness::Lenient) {
    T value{};
    Read(Document(text, strictness).Root(), value);
    return value;
}

/// None where `Decode` would throw.
template <class T>
[[nodiscard]] std::optional<T> TryDecode(std::string_view text) {
    try {
        return Decode<T>(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <class T>
[[nodiscard]] std::string Encode(const T& value) {
    Writer writer;
    Write(writer, value);
    return writer.Take();
}

template <class T>
[[nodiscard]] Value ToValue(const T& value) {
    return Decode<Value>(Encode(value));
}

template <class T>
[[nodiscard]] T FromValue(const Value& value, Strictness strictness = Strictness::Lenient) {
    return Decode<T>(Encode(value), strictness);
}

/// A value that travels as JSON text inside a JSON string. Null or an empty string is the default.
template <class T>
struct Embedded {
    T value{};

    void ReadJson(Node node) {
        const bool absent = node.IsNull() || node.AsString().empty();
        value = absent ? T{} : Decode<T>(node.AsString(), node.GetStrictness());
    }
    void WriteJson(Writer& writer) const { writer.String(Encode(value)); }
};

}  // namespace base::json
