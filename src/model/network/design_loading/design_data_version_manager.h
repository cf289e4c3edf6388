#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

class LocalDesignDataProvider;

/// The signatures of the tables on the server and in the cache. A table's name may be given with or
/// without its extension, except where it is a `fileName`.
class DesignDataVersionManager final : public base::Object {
public:
    static constexpr const char* VERSION_SUFIX = "_version";

    /// Takes the text of "versions.json", which is keyed by file name. Throws for a malformed one.
    void SetRemoteVersions(std::string_view text);
    /// Whether the table must be downloaded. From a web server it always must.
    [[nodiscard]] bool IsLocalVersionOutdated(std::string_view fileName, LocalDesignDataProvider& cache);
    /// Notes the signature under which a download will be cached: empty when the server lists none.
    void UpdateLocalVersion(std::string_view fileName);

    void AddLocalVersion(std::string_view name, std::string version);
    [[nodiscard]] std::string GetLocalVersion(std::string_view name) const;
    void ClearLocalVersion() { _localVersions.clear(); }

private:
    [[nodiscard]] bool HasVersion(const std::string& versionKey);

    base::OrderedMap<std::string, std::string> _remoteVersions;
    base::OrderedMap<std::string, std::string> _localVersions;  // by version key
};

}  // namespace tidecrown
