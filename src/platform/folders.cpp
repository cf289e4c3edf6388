#include "platform/folders.h"

#include <cstdlib>

namespace platform {
namespace {

std::filesystem::path chosenFolder;

std::filesystem::path Resolve(const char* variable, const char* belowHome, const char* belowChosen) {
    if (!chosenFolder.empty()) {
        return belowChosen ? chosenFolder / belowChosen : chosenFolder;
    }
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        return std::filesystem::path(value) / "tidecrown";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::absolute(home && home[0] != '\0' ? home : ".") / belowHome / "tidecrown";
}

}  // namespace

void Folders::UseDataDir(const std::filesystem::path& folder) {
    chosenFolder = folder.empty() ? folder : std::filesystem::absolute(folder);
}

std::filesystem::path Folders::Data() {
    return Resolve("XDG_DATA_HOME", ".local/share", nullptr);
}

std::filesystem::path Folders::Cache() {
    return Resolve("XDG_CACHE_HOME", ".cache", "cache");
}

std::filesystem::path Folders::Logs() {
    return Resolve("XDG_STATE_HOME", ".local/state", "logs");
}

std::filesystem::path Folders::Config() {
    return Resolve("XDG_CONFIG_HOME", ".config", "config");
}

std::filesystem::path Folders::Installation() {
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return folder;
}

}  // namespace platform
