#pragma once

#include <filesystem>

namespace sandbox {

/// Holds the state folder for one sandbox: a second one started on the same world would overwrite its saves.
/// The lock goes with the process, so a killed sandbox leaves none behind.
class StateLock {
public:
    /// Makes the folder if need be. Throws, naming the folder, when another sandbox holds it.
    explicit StateLock(const std::filesystem::path& folder);
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    int _file = -1;
};

}  // namespace sandbox
