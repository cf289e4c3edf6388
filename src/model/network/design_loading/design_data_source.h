#pragma once

#include <string>
#include <vector>

#include "base/ref.h"

namespace tidecrown {

class DesignDataBase;

/// A file and the table that it fills.
struct DesignDataSource {
    std::string Name;  // for the log
    std::string Path;
    base::Ref<DesignDataBase> Data;
};

/// One for each table of the registry, in the order in which they are asked for.
[[nodiscard]] std::vector<DesignDataSource> DesignDataSources();

}  // namespace tidecrown
