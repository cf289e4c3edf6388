/*
 * Turns text into enum members and numbers, and reads and writes whole text files. Failed parsing
 * is reported by a default or an empty optional.
 */
#include "model/game/helpers/utils.h"

#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"

namespace tidecrown {

int Utils::TryParse(const base::EnumTable& table, std::string_view strEnumValue, int customDefaultValue) {
    // The exact spelling goes first, so names that differ only in case stay distinct.
    std::optional<int> value = table.ValueOf(strEnumValue);
    if (!value) {
        value = table.ValueOfIgnoringCase(strEnumValue);
    }
    if (!value) {
        base::Log::Warning("Couldn't parse {0} to enum {1}", strEnumValue, table.TypeName());
    }
    return value.value_or(customDefaultValue);
}

std::optional<std::string> Utils::ReadDataFromFile(const std::filesystem::path& dataFile) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (!std::filesystem::exists(dataFile)) {
        return std::nullopt;
    }
    const std::string text = base::ReadFile(dataFile);
    // A leading UTF-8 byte order mark would otherwise reach the parsers as three stray bytes.
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

void Utils::WriteDataToFile(const std::filesystem::path& dataFile, std::string_view data) {
    base::Log::Info("write to file {}\n{}", dataFile.string(), data);
    // The added line break becomes part of the file, and `ReadDataFromFile` does not strip it.
    base::WriteFile(dataFile, std::string(data) + '\n');
}

std::optional<int> Extensions::TryIntParse(std::string_view valueToParse) {
    return base::ParseInt(valueToParse);
}

std::optional<float> Extensions::TryFloatParse(std::string_view valueToParse) {
    return base::ParseFloat(valueToParse);
}

}  // namespace tidecrown
