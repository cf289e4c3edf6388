/*
 * Serves the entries of a zip archive as an asset source. Both factories set the label, open the
 * archive, list its entries with AddFile and then read the manifest; from then on the loads of the
 * base class come back through ReadFile to Archive::Read. The archive is shared with the readers
 * that ReaderOf hands out, so it stays open until the bundle and the last of them are gone.
 */
#include "engine/resources/bundle.h"

#include <mutex>

#include <zip.h>

#include "base/json.h"

namespace engine {
namespace {

// 128 << 20 is 134,217,728 bytes, or 128 MiB, for one unpacked entry.
constexpr zip_uint64_t MAX_FILE_SIZE = 128 << 20;

struct Manifest {
    std::string name;
    std::vector<std::string> assets;
    std::vector<std::string> dependencies;
};
JSON_FIELDS(Manifest, name, assets, dependencies);

}  // namespace

// The order of the members matters: `zip` reads straight from `bytes`, so it is declared later and
// thus destroyed first. `bytes` must not change once the archive is open.
struct Bundle::Archive {
    std::string label;
    std::string bytes;  // empty for an archive read from its file
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip{nullptr, &zip_discard};
    mutable std::mutex mutex;

    void Open(const std::filesystem::path* file) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = file ? zip_source_file_create(file->c_str(), 0, -1, &error)
                                    : zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        zip.reset(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
        // Copied before zip_error_fini, which may free the text.
        const std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (!zip) {
            // An opened archive owns its source; after a failure it is still ours to free.
            zip_source_free(source);
            throw AssetError(label, problem);
        }
    }

    std::string Read(const std::string& name) const {
        // Readers of its assets may read on other threads than the main one, and the archive reads on one file.
        const std::scoped_lock lock(mutex);
        const std::string where = label + '/' + name;
        zip_stat_t facts;
        // Declared after the lock, so the entry is closed while the archive is still held.
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip.get(), name.c_str(), 0),
                                                                      &zip_fclose);
        if (!file || zip_stat(zip.get(), name.c_str(), 0, &facts) != 0) {
            throw AssetError(where, zip_strerror(zip.get()));
        }
        // Checked before the string below is allocated at the size that the archive states.
        if (facts.size > MAX_FILE_SIZE) {
            throw AssetError(where, "it is too large");
        }
        // The checksum is only compared on reading past the end.
        std::string content(facts.size, '\0');
        // Reading one byte more must give 0: a 1 means more data than stated, and -1 an error such
        // as a wrong checksum.
        char beyond = 0;
        if (zip_fread(file.get(), content.data(), facts.size) != static_cast<zip_int64_t>(facts.size) ||
            zip_fread(file.get(), &beyond, 1) != 0) {
            throw AssetError(where, "it is damaged");
        }
        return content;
    }
};

Bundle::Bundle() : _archive(std::make_shared<Archive>()) {}
Bundle::~Bundle() = default;

base::Ref<Bundle> Bundle::FromFile(const std::filesystem::path& file) {
    base::Ref<Bundle> bundle = base::Make<Bundle>();
    bundle->_archive->label = file.string();
    // The archive keeps its file open and reads an asset from it when the asset is asked for.
    bundle->_archive->Open(&file);
    bundle->ListFiles();
    return bundle;
}

base::Ref<Bundle> Bundle::FromBytes(std::string bytes, const std::string& nameInErrors) {
    base::Ref<Bundle> bundle = base::Make<Bundle>();
    Archive& archive = *bundle->_archive;
    archive.label = nameInErrors;
    // Moved into place before opening, as the zip source keeps a pointer to these bytes.
    archive.bytes = std::move(bytes);
    archive.Open(nullptr);
    bundle->ListFiles();
    return bundle;
}

void Bundle::ListFiles() {
    zip_t* zip = _archive->zip.get();
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip, 0); ++index) {
        if (const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(index), 0)) {
            AddFile(name);
        }
    }
    ReadManifest();
}

// Asks the archive directly, so the entry must be called exactly "manifest.json", in lower case
// and at the top level.
void Bundle::ReadManifest() {
    try {
        Manifest manifest = base::json::Decode<Manifest>(ReadFile("manifest.json"));
        _name = std::move(manifest.name);
        _assetPaths = std::move(manifest.assets);
        _dependencies = std::move(manifest.dependencies);
    } catch (const base::json::Error& error) {
        throw AssetError(_archive->label + "/manifest.json", error.what());
    }
}

std::string Bundle::ReadFile(const std::string& name) {
    return _archive->Read(name);
}

std::function<std::string()> Bundle::ReaderOf(const std::string& name) {
    return [archive = _archive, name] { return archive->Read(name); };
}

}  // namespace engine
