/*
 * Takes an exclusive advisory lock on a file named "lock" in the state folder and keeps the
 * descriptor open for the object's life, since closing it gives the lock up.
 */
#include "server/state_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sandbox {

StateLock::StateLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto path = folder / "lock";
    // Close-on-exec keeps a program started from this process from inheriting the descriptor, and
    // the lock with it.
    _file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_file < 0) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    }
    if (flock(_file, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno before it is compared and printed.
        const int error = errno;
        close(_file);
        if (error == EWOULDBLOCK) {
            throw std::runtime_error(
                fmt::format("another sandbox is already running on {}; stop it, or give this one another --state",
                            folder.string()));
        }
        throw std::runtime_error(fmt::format("cannot lock {}: {}", path.string(), std::strerror(error)));
    }
}

StateLock::~StateLock() {
    close(_file);
}

}  // namespace sandbox
