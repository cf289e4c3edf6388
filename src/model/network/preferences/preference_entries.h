#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/ordered_map.h"

namespace tidecrown {

/// A stored value. In JSON it is an array of numbers from 0 to 255.
struct PreferenceBytes {
    void ReadJson(base::json::Node node);
    void WriteJson(base::json::Writer& writer) const;
    bool operator==(const PreferenceBytes&) const = default;

    std::string bytes;
};

/// Values by key; none stands for a deletion.
using PreferenceEntries = base::OrderedMap<std::string, std::optional<PreferenceBytes>>;

/// The form of the primitives file, and of their entry in the backup. What is unreadable is empty.
[[nodiscard]] PreferenceBytes EncodeEntries(const PreferenceEntries& entries);
[[nodiscard]] PreferenceEntries DecodeEntries(std::string_view bytes);
/// Stores the values of `changes` and erases its deletions.
void ApplyChanges(PreferenceEntries& entries, const PreferenceEntries& changes);

/// A string value is stored as a binary serialisation stream that holds one string record.
[[nodiscard]] std::string EncodeStringRecord(std::string_view text);
/// None for anything but such a stream.
[[nodiscard]] std::optional<std::string> DecodeStringRecord(std::string_view bytes);

}  // namespace tidecrown
