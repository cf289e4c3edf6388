#include "platform/disk.h"

#include <future>
#include <vector>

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

void RequireWritable(std::span<const std::filesystem::path> folders) {
    std::vector<std::future<void>> probes;
    for (const std::filesystem::path& folder : folders) {
        probes.push_back(std::async(std::launch::async, [&folder] { RequireWritable(folder); }));
    }
    for (std::future<void>& probe : probes) {
        probe.get();  // the others are joined as they go
    }
}

void ReportFailedWrite(const std::exception& error) {
    if (!std::exchange(base::Global<FailedWrites>().told, true)) {
        base::Log::Warning("[Files] {}. The game goes on, and keeps what it wrote before.", error.what());
    } else {
        base::Log::Info("[Files] {}", error.what());
    }
}

}  // namespace platform
