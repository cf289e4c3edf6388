/*
 * Turns the texts of design data into enum values and integers, and throws with the offending text
 * when that fails.
 */
#include "model/designdata/types/enum_text.h"

#include <stdexcept>

#include <fmt/core.h>

#include "base/numbers.h"
#include "base/text.h"

namespace tidecrown {

int ParseEnumText(const base::EnumTable& table, std::string_view text) {
    if (const std::optional<int> exact = table.ValueOf(text)) {
        return *exact;
    }
    if (const std::optional<int> number = base::ParseInt(text)) {
        // The number is not checked against the members, so the result may be a value without a
        // name.
        return *number;
    }
    int value = 0;
    for (const std::string& name : base::Split(text, ",")) {
        const std::optional<int> member = table.ValueOf(base::Trim(name));
        if (!member) {
            throw std::invalid_argument(fmt::format("\"{}\" is no member of {}", text, table.TypeName()));
        }
        // Members are combined bit by bit: values 1 and 4 give 5. One unknown name rejects the
        // whole text.
        value |= *member;
    }
    return value;
}

int ParseIntegerText(std::string_view text) {
    const std::optional<int> number = base::ParseInt(text);
    if (!number) {
        throw std::invalid_argument(fmt::format("\"{}\" is not an integer", text));
    }
    return *number;
}

}  // namespace tidecrown
