#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/random.h"
#include "base/ref.h"

/// Parsing and file helpers. Those that touch the scene are in scene_utils.h.
namespace tidecrown::Utils {

[[nodiscard]] int TryParse(const base::EnumTable& table, std::string_view strEnumValue, int customDefaultValue);

/// The member of that name, in any letter case; else a warning and the default. A number is no name.
template <base::NamedEnum E>
[[nodiscard]] E TryParse(std::string_view strEnumValue, E customDefaultValue = {}) {
    return static_cast<E>(TryParse(base::EnumTableOf<E>(), strEnumValue, static_cast<int>(customDefaultValue)));
}

/// The value type's default when there is no dictionary or no such key.
template <class Map>
[[nodiscard]] typename Map::mapped_type GetValueSafe(const Map* dictionary, const typename Map::key_type& key) {
    return dictionary && dictionary->contains(key) ? dictionary->at(key) : typename Map::mapped_type{};
}

template <class List>
void Shuffle(List& list) {
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        std::iter_swap(list.begin() + base::Random::Range(0, count), list.begin() + count - 1);
    }
}

/// None when the file does not exist. Throws `base::FileError` for any other failure.
[[nodiscard]] std::optional<std::string> ReadDataFromFile(const std::filesystem::path& dataFile);
/// Writes `data` as one line. Throws `base::FileError`.
void WriteDataToFile(const std::filesystem::path& dataFile, std::string_view data);

}  // namespace tidecrown::Utils

namespace tidecrown::Extensions {

/// Calls an action that may be empty.
template <class... Params, class... Args>
void Fire(const base::Action<Params...>& action, Args&&... args) {
    base::CallIfSet(action, std::forward<Args>(args)...);
}

[[nodiscard]] std::optional<int> TryIntParse(std::string_view valueToParse);
[[nodiscard]] std::optional<float> TryFloatParse(std::string_view valueToParse);

}  // namespace tidecrown::Extensions
