#include "platform/disk.h"

#include "base/files.h"
#include "base/globals.h"
#include "base/log.h"

namespace platform {
namespace {

struct FailedWrites {
    bool told = false;
};

}  // namespace

void RequireWritable(const std::filesystem::path& folder) {
    // Some bytes, since a full disk still makes an empty file.
    const std::filesystem::path probe = folder / ".writable";
    try {
        base::WriteFile(probe, "Tidecrown keeps its files here.\n");
    } catch (const base::FileError& error) {
        const std::string reason = error.what();
        throw base::FileError(
            fmt::format("The folder {} cannot be written: {}", folder.string(), reason.substr(reason.rfind(": ") + 2)));
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
}

void ReportFailedWrite(const std::exception& error) {
    if (!std::exchange(base::Global<FailedWrites>().told, true)) {
        base::Log::Warning("[Files] {}. The game goes on, and keeps what it wrote before.", error.what());
    } else {
        base::Log::Info("[Files] {}", error.what());
    }
}

}  // namespace platform
