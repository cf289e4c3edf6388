#include "world/design.h"

#include "base/files.h"

namespace sandbox {

const Json& Design::Table(const std::string& name) const {
    if (!_tables.contains(name)) {
        _tables.emplace(name, Json::parse(base::ReadFile(_folder / ("import_" + name + ".json"))));
    }
    return _tables.at(name);
}

}  // namespace sandbox
