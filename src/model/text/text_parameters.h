#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/numbers.h"

namespace tidecrown {

/// A placeholder, braces included, and the text that takes its place.
struct TextParameter {
    /// `value` is a text, a number or a named enumeration.
    template <class Value>
    TextParameter(std::string_view placeholder, const Value& value) : name(placeholder) {
        if constexpr (base::NamedEnum<Value>) {
            text = base::EnumName(value);
        } else if constexpr (std::is_arithmetic_v<Value>) {
            text = base::ToText(value);
        } else {
            text = value;
        }
    }

    std::string name;
    std::string text;
};

/// Filled in one after another: `{{"{n}", level}, {"{PlayerName}", name}}`.
using TextParameters = std::vector<TextParameter>;

}  // namespace tidecrown
