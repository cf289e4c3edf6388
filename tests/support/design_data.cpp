#include "support/design_data.h"

#include "base/files.h"
#include "model/designdata/loading/design_data_source.h"
#include "platform/folders.h"
#include "support/sandbox_fixture.h"
#include "view/content/localization_loader.h"

namespace test {

void LoadDesignData() {
    for (const tidecrown::DesignDataSource& source : tidecrown::DesignDataSources()) {
        LoadTable(*source.Data, base::ReadFile(Sandbox::BuiltFile("design/" + source.Path)));
    }
    tidecrown::Design().allFilesLoaded = true;
}

void LoadTexts() {
    engine::Node::Create()->Add<tidecrown::LocalizationLoader>()->Texts().AddRecords(
        base::ReadFile(platform::Folders::Installation() / "assets/resources/Localization/EnP.txt"));
}

void LoadTable(tidecrown::DesignDataBase& table, std::string_view json) {
    table.Init(table.GetSourceType()(json));
}

}  // namespace test
