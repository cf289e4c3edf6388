/*
 * Writes a modifier's value with its sign and unit. The shorter overloads fill in an operation or
 * an empty property and pass on to the one that takes both. That one chooses percentage, duration
 * or plain value, and the last step hands the magnitude to FormatStat or to the abbreviated
 * duration form.
 */
#include <array>
#include <cmath>

#include "base/text.h"
#include "model/text/formatter.h"
#include "model/text/modifier_operation.h"

namespace tidecrown {
namespace {

using enum ModifierOperation;
using Kind = Formatter::ModifierFormatType;
using Option = Formatter::ModifierFormatOption;

/// By `Kind`; a time is shown as a duration instead.
constexpr std::array<std::string_view, 3> FORMATS = {"{0}{1:0.##} %", "{0}{1} %", "{0}{1:n0}"};

// Multiplying and dividing operations have no sign.
std::string_view SignOf(ModifierOperation operation) {
    if (operation == OP_ADD_VALUE || operation == OP_ADD_PERCENT) {
        return "+";
    }
    return operation == OP_SUB_VALUE || operation == OP_SUB_PERCENT ? "-" : "";
}

bool Has(Option options, Option option) {
    return options == option || options == Option::BOTH;
}

}  // namespace

ModifierOperation Formatter::OperationOf(bool isPercent, bool subtracts) {
    if (isPercent) {
        return subtracts ? OP_SUB_PERCENT : OP_ADD_PERCENT;
    }
    return subtracts ? OP_SUB_VALUE : OP_ADD_VALUE;
}

std::string Formatter::FormatModifier(double value, ModifierOperation modifierOperation,
                                      std::string_view modifierProperty, Option formatOptions) {
    // The operation's name decides, so a new percentage operation must have PERCENT in its name.
    // This branch always shows the sign, whatever the options say: 0.15 added with
    // CONVERT_PERCENTAGE gives "+15 %".
    if (base::Contains(base::EnumName(modifierOperation), PERCENT)) {
        const double percent = Has(formatOptions, Option::CONVERT_PERCENTAGE) ? value * 100 : value;
        return FormatModifier(percent, Kind::PERCENTAGE, SignOf(modifierOperation));
    }
    // A property counts as a duration when its name contains "time" in any case.
    const Kind kind = base::Contains(base::ToUpper(modifierProperty), TIME) ? Kind::TIME : Kind::VALUE;
    return FormatModifier(value, kind, Has(formatOptions, Option::ADD_POLARITY) ? SignOf(modifierOperation) : "");
}

std::string Formatter::FormatModifier(double value, Kind formatType, std::string_view polaritySign) {
    // Must come before the lookup, since FORMATS has no entry for TIME and `at` would throw.
    if (formatType == Kind::TIME) {
        return std::string(polaritySign) + FormatAbbrTimeString(std::abs(value));
    }
    return FormatStat(value, FORMATS.at(static_cast<size_t>(formatType)), polaritySign);
}

std::string Formatter::FormatModifier(double value, std::string_view modifierProperty, Option formatOptions) {
    const bool isPercent = formatOptions == Option::CONVERT_PERCENTAGE && IsPercentage(value);
    // The operation is derived from the value: -0.2 with CONVERT_PERCENTAGE becomes OP_SUB_PERCENT
    // and reads "-20 %".
    return FormatModifier(value, OperationOf(isPercent, !(value >= 0)), modifierProperty, formatOptions);
}

std::string Formatter::FormatModifier(double value, Option formatOptions) {
    return FormatModifier(value, std::string_view(), formatOptions);
}

std::string Formatter::FormatModifier(double value, ModifierOperation modifierOperation, Option formatOptions) {
    return FormatModifier(value, modifierOperation, {}, formatOptions);
}

}  // namespace tidecrown
