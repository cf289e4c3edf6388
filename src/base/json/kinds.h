#pragma once

#include "base/json/value.h"

/// The checks and errors that the JSON sources share.
namespace base::json {

[[noreturn]] void ThrowWrongKind(Kind expected, Kind found);
[[noreturn]] void ThrowAtKey(std::string_view key, std::string problem);
/// Throws for a fraction, or for a number beyond 64 bits.
std::int64_t WholeNumber(double value);

}  // namespace base::json
