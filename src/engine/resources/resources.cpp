/*
 * Holds the built-in assets as one global source over files on disk. Mount starts a new source and
 * lists each folder in turn; reads then go through the disk paths noted at that time, so a file
 * added to a folder later is not found until the next Mount.
 */
#include "engine/resources/resources.h"

#include "base/files.h"
#include "base/globals.h"

namespace engine {
namespace {

/// The files that some folders held when they were mounted.
class FolderSource final : public AssetSource {
public:
    void AddFolder(const std::filesystem::path& folder) {
        // A folder that cannot be opened sets this instead of throwing, and adds no files.
        std::error_code absent;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, absent)) {
            // is_regular_file follows links, so links need a test of their own.
            if (entry.is_regular_file() && !entry.is_symlink()) {
                const std::string name = entry.path().lexically_relative(folder).generic_string();
                // A later folder overwrites the same name. Where only the case differs, both paths
                // stay here, but AddFile keeps the later spelling, and that leads to the later
                // file.
                _paths[name] = entry.path().string();
                AddFile(name);
            }
        }
    }

    [[nodiscard]] std::optional<std::filesystem::path> PathOnDisk(const std::string& name) const override {
        const auto found = _paths.find(name);
        return found == _paths.end() ? std::nullopt : std::optional<std::filesystem::path>(found->second);
    }

    [[nodiscard]] std::function<std::string()> ReaderOf(const std::string& name) override {
        // Holds copies and not the source, and reads the disk anew on each call.
        return [name, path = _paths.at(name)] { return Read(name, path); };
    }

private:
    static std::string Read(const std::string& name, const std::filesystem::path& path) {
        try {
            return base::ReadFile(path);
        } catch (const base::FileError& error) {
            throw AssetError(name, error.what());
        }
    }

    std::string ReadFile(const std::string& name) override { return Read(name, _paths.at(name)); }
    std::string ReadFileStart(const std::string& name, size_t bytes) override {
        try {
            return base::ReadFileStart(_paths.at(name), bytes);
        } catch (const base::FileError& error) {
            throw AssetError(name, error.what());
        }
    }

    std::map<std::string, std::string> _paths;
};

struct Mounted {
    base::Ref<FolderSource> source = base::Make<FolderSource>();
};

}  // namespace

void Resources::Mount(const std::vector<std::filesystem::path>& folders) {
    Mounted& mounted = base::Global<Mounted>();
    // The old source goes unless something else holds a Ref to it, so a reference from Source()
    // must not be kept across this.
    mounted = {};
    for (const std::filesystem::path& folder : folders) {
        mounted.source->AddFolder(folder);
    }
}

AssetSource& Resources::Source() {
    return *base::Global<Mounted>().source;
}

}  // namespace engine
