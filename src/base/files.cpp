#include "base/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

namespace base {
namespace {

/// Past this a file of ours is not what we wrote, whatever it claims to be.
constexpr size_t MAX_READ_BYTES = size_t{512} << 20;

/// An open regular file whose failures name the file that the caller asked for. Opening never waits (a pipe planted in
/// place of a file would make it), and it refuses anything but a regular file.
class File {
public:
    File(const std::filesystem::path& path, int flags, std::string purpose)
        : _descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0600)), _purpose(std::move(purpose)) {
        Check(_descriptor >= 0);
        struct stat status{};
        if (fstat(_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(_descriptor);
            throw FileError(fmt::format("Cannot {}: it is not a regular file", _purpose));
        }
        _size = static_cast<size_t>(status.st_size);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { close(_descriptor); }

    void Check(bool succeeded) const {
        if (!succeeded) {
            throw FileError(fmt::format("Cannot {}: {}", _purpose, std::strerror(errno)));
        }
    }

    void RefusePastLimit(size_t size) const {
        if (size > MAX_READ_BYTES) {
            throw FileError(fmt::format("Cannot {}: it holds more than {} bytes", _purpose, MAX_READ_BYTES));
        }
    }

    std::string ReadAll() {
        RefusePastLimit(_size);
        // Straight into room of the size that the file had when opened; it may have shrunk or grown since.
        std::string content = ReadStart(_size);
        if (content.size() == _size) {
            std::array<char, 65536> buffer;
            while (const ssize_t count = read(_descriptor, buffer.data(), buffer.size())) {
                Check(count > 0 || errno == EINTR);
                content.append(buffer.data(), std::max<ssize_t>(count, 0));
                RefusePastLimit(content.size());
            }
        }
        return content;
    }

    /// At most the first `bytes` of the file.
    std::string ReadStart(size_t bytes) {
        std::string content(bytes, '\0');
        size_t filled = 0;
        while (filled < bytes) {
            const ssize_t count = read(_descriptor, content.data() + filled, bytes - filled);
            if (count == 0) {
                break;
            }
            Check(count > 0 || errno == EINTR);
            filled += static_cast<size_t>(std::max<ssize_t>(count, 0));
        }
        content.resize(filled);
        return content;
    }

    /// The whole file, mapped read-only; null for an empty one.
    void* Map() {
        RefusePastLimit(_size);
        if (_size == 0) {
            return nullptr;
        }
        void* mapped = mmap(nullptr, _size, PROT_READ, MAP_PRIVATE, _descriptor, 0);
        Check(mapped != MAP_FAILED);
        return mapped;
    }

    [[nodiscard]] size_t Size() const { return _size; }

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
        Append(content);
    }

    void Append(std::string_view content) {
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
    size_t _size = 0;
};

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    return File(path, O_RDONLY, "read " + path.string()).ReadAll();
}

std::string ReadFileStart(const std::filesystem::path& path, size_t bytes) {
    return File(path, O_RDONLY, "read " + path.string()).ReadStart(bytes);
}

FileBytes FileBytes::Map(const std::filesystem::path& path) {
    File file(path, O_RDONLY, "map " + path.string());
    FileBytes bytes;
    bytes._mapped = file.Map();
    bytes._size = bytes._mapped ? file.Size() : 0;
    return bytes;  // the mapping outlives the descriptor
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : _held(std::move(other._held)),
      _mapped(std::exchange(other._mapped, nullptr)),
      _size(std::exchange(other._size, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        FileBytes gone(std::move(*this));
        _held = std::move(other._held);
        _mapped = std::exchange(other._mapped, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

FileBytes::~FileBytes() {
    if (_mapped) {
        munmap(_mapped, _size);
    }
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
        // Nothing of ours is ever anything but a file there: a link or a pipe is taken away, not written through.
        if (struct stat planted{}; lstat(aside.c_str(), &planted) == 0 && !S_ISREG(planted.st_mode)) {
            unlink(aside.c_str());
        }
        File file(aside, O_WRONLY | O_CREAT | O_NOFOLLOW, "write " + path.string());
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

void AppendFile(const std::filesystem::path& path, std::string_view content) {
    File(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, "write " + path.string()).Append(content);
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
