#include "base/files.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace base {
namespace {

/// Runs `write` in a child whose files cannot grow past 1,000 bytes, and returns its wait status.
int WithTinyDisk(sighandler_t onFull, const std::function<int()>& write) {
    const int child = fork();
    if (child == 0) {
        const rlimit size{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, onFull);
        _exit(write());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(Files, AWriterKilledHalfWayOrAFullDiskLeavesTheOldFileWhole) {
    const auto file = test::TempDir() / "new folder" / "save";
    WriteFile(file, "old");
    const auto writeTooMuch = [&] {
        try {
            WriteFile(file, std::string(5000, 'x'));
            return 1;
        } catch (const FileError& error) {
            return std::string(error.what()).ends_with("save: File too large") ? 0 : 2;
        }
    };

    EXPECT_EQ(WithTinyDisk(SIG_IGN, writeTooMuch), 0);
    EXPECT_EQ(ReadFile(file), "old");

    EXPECT_EQ(WTERMSIG(WithTinyDisk([](int) { raise(SIGKILL); }, writeTooMuch)), SIGKILL);
    EXPECT_EQ(ReadFile(file), "old");

    WriteFile(file, "new");
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
    EXPECT_EQ(ResolveInside("/r", "UI\\Screen..json"), "/r/UI/Screen..json");
    for (const char* path : {"../x", "a/../../x", "a\\..\\..\\x", "/etc/passwd", "\\x", "a\nb"}) {
        EXPECT_FALSE(ResolveInside("/r", path)) << path;
        EXPECT_FALSE(IsPlainFileName(path)) << path;
    }
    EXPECT_THROW(std::ignore = ReadFile(test::TempDir()), FileError);
}

}  // namespace
}  // namespace base
