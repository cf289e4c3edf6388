/*
 * Keeps the logged-in player's preferences in memory and mirrors them to files. `Init` opens the
 * store for one user, and `Close` flushes and empties it. Setters change the maps and either write
 * at once or mark the key in `_unwritten`, which the `WriteChanges` coroutine, the pause, focus
 * and quit handlers and `Close` bring to disk. These writes end in `SaveEntry`, which touches a
 * file only when its contents differ. Getters look in memory first; strings and objects then fall
 * back to the files that existed at `Init`.
 */
#include "model/network/preferences/player_prefs_manager.h"

#include "base/files.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/text.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "platform/disk.h"
#include "platform/folders.h"

namespace tidecrown {
namespace {

constexpr std::string_view FILE_EXTENSION = ".bin";

}  // namespace

PlayerPrefsManager& PlayerPrefsManager::Instance() {
    return base::Global<PlayerPrefsManager>();
}

void PlayerPrefsManager::Init(const std::string& userId) {
    // If a player's store is still open, it is saved here, before `_filePathFormat` moves on to
    // the new player's files.
    Close();
    RestartManager::Instance().Add(this);
    _filePathFormat = (platform::Folders::Data() / userId).string();
    ListSavedKeys(userId);
    _primitiveTypes = ReadPrimitivesFile();
    std::error_code ignored;
    if (!std::filesystem::exists(PathOf(PRIMITIVES_FILE), ignored)) {
        SaveEntry(PRIMITIVES_FILE, PreferenceBytes{});
    }
    _isOpen = true;

    IGameFlow& flow = Flow();
    flow.applicationQuitEvent.Add(this, &PlayerPrefsManager::SaveOnQuit);
    flow.applicationPauseEvent.Add(this, &PlayerPrefsManager::SaveOnPause);
    flow.applicationFocusChangeEvent.Add(this, &PlayerPrefsManager::SaveOnFocus);
    _serverUpdateCoroutine = CoroutineManager::Instance().StartCoroutine(UpdateValuesOnServer());
    _writeCoroutine = CoroutineManager::Instance().StartCoroutine(WriteChanges());
}

void PlayerPrefsManager::Clear(bool& removeOnClear) {
    removeOnClear = true;
    Close();
}

void PlayerPrefsManager::Close() {
    if (_isOpen) {
        _serverUpdateCoroutine.Stop();
        _writeCoroutine.Stop();
        // Must run before `_isOpen` turns false and the maps are cleared: in a closed store
        // `SavePrimitives` starts from the file's contents, so primitives deleted since the last
        // save would come back.
        Save();
        SaveUnsentData();
        IGameFlow& flow = Flow();
        flow.applicationQuitEvent.RemoveAll(this);
        flow.applicationPauseEvent.RemoveAll(this);
        flow.applicationFocusChangeEvent.RemoveAll(this);
    }
    // `_filePathFormat` is kept, so values set before the next `Init` still go to this player's
    // files.
    _isOpen = false;
    _primitiveTypes.clear();
    _referenceTypes.clear();
    _savedKeys.clear();
    _valuesToUpdate.clear();
    _earlyPrimitives.clear();
    _unwritten.clear();
}

void PlayerPrefsManager::Save() {
    SavePrimitives();
    for (const auto& [key, value] : _referenceTypes) {
        SaveEntry(key, value);
    }
    _unwritten.clear();
}

void PlayerPrefsManager::MarkUnwritten(const std::string& key) {
    _unwritten.insert(key);
}

base::Task PlayerPrefsManager::WriteChanges() {
    while (true) {
        co_await base::Until([this] { return !_unwritten.empty(); });
        // Counts from the first unwritten change and is not restarted by later ones, so steady
        // changes cannot put off the write forever; those made meanwhile join the same round.
        co_await base::RealSeconds(WRITE_DELAY);
        for (const std::string& key : std::exchange(_unwritten, {})) {
            if (key == PRIMITIVES_FILE) {
                SavePrimitives();
            } else if (const auto* value = _referenceTypes.Find(key)) {
                SaveEntry(key, *value);
            }
        }
    }
}

void PlayerPrefsManager::SaveOnQuit() {
    Save();
    _savedOnQuit = true;
    SaveUnsentData();
}

void PlayerPrefsManager::SaveOnPause(bool paused) {
    if (paused) {
        Save();
    }
}

void PlayerPrefsManager::SaveOnFocus(bool focused) {
    SaveOnPause(!focused);
}

bool PlayerPrefsManager::HasKey(const std::string& key) {
    const PlayerPrefsManager& store = Instance();
    // An entry in memory outranks `_savedKeys`, which still lists a key deleted since `Init`.
    if (const auto* entry = store._referenceTypes.Find(key)) {
        return entry->has_value();
    }
    return store._primitiveTypes.contains(key) || store._savedKeys.contains(key);
}

void PlayerPrefsManager::DeleteKey(const std::string& key) {
    PlayerPrefsManager& store = Instance();
    if (store._primitiveTypes.erase(key)) {
        store.MarkUnwritten(PRIMITIVES_FILE);
        return;
    }
    if (store._savedKeys.contains(key) || store._referenceTypes.contains(key)) {
        // The empty entry stays as a mark of deletion: without it, reads would fall back to
        // `_savedKeys` and the old file, and `WriteChanges` would find nothing to remove.
        store._referenceTypes[key] = std::nullopt;
        if (store._savedOnQuit || !store._isOpen) {
            store.SaveEntry(key, std::nullopt);
        } else {
            store.MarkUnwritten(key);
        }
    } else {
        base::Log::Info("The key you are trying to delete doesn't exist: {}", key);
    }
}

template <class T>
T PlayerPrefsManager::ReadPrimitive(const std::string& key, T defaultValue) const {
    const std::optional<PreferenceBytes> value = _primitiveTypes.ValueOr(key);
    // Two layers of optional: the outer is empty when the text does not decode as a `T`, the inner
    // when it holds JSON null. Either way, as for a missing key, the caller gets `defaultValue`.
    const auto decoded = value ? base::json::TryDecode<std::optional<T>>(value->bytes) : std::nullopt;
    return decoded && *decoded ? **decoded : defaultValue;
}

bool PlayerPrefsManager::GetBool(const std::string& key, bool defaultValue) {
    return Instance().ReadPrimitive(key, defaultValue);
}

int PlayerPrefsManager::GetInt(const std::string& key, int defaultValue) {
    return Instance().ReadPrimitive(key, defaultValue);
}

float PlayerPrefsManager::GetFloat(const std::string& key, float defaultValue) {
    return Instance().ReadPrimitive(key, defaultValue);
}

double PlayerPrefsManager::GetDouble(const std::string& key) {
    return Instance().ReadPrimitive(key, 0.0);
}

std::optional<std::string> PlayerPrefsManager::GetString(const std::string& key) {
    const std::optional<std::string> bytes = Instance().ReadReference(key);
    return bytes ? std::optional(DecodeStringRecord(*bytes).value_or("")) : std::nullopt;
}

std::string PlayerPrefsManager::GetString(const std::string& key, const std::string& defaultValue) {
    // The default stands in only for a missing or deleted key; a record that cannot be decoded has
    // already become the empty string.
    return GetString(key).value_or(defaultValue);
}

void PlayerPrefsManager::SetString(const std::string& key, std::string_view value) {
    Instance().StoreReference(key, EncodeStringRecord(value), Mode::Memory);
}

void PlayerPrefsManager::SetStringAndSave(const std::string& key, std::string_view value) {
    Instance().StoreReference(key, EncodeStringRecord(value), Mode::File);
}

void PlayerPrefsManager::SetStringToServer(const std::string& key, std::string_view value) {
    Instance().StoreReference(key, EncodeStringRecord(value), Mode::Server);
}

void PlayerPrefsManager::StorePrimitive(const std::string& key, std::string bytes, Mode mode) {
    const PreferenceBytes value{std::move(bytes)};
    _primitiveTypes[key] = value;
    if (mode == Mode::Server) {
        Stamp();
        QueueChange(key, value, true);
    }
    // While the store is closed, between a restart and the next login, nothing would save it later.
    if (mode == Mode::File || _savedOnQuit || !_isOpen) {
        SavePrimitives();
    } else {
        MarkUnwritten(PRIMITIVES_FILE);
    }
}

std::optional<std::string> PlayerPrefsManager::ReadReference(const std::string& key) const {
    if (const auto* entry = _referenceTypes.Find(key)) {
        return *entry ? std::optional((*entry)->bytes) : std::nullopt;
    }
    return _savedKeys.contains(key) ? base::TryReadFile(PathOf(key)) : std::nullopt;
}

void PlayerPrefsManager::StoreReference(const std::string& key, std::string bytes, Mode mode) {
    if (_filePathFormat.empty()) {
        return;
    }
    const PreferenceBytes value{std::move(bytes)};
    _referenceTypes[key] = value;
    if (mode == Mode::Server) {
        Stamp();
        QueueChange(key, value, false);
    }
    if (mode == Mode::File || _savedOnQuit || !_isOpen) {
        SaveEntry(key, value);
        _unwritten.erase(key);
    } else {
        MarkUnwritten(key);
    }
}

std::filesystem::path PlayerPrefsManager::PathOf(const std::string& key) const {
    // Joined as strings, since the user's id and the key form one file name: id 42 and key Volume
    // give 42Volume.bin, where appending to a path would put a separator between them.
    return (_filePathFormat + key).append(FILE_EXTENSION);
}

void PlayerPrefsManager::ListSavedKeys(const std::string& userId) {
    // With an error code the iterator does not throw for a missing folder but starts at its end,
    // so no keys are listed.
    std::error_code noFolderYet;
    for (const auto& file : std::filesystem::directory_iterator(platform::Folders::Data(), noFolderYet)) {
        const std::string name = file.path().stem().string();
        if (file.path().extension() == FILE_EXTENSION && name.starts_with(userId) &&
            !base::Contains(name, PRIMITIVES_FILE)) {
            // For id 42, the file 42Volume.bin has the stem 42Volume, and cutting off the id
            // leaves the key Volume.
            _savedKeys.insert(name.substr(userId.size()));
        }
    }
}

PreferenceEntries PlayerPrefsManager::ReadPrimitivesFile() const {
    PreferenceEntries primitives;
    ApplyChanges(primitives, DecodeEntries(base::TryReadFile(PathOf(PRIMITIVES_FILE)).value_or("")));
    return primitives;
}

void PlayerPrefsManager::SavePrimitives() const {
    if (_filePathFormat.empty()) {
        return;
    }
    // Between a restart and the next login, memory holds only what was set since the restart.
    PreferenceEntries primitives = _isOpen ? PreferenceEntries{} : ReadPrimitivesFile();
    // An open store writes just what memory holds, so deleted keys vanish from the file. A closed
    // one lays memory over the file: a=1, b=2 on disk and b=3 in memory are saved as a=1, b=3.
    ApplyChanges(primitives, _primitiveTypes);
    SaveEntry(PRIMITIVES_FILE, EncodeEntries(primitives));
}

void PlayerPrefsManager::SaveEntry(const std::string& key, const std::optional<PreferenceBytes>& value) const {
    if (!base::IsPlainFileName(key)) {
        base::Log::Warning("[PlayerPrefs] The key \"{}\" cannot be saved: it is no plain file name", key);
        return;
    }
    // A full disk costs the player a preference, not the session.
    try {
        if (!value) {
            // Removing a file that is not there is no error, so a key that was never written can
            // be deleted too.
            std::filesystem::remove(PathOf(key));
        } else if (base::TryReadFile(PathOf(key)) != value->bytes) {
            base::WriteFile(PathOf(key), value->bytes);
        }
    } catch (const std::runtime_error& error) {
        platform::ReportFailedWrite(error);
    }
}

}  // namespace tidecrown
