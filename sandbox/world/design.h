#pragma once

#include <filesystem>
#include <map>

#include "json.h"

namespace sandbox {

/// The design tables, as the files hold them. The rules take every number from here.
class Design {
public:
    explicit Design(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// "units" is the content of "import_units.json".
    [[nodiscard]] const Json& Table(const std::string& name) const;

private:
    std::filesystem::path _folder;
    mutable std::map<std::string, Json> _tables;
};

}  // namespace sandbox
