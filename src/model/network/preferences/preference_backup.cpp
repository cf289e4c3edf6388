/*
 * Keeps the player's preferences mirrored on the game server. Changes gather in one queue, which a
 * loop sends in batches; a batch stays in `_batchInFlight` until the server confirms it, and
 * otherwise goes back under the newer changes. Unsent changes can be saved locally, and after a
 * login they compete with the server's copy by timestamp. Primitives travel as one encoded entry,
 * so a change to one queues them together.
 */
#include "base/files.h"
#include "base/log.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/network/server_clock.h"

namespace tidecrown {
namespace {

/// 0 when the entries hold no primitives, or those no stamp.
double GetLocalTimestamp(const PreferenceEntries& entries) {
    const auto primitives = entries.ValueOr(PlayerPrefsManager::PRIMITIVES_FILE);
    const auto stamp = primitives ? DecodeEntries(primitives->bytes).ValueOr(PlayerPrefsManager::SERVER_SAVED_TIMESTAMP)
                                  : std::nullopt;
    return stamp ? base::json::TryDecode<double>(stamp->bytes).value_or(0) : 0;
}

}  // namespace

void PlayerPrefsManager::DeleteKeyFromServer(const std::string& key) {
    PlayerPrefsManager& store = Instance();
    if (store._primitiveTypes.contains(key)) {
        // The empty value must stand here while `QueueChange` encodes the primitives, so that the
        // snapshot carries the deletion; then the local entry may go. Erased first, the key would
        // just be absent, which `ApplyChanges` takes as unchanged.
        store._primitiveTypes[key] = std::nullopt;
        store.QueueChange(key, std::nullopt, true);
        store._primitiveTypes.erase(key);
        store.MarkUnwritten(PRIMITIVES_FILE);
    } else {
        DeleteKey(key);
        store.QueueChange(key, std::nullopt, false);
    }
}

void PlayerPrefsManager::Stamp() {
    _primitiveTypes[SERVER_SAVED_TIMESTAMP] = PreferenceBytes{base::json::Encode(ServerClock::Approximate())};
    MarkUnwritten(PRIMITIVES_FILE);
    _valuesToUpdate[PRIMITIVES_FILE] = EncodeEntries(_primitiveTypes);
}

void PlayerPrefsManager::QueueChange(const std::string& key, std::optional<PreferenceBytes> value, bool isPrimitive) {
    if (isPrimitive) {
        _valuesToUpdate[PRIMITIVES_FILE] = EncodeEntries(_primitiveTypes);
        // Until the saved data is loaded, the single change is kept as well: `SyncWithServer`
        // passes over the early snapshot and replays these on the server's values.
        if (!_unsentDataLoaded) {
            _earlyPrimitives[key] = std::move(value);
        }
    } else {
        _valuesToUpdate[key] = std::move(value);
    }
    if (_savedOnQuit) {
        SaveUnsentData();
    }
}

base::Task PlayerPrefsManager::UpdateValuesOnServer() {
    const auto onSaved = Guarded([this](const std::string&) {
        _batchInFlight.clear();
        // Before it is loaded, the saved data may hold changes that were not in this batch, so it
        // must outlive the confirmation.
        if (_unsentDataLoaded) {
            DeleteKey(SERVER_TO_UPDATE_DATA);
        }
    });
    const auto onRefused = Guarded([this](int) { Requeue(std::exchange(_batchInFlight, {})); });
    while (true) {
        co_await base::Until([this] { return !_valuesToUpdate.empty(); });
        co_await base::Seconds(SERVER_UPDATE_DELAY);
        // A batch that ended in a popup was neither confirmed nor refused.
        Requeue(_batchInFlight);
        _batchInFlight = std::exchange(_valuesToUpdate, {});
        co_await Requests().SetPlayerPrefsEntry(_batchInFlight, onSaved, onRefused);
        co_await base::NextFrame();
    }
}

// An entry already queued wins: with a=2 queued, the older entries a=1 and b=5 leave a=2 and b=5.
void PlayerPrefsManager::Requeue(const PreferenceEntries& olderEntries) {
    for (const auto& [key, value] : olderEntries) {
        _valuesToUpdate.TryAdd(key, value);
    }
}

void PlayerPrefsManager::SyncWithServer(const PreferenceEntries& serverPrefs) {
    PreferenceEntries queuedSinceLogin = _valuesToUpdate;
    // Say a=3 locally, the player sets b=1, and the server has a=5. Merging the queued snapshot
    // {a=3, b=1} would undo a=5, so it is left out and the early change b=1 alone is applied
    // later.
    const bool primitivesQueued = queuedSinceLogin.erase(PRIMITIVES_FILE);

    Merge(serverPrefs);
    LoadUnsentData();

    Merge(queuedSinceLogin);
    ApplyChanges(_primitiveTypes, std::exchange(_earlyPrimitives, {}));
    MarkUnwritten(PRIMITIVES_FILE);
    if (primitivesQueued) {
        // The queued primitives replace the server's as a whole, so they must now include its values.
        Stamp();
    }
}

void PlayerPrefsManager::Merge(const PreferenceEntries& entries) {
    for (const auto& [key, value] : entries) {
        if (key == PRIMITIVES_FILE) {
            ApplyChanges(_primitiveTypes, DecodeEntries(value ? value->bytes : ""));
            MarkUnwritten(PRIMITIVES_FILE);
        } else if (base::IsPlainFileName(key)) {
            _referenceTypes[key] = value;
            MarkUnwritten(key);
        } else {
            base::Log::Warning("[PlayerPrefs] Skipped the backup's key \"{}\": it is no plain file name", key);
        }
    }
}

void PlayerPrefsManager::LoadUnsentData() {
    const PreferenceEntries unsent = DecodeEntries(ReadReference(SERVER_TO_UPDATE_DATA).value_or(""));
    // The server's stamp must be merged before this. If it is 100, saved data stamped 120 is
    // merged and queued again, and data stamped 100 is ignored.
    if (GetDouble(SERVER_SAVED_TIMESTAMP) < GetLocalTimestamp(unsent)) {
        Merge(unsent);
        Requeue(unsent);
    }
    _unsentDataLoaded = true;
}

void PlayerPrefsManager::SaveUnsentData() {
    // The order is newest first, as `Requeue` does not overwrite: the queue, then the batch, then
    // the file.
    Requeue(std::exchange(_batchInFlight, {}));
    // From here on the file holds what the queue does not.
    if (!std::exchange(_unsentDataLoaded, false)) {
        Requeue(DecodeEntries(ReadReference(SERVER_TO_UPDATE_DATA).value_or("")));
    }
    SetObjectAndSave(SERVER_TO_UPDATE_DATA, std::exchange(_valuesToUpdate, {}));
}

}  // namespace tidecrown
