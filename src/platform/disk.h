#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>

namespace platform {

/// Throws `base::FileError`, naming the folder and the system's reason, when no file can be written in it.
void RequireWritable(const std::filesystem::path& folder);
/// The same for each folder, all at once, since each waits for the disk; the first of them that fails is named.
void RequireWritable(std::span<const std::filesystem::path> folders);

/// For a write that the game goes on without, whatever it meant to keep: a warning the first time in a run, since a
/// full disk fails every write that follows, and information after that.
void ReportFailedWrite(const std::exception& error);

}  // namespace platform
