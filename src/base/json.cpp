/*
 * Does the untyped half of reading and writing JSON. A record is handled as a bare pointer plus a
 * span of fields, each with a key, an offset and a codec whose functions call back into the typed
 * `Read` and `Write`, which is how nested records recurse. Input that does not fit throws `Error`,
 * and the target may by then be partly filled.
 */
#include "base/json.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/json/kinds.h"
#include "base/numbers.h"

namespace base::json::detail {
namespace {

// Checks before the caller narrows the number: 300 for an 8-bit unsigned field throws here, where
// a bare cast would give 44.
std::int64_t InRange(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min || value > max) {
        throw Error(fmt::format("expected a number from {} to {}, found {}", min, max, value));
    }
    return value;
}

int MemberNamed(std::string_view name, const EnumTable& table) {
    if (const std::optional<int> value = table.ValueOf(name)) {
        return *value;
    }
    throw Error(fmt::format("expected a member of {}, found \"{}\"", table.TypeName(), name));
}

void RequireEveryField(const Node& node, std::span<const Field> fields) {
    for (const Field& field : fields) {
        const std::optional<Node> value = node.Find(field.key);
        // Null counts as missing here, though `Read` accepts it; only a `std::optional` field may
        // be absent or null.
        if (!field.codec->optional && (!value || value->IsNull())) {
            ThrowAtKey(field.key, "missing; a value is expected");
        }
    }
}

}  // namespace

std::string_view KeyOfField(std::string_view name) {
    return name.ends_with('_') ? name.substr(0, name.size() - 1) : name;
}

void AddField(std::vector<Field>& fields, std::string_view key, std::ptrdiff_t offset, const Codec* codec) {
    // A derived record that lists a key of its base again replaces the base's field, so a key
    // occurs once, at its later position.
    std::erase_if(fields, [key](const Field& hidden) { return hidden.key == key; });
    fields.push_back({key, offset, codec});
}

void ReadRecord(const Node& node, void* record, std::span<const Field> fields) {
    // Keys mostly come in declaration order, so each search starts after the last hit.
    size_t next = 0;
    node.ForEachMember([&](std::string_view key, const Node& value) {
        // With fields a, b, c and keys a, c: a hits at once and leaves `next` at 1, then c is
        // found on the second try and wraps it to 0. An unknown key goes full circle and leaves
        // `next` where it was.
        for (size_t tried = 0; tried < fields.size(); ++tried) {
            const Field& field = fields[next];
            next = next + 1 == fields.size() ? 0 : next + 1;
            if (field.key == key) {
                field.codec->read(value, static_cast<char*>(record) + field.offset);
                return;
            }
        }
        if (node.GetStrictness() != Strictness::Lenient) {
            throw Error("unknown key");
        }
    });
    // Runs last, so a bad value or an unknown key is reported before a missing one.
    if (node.GetStrictness() == Strictness::Exact) {
        RequireEveryField(node, fields);
    }
}

void WriteRecord(Writer& writer, const void* record, std::span<const Field> fields) {
    writer.BeginObject();
    for (const Field& field : fields) {
        writer.Key(field.key);
        field.codec->write(writer, static_cast<const char*>(record) + field.offset);
    }
    writer.EndObject();
}

void ReadValue(const Node& node, Value& target) {
    switch (node.GetKind()) {
        case Kind::Null:
            target = nullptr;
            break;
        case Kind::Bool:
            target = node.AsBool();
            break;
        case Kind::Integer:
            target = node.AsInt64();
            break;
        case Kind::Double:
            target = node.AsDouble();
            break;
        case Kind::String:
            target = std::string(node.AsString());
            break;
        case Kind::Array:
            target = Value::Array();
            // Each element is read in full before the next is appended, so growth of the array
            // cannot move one that is still being filled.
            node.ForEachElement([&](const Node& element) { ReadValue(element, target.AsArray().emplace_back()); });
            break;
        case Kind::Object:
            target = Value::Object();
            node.ForEachMember([&](std::string_view key, const Node& member) {
                ReadValue(member, target.AsObject().emplace_back(key, Value()).second);
            });
            break;
    }
}

void WriteValue(Writer& writer, const Value& value) {
    switch (value.GetKind()) {
        case Kind::Null:
            return writer.Null();
        case Kind::Bool:
            return writer.Bool(value.AsBool());
        case Kind::Integer:
            return writer.Integer(value.AsInt64());
        case Kind::Double:
            return writer.Double(value.AsDouble());
        case Kind::String:
            return writer.String(value.AsString());
        case Kind::Array:
            return Write(writer, value.AsArray());
        case Kind::Object:
            writer.BeginObject();
            for (const auto& [key, member] : value.AsObject()) {
                writer.Key(key);
                WriteValue(writer, member);
            }
            return writer.EndObject();
    }
}

std::int64_t ReadInteger(const Node& node, std::int64_t min, std::int64_t max) {
    return InRange(node.AsInt64(), min, max);
}

int ReadEnum(const Node& node, const EnumTable& table) {
    // A number needs no matching member, since `WriteEnum` writes undefined values as numbers; a
    // string must name a member.
    return node.GetKind() == Kind::Integer ? static_cast<int>(ReadInteger(node, INT32_MIN, INT32_MAX))
                                           : MemberNamed(node.AsString(), table);
}

void WriteEnum(Writer& writer, int value, const EnumTable& table) {
    table.IsDefined(value) ? writer.String(table.NameOf(value)) : writer.Integer(value);
}

std::int64_t ReadIntegerKey(std::string_view key, std::int64_t min, std::int64_t max) {
    if (const std::optional<std::int64_t> value = ParseInt64(key)) {
        return InRange(*value, min, max);
    }
    throw Error("expected a whole number as the key");
}

int ReadEnumKey(std::string_view key, const EnumTable& table) {
    const std::optional<int> number = ParseInt(key);
    // A number wins over a name and is not looked up in the table, so a key written for an
    // undefined value can be read back.
    return number ? *number : MemberNamed(key, table);
}

void RequireSize(const Node& node, size_t size) {
    // `Read` fills a fixed array by a running index, so the count must match before the first
    // element is stored.
    if (node.Size() != size) {
        throw Error(fmt::format("expected an array of {} values", size));
    }
}

}  // namespace base::json::detail
