/*
 * Looks texts up by key, fills in their placeholders and loads the records that supply them.
 */
#include "model/text/localization_manager.h"

#include "base/text.h"

namespace tidecrown {
namespace {

bool IsKeyCharacter(char character) {
    return character == '_' || (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
           (character >= 'a' && character <= 'z');
}

}  // namespace

std::string LocalizationManager::GetValue(std::string_view key, const TextParameters& parameters) {
    if (key.empty()) {
        return {};
    }
    // A null pointer covers both a missing manager and a missing key; either way the key itself is
    // filled in.
    const std::string* text = HasInstance() ? Instance()._dictionary.Find(key) : nullptr;
    return ApplyParameters(text ? *text : std::string(key), parameters);
}

std::string LocalizationManager::ApplyParameters(std::string source, const TextParameters& parameters) {
    for (const TextParameter& parameter : parameters) {
        // Parameters apply in order, so a later one also replaces its placeholder inside text that
        // an earlier one inserted.
        source = base::ReplaceAll(source, parameter.name, parameter.text);
    }
    return source;
}

void LocalizationManager::AddRecords(std::string_view records) {
    std::vector<std::string> pieces = base::Split(records, endline);
    pieces.pop_back();  // what follows the last separator is no record
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts = base::Split(piece, {&DELIMITATOR, 1});
        // Drops line breaks and other stray characters around or inside the key.
        std::erase_if(parts[0], std::not_fn(IsKeyCharacter));
        if (parts.size() > 1 && !parts[0].empty()) {
            // A repeated key takes the later text.
            _dictionary[std::move(parts[0])] = std::move(parts[1]);
        }
    }
}

}  // namespace tidecrown
