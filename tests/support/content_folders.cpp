/*
 * Builds the resource folder paths from the installation folder, with the built-in resources
 * first.
 */
#include "support/content_folders.h"

#include "platform/folders.h"

namespace test {

std::filesystem::path BuiltInResources() {
    return platform::Folders::Installation() / "assets" / "resources";
}

std::vector<std::filesystem::path> AllResources() {
    std::vector<std::filesystem::path> folders = {BuiltInResources()};
    // The order of the bundles is unspecified, and a missing folder throws.
    for (const auto& bundle : std::filesystem::directory_iterator(platform::Folders::Installation() / "bundled")) {
        folders.push_back(bundle.path());
    }
    return folders;
}

}  // namespace test
