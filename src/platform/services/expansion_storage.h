#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace platform {

NAMED_ENUM(FileAccess, Readable, Unreadable, NoPermission, Missing, Failed);

/// The phone's shared storage, where a package's expansion file lies.
class ExpansionStorage {
public:
    struct Probe {
        FileAccess access = FileAccess::Missing;
        std::string failure;  // the reason for `Failed`
    };

    static ExpansionStorage& Instance();
    virtual ~ExpansionStorage() = default;

    [[nodiscard]] virtual std::optional<int> PackageVersionCode() const = 0;
    [[nodiscard]] virtual std::optional<std::string> RootDirectory() const = 0;
    /// Tries to open a file for reading.
    [[nodiscard]] virtual Probe Open(const std::string& path) const = 0;
};

/// What the stand-in answers. Its storage is the data folder.
struct ExpansionAnswers {
    static constexpr std::string_view FILE_NAME = "expansion-storage";

    std::optional<int> versionCode = 1;
    /// Replaces the outcome of the real attempt.
    std::optional<FileAccess> access = std::nullopt;
};
JSON_FIELDS(ExpansionAnswers, versionCode, access);

}  // namespace platform
