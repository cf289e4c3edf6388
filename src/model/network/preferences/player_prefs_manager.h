#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/task.h"
#include "model/game/restart_manager.h"
#include "model/network/preferences/preference_entries.h"

namespace tidecrown {

/// The small values that the game remembers for the logged-in player. Booleans and numbers share one
/// file; every string and object has a file of its own.
///
/// `SetX` keeps a value in memory until the next save, `SetXAndSave` writes its file at once, and
/// `SetXToServer` also queues it for the backup, which follows the player to other devices. Besides the pause and
/// the quit, a save comes `WRITE_DELAY` after a change: a desktop game is never paused, and may be killed at any time.
class PlayerPrefsManager final : public base::Object, public IClearable {
public:
    static constexpr const char* PRIMITIVES_FILE = "PRIMITIVES";
    /// Holds the backup queue between runs.
    static constexpr const char* SERVER_TO_UPDATE_DATA = "SERVER_DATA";
    /// The server's time at the last change that was queued.
    static constexpr const char* SERVER_SAVED_TIMESTAMP = "SERVER_SAVED_TIMESTAMP";
    static constexpr float SERVER_UPDATE_DELAY = 5.0f;  // seconds for changes to gather into a batch
    static constexpr double WRITE_DELAY = 1;            // real seconds from a change to its file

    static PlayerPrefsManager& Instance();

    void Init(const std::string& userId);
    void Save();
    /// Saves, and closes the store until the next `Init`.
    void Clear(bool& removeOnClear) override;
    /// Merges the server's copy in, then whatever an earlier run left unsent, if that is newer.
    void SyncWithServer(const PreferenceEntries& serverPrefs);

    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteKeyFromServer(const std::string& key);

    [[nodiscard]] static bool GetBool(const std::string& key, bool defaultValue = false);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
    [[nodiscard]] static double GetDouble(const std::string& key);
    /// A value that cannot be read gives the empty string.
    [[nodiscard]] static std::optional<std::string> GetString(const std::string& key);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue);
    /// A value that cannot be read gives an empty `T`.
    template <class T>
    [[nodiscard]] static std::optional<T> GetObject(const std::string& key) {
        const std::optional<std::string> bytes = Instance().ReadReference(key);
        return bytes ? base::json::TryDecode<std::optional<T>>(*bytes).value_or(std::optional<T>(T{})) : std::nullopt;
    }
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T>> GetArray(const std::string& key) {
        return GetObject<std::vector<T>>(key);
    }

    static void SetBool(const std::string& key, bool value) { SetPrimitive(key, value, Mode::Memory); }
    static void SetBoolAndSave(const std::string& key, bool value) { SetPrimitive(key, value, Mode::File); }
    static void SetBoolToServer(const std::string& key, bool value) { SetPrimitive(key, value, Mode::Server); }
    static void SetInt(const std::string& key, int value) { SetPrimitive(key, value, Mode::Memory); }
    static void SetIntAndSave(const std::string& key, int value) { SetPrimitive(key, value, Mode::File); }
    static void SetIntToServer(const std::string& key, int value) { SetPrimitive(key, value, Mode::Server); }
    static void SetFloat(const std::string& key, float value) { SetPrimitive(key, value, Mode::Memory); }
    static void SetFloatAndSave(const std::string& key, float value) { SetPrimitive(key, value, Mode::File); }
    static void SetFloatToServer(const std::string& key, float value) { SetPrimitive(key, value, Mode::Server); }
    static void SetDouble(const std::string& key, double value) { SetPrimitive(key, value, Mode::Memory); }

    // These do nothing before the first `Init`.
    static void SetString(const std::string& key, std::string_view value);
    static void SetStringAndSave(const std::string& key, std::string_view value);
    static void SetStringToServer(const std::string& key, std::string_view value);
    template <class T>
    static void SetObject(const std::string& key, const T& value) {
        Instance().StoreReference(key, base::json::Encode(value), Mode::Memory);
    }
    template <class T>
    static void SetObjectAndSave(const std::string& key, const T& value) {
        Instance().StoreReference(key, base::json::Encode(value), Mode::File);
    }
    template <class T>
    static void SetObjectToServer(const std::string& key, const T& value) {
        Instance().StoreReference(key, base::json::Encode(value), Mode::Server);
    }
    template <class T>
    static void SetArray(const std::string& key, const std::vector<T>& values) {
        SetObject(key, values);
    }
    template <class T>
    static void SetArrayAndSave(const std::string& key, const std::vector<T>& values) {
        SetObjectAndSave(key, values);
    }
    template <class T>
    static void SetArrayToServer(const std::string& key, const std::vector<T>& values) {
        SetObjectToServer(key, values);
    }

private:
    enum class Mode { Memory, File, Server };

    template <class T>
    static void SetPrimitive(const std::string& key, T value, Mode mode) {
        Instance().StorePrimitive(key, base::json::Encode(value), mode);
    }
    template <class T>
    [[nodiscard]] T ReadPrimitive(const std::string& key, T defaultValue) const;
    void StorePrimitive(const std::string& key, std::string bytes, Mode mode);
    [[nodiscard]] std::optional<std::string> ReadReference(const std::string& key) const;
    void StoreReference(const std::string& key, std::string bytes, Mode mode);

    [[nodiscard]] std::filesystem::path PathOf(const std::string& key) const;
    void ListSavedKeys(const std::string& userId);
    [[nodiscard]] PreferenceEntries ReadPrimitivesFile() const;
    void SavePrimitives() const;
    void SaveEntry(const std::string& key, const std::optional<PreferenceBytes>& value) const;

    void Close();
    /// A key, or `PRIMITIVES_FILE`, whose file no longer holds what memory does.
    void MarkUnwritten(const std::string& key);
    base::Task WriteChanges();
    void SaveOnQuit();
    void SaveOnPause(bool paused);
    void SaveOnFocus(bool focused);

    // The backup, in preference_backup.cpp.
    base::Task UpdateValuesOnServer();
    void QueueChange(const std::string& key, std::optional<PreferenceBytes> value, bool isPrimitive);
    void Stamp();
    void Requeue(const PreferenceEntries& olderEntries);
    void Merge(const PreferenceEntries& entries);
    void LoadUnsentData();
    void SaveUnsentData();

    PreferenceEntries _primitiveTypes;  // each value is JSON text
    PreferenceEntries _referenceTypes;  // what was written or deleted since `Init`
    std::set<std::string> _savedKeys;   // what had a file at `Init`
    std::string _filePathFormat;        // a file's path up to its key
    bool _isOpen = false;
    bool _savedOnQuit = false;  // no later save is coming, so every write goes to its file
    std::set<std::string> _unwritten;
    base::TaskHandle _writeCoroutine;

    PreferenceEntries _valuesToUpdate;
    PreferenceEntries _batchInFlight;    // until the server has confirmed or refused it
    PreferenceEntries _earlyPrimitives;  // queued before the server's copy arrived, and so newer than it
    bool _unsentDataLoaded = false;
    base::TaskHandle _serverUpdateCoroutine;
};

}  // namespace tidecrown
