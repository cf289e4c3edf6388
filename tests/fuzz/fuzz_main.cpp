/*
 * Runs one fuzz target under libFuzzer, which calls the initialiser once before the inputs; the
 * target found there by its compiled-in name then receives each input in turn.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "fuzz/targets.h"

namespace {

test::fuzz::Target target = nullptr;

/// This process's data folder and the log beside it, removed at its exit.
struct DataFolder {
    ~DataFolder() {
        // Takes the failure instead of an exception, which would end the process if it left a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::remove_all(path.string() + "-logs", ignored);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tidecrown-fuzz-" + std::to_string(getpid()));
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    target = test::fuzz::FindTarget(TIDECROWN_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "No fuzz target is called %s\n", TIDECROWN_FUZZ_TARGET);
        std::abort();
    }
    // Static, so the folder outlasts this call and goes at normal exit.
    static const DataFolder folder;
    test::fuzz::PrepareProcess(folder.path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target({reinterpret_cast<const char*>(data), size});
    return 0;
}
