/*
 * Copies the bundled files into a temporary folder, where a test can change them, then packs that
 * copy and hands each resulting file to the sandbox.
 */
#include "support/content_operator.h"

#include "base/files.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace test {

ContentOperator::ContentOperator(const Sandbox& sandbox) : _sandbox(sandbox), _folder(TempDir() / "operator") {
    create_directories(_folder);
    copy(platform::Folders::Installation() / "bundled", _folder / "bundled", std::filesystem::copy_options::recursive);
}

void ContentOperator::Publish() const {
    platform::Process packer({.arguments = {"env", "-C", SourceDir(), "python3", "-B", "tools/art/build_bundles.py",
                                            _folder, _folder / "content"}});
    // A failed assertion leaves only this function, so the caller runs on with nothing published.
    ASSERT_EQ(packer.Wait(120), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder / "content")) {
        if (entry.is_regular_file()) {
            // Paths are relative to the operator's folder, so they begin with "content/".
            _sandbox.Publish(relative(entry.path(), _folder).string(), base::ReadFile(entry.path()));
        }
    }
}

}  // namespace test
