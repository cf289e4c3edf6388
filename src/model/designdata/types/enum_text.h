#pragma once

#include <string_view>

#include "base/enum_names.h"

namespace tidecrown {

/// The value of a member name in its exact case, of a decimal number, or the union of several names
/// between commas. Throws `std::invalid_argument` for anything else.
[[nodiscard]] int ParseEnumText(const base::EnumTable& table, std::string_view text);

template <base::NamedEnum E>
[[nodiscard]] E ParseEnumText(std::string_view text) {
    return static_cast<E>(ParseEnumText(base::EnumTableOf<E>(), text));
}

/// Throws `std::invalid_argument` for a text that is not a decimal integer.
[[nodiscard]] int ParseIntegerText(std::string_view text);

}  // namespace tidecrown
