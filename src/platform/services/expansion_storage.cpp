/*
 * Answers expansion-file queries from settings read anew at each call, with the data folder as the
 * storage root. Open returns an outcome set there, or else tries the path and turns the result
 * into a FileAccess.
 */
#include "platform/services/expansion_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/globals.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInExpansionStorage final : public ExpansionStorage {
public:
    std::optional<int> PackageVersionCode() const override { return ReadStandIn<ExpansionAnswers>().versionCode; }
    std::optional<std::string> RootDirectory() const override { return Folders::Data().string(); }

    Probe Open(const std::string& path) const override {
        if (const std::optional<FileAccess> forced = ReadStandIn<ExpansionAnswers>().access) {
            return {*forced, "set in the stand-in's file"};
        }
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            return {AccessOf(errno), std::strerror(errno)};
        }
        // An empty file yields EOF without an error, so it counts as readable; only a failed read
        // does not.
        const bool readable = std::fgetc(file) != EOF || std::ferror(file) == 0;
        std::fclose(file);
        return {readable ? FileAccess::Readable : FileAccess::Unreadable, {}};
    }

private:
    static FileAccess AccessOf(int error) {
        // ENOTDIR means that part of the path is not a folder, so the file cannot exist either.
        if (error == ENOENT || error == ENOTDIR) {
            return FileAccess::Missing;
        }
        return error == EACCES || error == EPERM ? FileAccess::NoPermission : FileAccess::Failed;
    }
};

}  // namespace

ExpansionStorage& ExpansionStorage::Instance() {
    return base::Global<StandInExpansionStorage>();
}

}  // namespace platform
