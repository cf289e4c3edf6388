#pragma once

#include <filesystem>
#include <memory>

#include "engine/resources/asset_source.h"

namespace engine {

/// A zip archive of assets with a "manifest.json": {"name": "...", "assets": ["path", ...], "dependencies": [...]}.
/// What its assets refer to is looked for in the bundle, then among the built-in resources.
class Bundle final : public AssetSource {
public:
    /// These throw `AssetError` for anything but a sound archive with a manifest. One from a file keeps the file open
    /// and reads each asset from it when it is asked for, so that the archive is not held in memory.
    static base::Ref<Bundle> FromFile(const std::filesystem::path& file);
    static base::Ref<Bundle> FromBytes(std::string bytes, const std::string& nameInErrors);

    Bundle();
    ~Bundle() override;

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// As the manifest lists them.
    [[nodiscard]] const std::vector<std::string>& AssetPaths() const { return _assetPaths; }
    [[nodiscard]] const std::vector<std::string>& Dependencies() const { return _dependencies; }

    /// Reads from the archive, which the reader keeps open.
    [[nodiscard]] std::function<std::string()> ReaderOf(const std::string& name) override;

private:
    struct Archive;

    std::string ReadFile(const std::string& name) override;
    void ListFiles();
    void ReadManifest();

    std::shared_ptr<Archive> _archive;
    std::string _name;
    std::vector<std::string> _assetPaths;
    std::vector<std::string> _dependencies;
};

}  // namespace engine
