#pragma once

#include <nlohmann/json.hpp>

#include "base/json/for_each.h"

namespace sandbox {

/// Adding a key to an object moves its other members: keep no reference across that.
using Json = nlohmann::ordered_json;

/// The member, or the fallback when it is absent or null.
template <class T>
T Optional(const Json& object, const char* key, T fallback = {}) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? std::move(fallback) : found->template get<T>();
}

}  // namespace sandbox

/// Lists the fields of a record of the world file. A key that an older file lacks keeps its default. Two records
/// are equal when their stored fields are; `VisitStoredFields` calls `visit(name, left.field, right.field)` for each.
#define STORED_FIELDS(Type, ...)                                                   \
    template <std::same_as<::sandbox::Json> Out>                                   \
    void to_json(Out& json, const Type& record) {                                  \
        BASE_FOR_EACH(SANDBOX_WRITE_FIELD, __VA_ARGS__)                            \
    }                                                                              \
    template <std::same_as<::sandbox::Json> In>                                    \
    void from_json(const In& json, Type& record) {                                 \
        BASE_FOR_EACH(SANDBOX_READ_FIELD, __VA_ARGS__)                             \
    }                                                                              \
    [[maybe_unused]] inline bool operator==(const Type& left, const Type& right) { \
        return true BASE_FOR_EACH(SANDBOX_SAME_FIELD, __VA_ARGS__);                \
    }                                                                              \
    template <class Visit>                                                         \
    void VisitStoredFields(const Type& left, Type& right, Visit&& visit) {         \
        BASE_FOR_EACH(SANDBOX_VISIT_FIELD, __VA_ARGS__)                            \
    }                                                                              \
    static_assert(true)
#define SANDBOX_WRITE_FIELD(field) json[#field] = record.field;
#define SANDBOX_SAME_FIELD(field) &&left.field == right.field
#define SANDBOX_VISIT_FIELD(field) visit(#field, left.field, right.field);
#define SANDBOX_READ_FIELD(field)          \
    if (json.contains(#field)) {           \
        json[#field].get_to(record.field); \
    }
