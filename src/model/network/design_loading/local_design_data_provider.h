#pragma once

#include <string_view>

#include "model/network/design_loading/base_design_data_provider.h"

namespace tidecrown {

class DesignDataFileSystem;
class DesignDataVersionManager;

/// Serves the cached texts, which it holds in memory while a load lasts. It answers at once.
class LocalDesignDataProvider final : public BaseDesignDataProvider {
public:
    LocalDesignDataProvider(base::Ref<DesignDataFileSystem> files, base::Ref<DesignDataVersionManager> versions)
        : _files(std::move(files)), _versions(std::move(versions)) {}

    /// Reads these files' texts and versions from the cache. A damaged one counts as not cached.
    void LoadLocalData(const std::vector<std::string>& fileNames);
    void ClearLocalData() { _localDesignData.clear(); }

    [[nodiscard]] bool HasFile(std::string_view fileName);
    /// Caches a downloaded text under its table's local version.
    void SaveFile(std::string_view fileName, const std::string& text);

private:
    void LoadFile(const std::string& fileName) override;
    void ReadCacheFile(const std::string& name);
    void WriteData(std::string_view fileName, const std::string& text);
    void DeleteFromPlayerPrefs(std::string_view fileName);

    base::Ref<DesignDataFileSystem> _files;
    base::Ref<DesignDataVersionManager> _versions;
    base::OrderedMap<std::string, std::string> _localDesignData;  // by name without extension
};

}  // namespace tidecrown
