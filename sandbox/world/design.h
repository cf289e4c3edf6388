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
    /// Refuses an unknown code.
    [[nodiscard]] const Json& Row(const std::string& table, const std::string& code) const;
    /// A row of the settings table's "city_variables".
    [[nodiscard]] double CityVariable(const char* name) const;

    /// Level 0 is a level that gives nothing. A level above the last is refused.
    [[nodiscard]] const Json& BuildingLevel(const std::string& code, int level) const;
    [[nodiscard]] const Json& ResearchLevel(const std::string& code, int level) const;
    [[nodiscard]] const Json& SkillLevel(const std::string& hero, const std::string& skill, int level) const;
    [[nodiscard]] const Json& Npc(const std::string& code, int level) const;

private:
    std::filesystem::path _folder;
    mutable std::map<std::string, Json> _tables;
};

}  // namespace sandbox
