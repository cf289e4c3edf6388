/*
 * Answers requests from a map of cached texts, while the file system holds the lasting copies and
 * the version manager their signatures. `LoadLocalData` has to run first, as it fills both the map
 * and the signatures. Even a lookup can change state, because it moves a text still found in the
 * preferences into the map and the cache.
 */
#include "model/network/design_loading/local_design_data_provider.h"

#include "base/log.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/design_data_version_manager.h"
#include "platform/preferences.h"

namespace tidecrown {

void LocalDesignDataProvider::LoadLocalData(const std::vector<std::string>& fileNames) {
    // Texts and versions are cleared together, so that no signature of an earlier load is matched
    // with a newly read text.
    _versions->ClearLocalVersion();
    ClearLocalData();
    for (const std::string& fileName : fileNames) {
        // Caught per file, so one damaged file costs only its own table a download.
        try {
            ReadCacheFile(DesignDataFileSystem::RemoveFileExtension(fileName));
        } catch (const std::exception& error) {
            base::Log::Info("Exception while trying to read local data file {}: {}", fileName, error.what());
        }
    }
}

void LocalDesignDataProvider::ReadCacheFile(const std::string& name) {
    if (DesignDataFileSystem::ExistFile(name)) {
        // Decoding comes first: if it throws, neither version nor text is recorded.
        LocalDesignData cached = DesignDataFileSystem::LoadDesignFile(name);
        _versions->AddLocalVersion(name, std::move(cached.Version));
        _localDesignData[name] = std::move(cached.Data);
    }
}

bool LocalDesignDataProvider::HasFile(std::string_view fileName) {
    // Comes before the lookup so that a text just moved counts as cached.
    DeleteFromPlayerPrefs(fileName);
    return _localDesignData.contains(DesignDataFileSystem::RemoveFileExtension(fileName));
}

void LocalDesignDataProvider::LoadFile(const std::string& fileName) {
    if (HasFile(fileName)) {
        OnFileWasLoaded(fileName, _localDesignData.at(DesignDataFileSystem::RemoveFileExtension(fileName)));
    } else {
        OnFileLoadError(fileName, "Can not load " + fileName + " locally");
    }
}

void LocalDesignDataProvider::SaveFile(std::string_view fileName, const std::string& text) {
    platform::Preferences::DeleteKey(fileName);
    WriteData(fileName, text);
}

void LocalDesignDataProvider::WriteData(std::string_view fileName, const std::string& text) {
    _files->WriteLocalData(DesignDataFileSystem::RemoveFileExtension(fileName),
                           {_versions->GetLocalVersion(fileName), text});
}

void LocalDesignDataProvider::DeleteFromPlayerPrefs(std::string_view fileName) {
    // Earlier clients kept the texts in the preferences. Such a text moves into the cache.
    if (!platform::Preferences::HasKey(fileName)) {
        return;
    }
    const std::string text = platform::Preferences::GetString(fileName);
    // A text read from the cache file wins; the one from the preferences is then simply dropped.
    if (_localDesignData.TryAdd(DesignDataFileSystem::RemoveFileExtension(fileName), text)) {
        WriteData(fileName, text);
    }
    platform::Preferences::DeleteKey(fileName);
}

}  // namespace tidecrown
