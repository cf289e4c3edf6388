/*
 * Decides for each table whether its cached text is still current, by comparing the signature from
 * the server's list with the one stored beside the text. The local signatures must be read from
 * the cache before the first comparison. A download then replaces its local entry, and the new
 * text is saved under that.
 */
#include "model/network/design_loading/design_data_version_manager.h"

#include "base/json.h"
#include "model/network/design_loading/design_data_file_system.h"
#include "model/network/design_loading/local_design_data_provider.h"
#include "model/network/local_config.h"
#include "platform/preferences.h"

namespace tidecrown {

namespace {

struct VersionSource {
    std::string signature;
};
JSON_FIELDS(VersionSource, signature);

// "units.json" and "units" both give "units_version".
std::string VersionKey(std::string_view name) {
    return DesignDataFileSystem::RemoveFileExtension(name) + DesignDataVersionManager::VERSION_SUFIX;
}

}  // namespace

void DesignDataVersionManager::SetRemoteVersions(std::string_view text) {
    _remoteVersions.clear();
    for (const auto& [fileName, version] : base::json::Decode<base::OrderedMap<std::string, VersionSource>>(text)) {
        // An entry with an empty signature is treated as if the server had not listed the file.
        if (!version.signature.empty()) {
            _remoteVersions[fileName] = version.signature;
        }
    }
}

bool DesignDataVersionManager::IsLocalVersionOutdated(std::string_view fileName, LocalDesignDataProvider& cache) {
    const ServerConfiguration* server = LocalConfig::GetCurrentServerConfiguration();
    // `HasVersion` must run before `HasFile`. Both move old data out of the preferences, and
    // `HasFile` writes a moved text to the cache under the version that `HasVersion` has just
    // taken over.
    if (!server || !server->LoadGameDesignDataFromAmazon || !HasVersion(VersionKey(fileName)) ||
        !cache.HasFile(fileName)) {
        return true;
    }
    // With "a1" cached, a listed "b2" means outdated and a listed "a1" means current. A file that
    // the server does not list is current too.
    const std::string* signature = _remoteVersions.Find(fileName);
    return signature && *signature != GetLocalVersion(fileName);
}

void DesignDataVersionManager::UpdateLocalVersion(std::string_view fileName) {
    AddLocalVersion(fileName, _remoteVersions.ValueOr(fileName));
}

void DesignDataVersionManager::AddLocalVersion(std::string_view name, std::string version) {
    _localVersions[VersionKey(name)] = std::move(version);
}

std::string DesignDataVersionManager::GetLocalVersion(std::string_view name) const {
    return _localVersions.ValueOr(VersionKey(name));
}

bool DesignDataVersionManager::HasVersion(const std::string& versionKey) {
    // Earlier clients kept the versions in the preferences.
    if (platform::Preferences::HasKey(versionKey)) {
        // `TryAdd` lets a version that came with the cache file win over the one in the
        // preferences.
        _localVersions.TryAdd(versionKey, platform::Preferences::GetString(versionKey));
        platform::Preferences::DeleteKey(versionKey);
    }
    return _localVersions.contains(versionKey);
}

}  // namespace tidecrown
