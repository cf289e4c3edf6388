#include "base/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

namespace base {
namespace {

/// An open file whose failures name the file that the caller asked for.
class File {
public:
    File(const std::filesystem::path& path, int flags, std::string purpose)
        : _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600)), _purpose(std::move(purpose)) {
        Check(_descriptor >= 0);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { close(_descriptor); }

    void Check(bool succeeded) const {
        if (!succeeded) {
            throw FileError(fmt::format("Cannot {}: {}", _purpose, std::strerror(errno)));
        }
    }

    std::string ReadAll() {
        std::string content;
        std::array<char, 65536> buffer;
        while (const ssize_t count = read(_descriptor, buffer.data(), buffer.size())) {
            Check(count > 0 || errno == EINTR);
            content.append(buffer.data(), std::max<ssize_t>(count, 0));
        }
        return content;
    }

    /// Waits for other writers. False when one of them has renamed the file away meanwhile.
    bool LockAs(const std::filesystem::path& path) {
        while (flock(_descriptor, LOCK_EX) != 0) {
            Check(errno == EINTR);
        }
        struct stat mine{};
        struct stat named{};
        Check(fstat(_descriptor, &mine) == 0);
        return stat(path.c_str(), &named) == 0 && named.st_ino == mine.st_ino;
    }

    void Replace(std::string_view content) {
        Check(ftruncate(_descriptor, 0) == 0);
        while (!content.empty()) {
            const ssize_t count = write(_descriptor, content.data(), content.size());
            Check(count >= 0 || errno == EINTR);
            content.remove_prefix(std::max<ssize_t>(count, 0));
        }
        Check(fdatasync(_descriptor) == 0);
    }

private:
    int _descriptor;
    std::string _purpose;
};

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    return File(path, O_RDONLY, "read " + path.string()).ReadAll();
}

std::optional<std::string> TryReadFile(const std::filesystem::path& path) {
    try {
        return ReadFile(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::error_code ignored;  // opening the file reports it
    std::filesystem::create_directories(path.parent_path(), ignored);

    // One name for every attempt, so that a killed process leaves no more than one file behind.
    const std::filesystem::path aside = path.parent_path() / ("." + path.filename().string() + ".new");
    while (true) {
        File file(aside, O_WRONLY | O_CREAT, "write " + path.string());
        if (!file.LockAs(aside)) {
            continue;
        }
        try {
            file.Replace(content);
            file.Check(rename(aside.c_str(), path.c_str()) == 0);
            return;
        } catch (const FileError&) {
            unlink(aside.c_str());
            throw;
        }
    }
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && !Contains(name, "..") &&
           name.find_first_of("/\\") == std::string_view::npos && !HasControlCharacter(name);
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative) {
    const std::filesystem::path path = ReplaceAll(relative, "\\", "/");
    if (path.is_absolute() || HasControlCharacter(relative) ||
        std::find(path.begin(), path.end(), "..") != path.end()) {
        return std::nullopt;
    }
    return root / path;
}

}  // namespace base
