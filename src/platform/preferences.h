#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The device's key-value store, for what is needed before login or across users. It is read from
/// the data folder on first use; a damaged file is set aside with a warning. A value of another
/// kind reads as the fallback. Main thread only.
class Preferences {
public:
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the changes, if any. False, with a warning, when that failed; the old file is whole.
    static bool Save();
    /// Saves once the first unsaved change is `WRITE_DELAY` old, so that a kill loses no more than that and a
    /// burst of changes costs one write. For every frame: a desktop game is never paused before it is killed.
    static void SaveWhenDue();
    static constexpr double WRITE_DELAY = 1;  // real seconds
    /// Forgets what is in memory, unsaved changes included.
    static void Unload();
};

}  // namespace platform
