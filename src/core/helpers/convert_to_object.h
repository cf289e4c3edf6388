#pragma once

#include <optional>

#include "base/json.h"

namespace tidecrown::Utils {

/// A record filled from the members of `source` that name its fields; none when `source` is null.
/// Throws `base::json::Error` for a value that its field cannot take.
template <class Record>
[[nodiscard]] std::optional<Record> ConvertToObject(const base::json::Value& source) {
    return base::json::FromValue<std::optional<Record>>(source);
}

}  // namespace tidecrown::Utils
