#pragma once

#include <functional>
#include <optional>

#include "base/json.h"

namespace tidecrown::Utils {

/// `source` with each number, boolean or text in it turned into the kind that `accepts` takes in that place.
/// `accepts` is shown one of them at a time, inside the objects that lead to it.
[[nodiscard]] base::json::Value ConvertValues(const base::json::Value& source,
                                              const std::function<bool(const base::json::Value&)>& accepts);

/// A record filled from the members of `source` that name its fields; none when `source` is null.
/// Throws `base::json::Error` for a value that its field cannot take in any form.
template <class Record>
[[nodiscard]] std::optional<Record> ConvertToObject(const base::json::Value& source) {
    using namespace base::json;
    const auto fits = [](const Value& part) { return TryDecode<Record>(Encode(part)).has_value(); };
    return FromValue<std::optional<Record>>(ConvertValues(source, fits));
}

}  // namespace tidecrown::Utils
