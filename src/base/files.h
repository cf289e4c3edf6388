#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

/// Says what was tried, on which file, and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a regular file only, and none larger than the largest that the game writes. Throws `FileError`.
[[nodiscard]] std::string ReadFile(const std::filesystem::path& path);
[[nodiscard]] std::optional<std::string> TryReadFile(const std::filesystem::path& path);
/// At most the first `bytes` of a regular file, for what its head says. Throws `FileError`.
[[nodiscard]] std::string ReadFileStart(const std::filesystem::path& path, size_t bytes);

/// The bytes of a file, either mapped read-only from the file itself, so that only the pages that are read take
/// memory and the system may drop them again, or held. For files that the game ships and never writes while it runs.
class FileBytes {
public:
    /// Maps a regular file, with the bound of `ReadFile`. Throws `FileError`.
    static FileBytes Map(const std::filesystem::path& path);

    explicit FileBytes(std::string held = {}) : _held(std::move(held)) {}
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    [[nodiscard]] std::string_view View() const {
        return _mapped ? std::string_view(static_cast<const char*>(_mapped), _size) : _held;
    }
    [[nodiscard]] bool IsMapped() const { return _mapped != nullptr; }

private:
    std::string _held;
    void* _mapped = nullptr;
    size_t _size = 0;
};

/// The one way to write a file: aside, synced, then renamed, so that it is always either old or
/// new. Makes missing folders. Only the user can read it. Never writes through a link. Throws `FileError`.
void WriteFile(const std::filesystem::path& path, std::string_view content);

/// Adds `content` at the end of the file, and syncs it: for a journal, whose last line a kill may cut short.
/// Throws `FileError`.
void AppendFile(const std::filesystem::path& path, std::string_view content);

/// True for a name that stays in its folder: not empty, no separator, no "..", no control character.
[[nodiscard]] bool IsPlainFileName(std::string_view name);

/// `root` / `relative`, with backslashes read as slashes; none when that could leave `root`.
[[nodiscard]] std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                                 std::string_view relative);

}  // namespace base
