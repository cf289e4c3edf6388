/*
 * Builds a table of an enum's names and values from its declaration as text, and looks members up
 * in either direction. The constructor reads the members from left to right and evaluates each
 * given value against the part of the table already filled, so a value can refer only to earlier
 * members. Lookups are linear and return the first match in declaration order.
 */
#include "base/enum_names.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace base {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Tries a shift first, then an earlier member's name, then a number. Base 0 lets strtol read
// hexadecimal such as 0x10, and digit separators are removed first because it would stop at them.
int Evaluate(std::string_view expression, const EnumTable& earlier) {
    expression = TrimBlanks(expression);
    if (const size_t shift = expression.find("<<"); shift != std::string_view::npos) {
        return Evaluate(expression.substr(0, shift), earlier) << Evaluate(expression.substr(shift + 2), earlier);
    }
    if (const std::optional<int> member = earlier.ValueOf(expression)) {
        return *member;
    }
    const std::string digits = ReplaceAll(expression, "'", "");
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 0);
    if (*end != '\0') {
        throw std::logic_error("Cannot read the value '" + digits + "' in " + std::string(earlier.TypeName()));
    }
    return static_cast<int>(value);
}

}  // namespace

EnumTable::EnumTable(std::string_view description) : _typeName(description.substr(0, description.find(':'))) {
    // The colon is required: without one this position lies past the end and substr throws.
    std::string_view rest = description.substr(_typeName.size() + 1);
    while (!TrimBlanks(rest).empty()) {
        const std::string_view member = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(member.size() + 1, rest.size()));

        const size_t equals = member.find('=');
        // A member without a value follows the one before: "Color:A, B = 4, C" gives 0, 4 and 5.
        // The sum is made in long long because adding 1 to the largest int would overflow.
        const int following = _members.empty() ? 0 : static_cast<int>(_members.back().value + 1LL);
        const int value = equals == std::string_view::npos ? following : Evaluate(member.substr(equals + 1), *this);
        _members.push_back({TrimBlanks(member.substr(0, equals)), value});
    }
}

bool EnumTable::IsDefined(int value) const {
    return std::ranges::find(_members, value, &Member::value) != _members.end();
}

// Where two members share a value, the one declared first gives the name; an unknown value comes
// back as its digits.
std::string EnumTable::NameOf(int value) const {
    const auto found = std::ranges::find(_members, value, &Member::value);
    return found == _members.end() ? std::to_string(value) : std::string(found->name);
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(_members, name, &Member::name);
    return found == _members.end() ? std::nullopt : std::optional(found->value);
}

std::optional<int> EnumTable::ValueOfIgnoringCase(std::string_view name) const {
    const auto found =
        std::ranges::find_if(_members, [&](const Member& one) { return EqualsIgnoreCase(one.name, name); });
    return found == _members.end() ? std::nullopt : std::optional(found->value);
}

}  // namespace base
