#pragma once

#include <filesystem>

namespace platform {

/// Where the game keeps its files: the XDG folders, unless one folder is given for all.
/// Whoever writes a file makes its folder.
class Folders {
public:
    /// Empty goes back to the XDG folders.
    static void UseDataDir(const std::filesystem::path& folder);

    static std::filesystem::path Data();
    static std::filesystem::path Cache();
    static std::filesystem::path Logs();
    static std::filesystem::path Config();

    /// The folder above the executable's "bin", which holds the built assets.
    static std::filesystem::path Installation();
};

}  // namespace platform
