/*
 * Fills the global design tables from the built JSON files and the global texts from the installed
 * English file, so that tests can use both without a server.
 */
#include "support/design_data.h"

#include "base/files.h"
#include "base/globals.h"
#include "model/network/design_loading/design_data_source.h"
#include "model/text/localization_manager.h"
#include "platform/folders.h"
#include "support/sandbox_fixture.h"

namespace test {

void LoadDesignData() {
    for (const tidecrown::DesignDataSource& source : tidecrown::DesignDataSources()) {
        LoadTable(*source.Data, base::ReadFile(Sandbox::BuiltFile("design/" + source.Path)));
    }
    // Set last: if a table throws, the flag is not raised.
    tidecrown::Design().allFilesLoaded = true;
}

namespace {

/// The texts in use until the run ends.
struct LoadedTexts {
    base::Ref<tidecrown::LocalizationManager> texts = base::Make<tidecrown::LocalizationManager>();
};

}  // namespace

void LoadTexts() {
    tidecrown::LocalizationManager& texts = *base::Global<LoadedTexts>().texts;
    texts.Use();
    texts.AddRecords(base::ReadFile(platform::Folders::Installation() / "assets/resources/Localization/EnP.txt"));
}

void LoadTable(tidecrown::DesignDataBase& table, std::string_view json) {
    // The table's source type turns the JSON text into the rows that Init takes.
    table.Init(table.GetSourceType()(json));
}

}  // namespace test
