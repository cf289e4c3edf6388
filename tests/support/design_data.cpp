#include "support/design_data.h"

#include "base/files.h"
#include "designdata/loading/design_data_source.h"
#include "support/sandbox_fixture.h"

namespace test {

void LoadDesignData() {
    for (const tidecrown::DesignDataSource& source : tidecrown::DesignDataSources()) {
        LoadTable(*source.Data, base::ReadFile(Sandbox::BuiltFile("design/" + source.Path)));
    }
    tidecrown::Design().allFilesLoaded = true;
}

void LoadTable(tidecrown::DesignDataBase& table, std::string_view json) {
    table.Init(table.GetSourceType()(json));
}

}  // namespace test
