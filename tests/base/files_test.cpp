/*
 * Checks that files are replaced whole, read whole or refused, and that names from outside cannot
 * lead out of their folder. Interrupted writes are tried in a forked child with a file size limit,
 * so the parent can inspect what is left on disk. The other tests work on real files, links, pipes
 * and mappings in the test's folder, and compare the contents after each step.
 */
#include "base/files.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace base {
namespace {

/// Runs `write` in a child whose files cannot grow past 1,000 bytes, and returns its wait status.
int WithTinyDisk(sighandler_t onFull, const std::function<int()>& write) {
    // The limit and the signal handler are set in the child alone and vanish with it. The child
    // leaves through _exit, so it does not run the exit handlers or flush the buffers it inherited
    // from the test program.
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
        // The result becomes the child's exit status: 0 for the expected error, 1 if the write
        // succeeded, 2 for another message.
        try {
            WriteFile(file, std::string(5000, 'x'));
            return 1;
        } catch (const FileError& error) {
            return std::string(error.what()).ends_with("save: File too large") ? 0 : 2;
        }
    };

    // With the signal ignored, the write past 1,000 bytes fails with an error that WriteFile can
    // throw. A wait status of 0 means a normal exit with status 0.
    EXPECT_EQ(WithTinyDisk(SIG_IGN, writeTooMuch), 0);
    EXPECT_EQ(ReadFile(file), "old");

    // Here the handler kills the child at the moment the limit is hit, so no clean-up code in
    // WriteFile gets to run.
    EXPECT_EQ(WTERMSIG(WithTinyDisk([](int) { raise(SIGKILL); }, writeTooMuch)), SIGKILL);
    EXPECT_EQ(ReadFile(file), "old");

    WriteFile(file, "new");
    EXPECT_EQ(ReadFile(file), "new");
    // The one entry is "save" itself: whatever the killed writer left beside it must be gone after
    // the next successful write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(Files, AFileIsReadWholeWhateverItsSizeOrByItsStart) {
    const auto file = test::TempDir() / "pages";
    std::string pages;
    // Numbered lines differ from one another, so a block read twice or put in the wrong place
    // shows up.
    for (int page = 0; pages.size() < 300'000; ++page) {
        pages += std::to_string(page) + '\n';
    }
    for (const std::string& content : {pages, std::string("x"), std::string()}) {
        WriteFile(file, content);
        // Compared whole, since a difference of so many bytes would take a long time to tell.
        EXPECT_TRUE(ReadFile(file) == content) << content.size() << " bytes";
        EXPECT_EQ(ReadFileStart(file, 10), content.substr(0, 10));
        EXPECT_TRUE(ReadFileStart(file, content.size() + 10) == content) << content.size() << " bytes";
        const FileBytes mapped = FileBytes::Map(file);
        EXPECT_TRUE(mapped.View() == content) << content.size() << " bytes";
        // A mapping of length zero is not possible, so an empty file has to be held another way.
        EXPECT_EQ(mapped.IsMapped(), !content.empty());
    }
}

TEST(Files, AMappedFileKeepsItsBytesWhenTheFileIsWrittenAgainAndWhenItIsMoved) {
    const auto file = test::TempDir() / "font";
    WriteFile(file, "glyphs");
    FileBytes mapped = FileBytes::Map(file);
    // The mapping keeps showing the old bytes, which requires the write to put a new file under
    // the name and leave the mapped one alone.
    WriteFile(file, "other glyphs");
    EXPECT_EQ(mapped.View(), "glyphs");

    FileBytes moved(std::move(mapped));
    mapped = FileBytes::Map(file);
    EXPECT_EQ(moved.View(), "glyphs");
    EXPECT_EQ(mapped.View(), "other glyphs");
    moved = FileBytes("held");
    EXPECT_FALSE(moved.IsMapped());
    EXPECT_EQ(moved.View(), "held");
}

TEST(Files, NeitherALinkNorADeviceNorAPipeIsWrittenThroughOrReadWithoutBound) {
    const auto folder = test::TempDir();
    const auto outside = folder / "outside";
    WriteFile(outside, "theirs");
    // The link lies in the folder before "save" is written, and the write must not follow it into
    // "outside".
    std::filesystem::create_symlink(outside, folder / ".save.new");
    WriteFile(folder / "save", "ours");
    EXPECT_EQ(ReadFile(outside), "theirs");
    EXPECT_EQ(ReadFile(folder / "save"), "ours");

    std::filesystem::create_symlink(outside, folder / "journal");
    EXPECT_THROW(AppendFile(folder / "journal", "line\n"), FileError);
    EXPECT_EQ(ReadFile(outside), "theirs");

    // Opening a pipe to read can wait forever for a writer, and /dev/zero has no end, so both must
    // be refused up front. Writing to the pipe's name, further down, puts an ordinary file in its
    // place.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zeros");
    std::filesystem::resize_file(folder / "save", std::uintmax_t{1} << 30);  // sparse, and too large to be ours
    for (const char* name : {"pipe", "zeros", "save"}) {
        EXPECT_THROW(std::ignore = ReadFile(folder / name), FileError) << name;
        EXPECT_THROW(std::ignore = FileBytes::Map(folder / name), FileError) << name;
    }
    WriteFile(folder / "pipe", "ours");
    EXPECT_EQ(ReadFile(folder / "pipe"), "ours");
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
    // A backslash counts as a separator, and two dots inside a name are no step to the parent
    // folder. By contrast "a/../../x" goes one folder down and two up, which leads outside.
    EXPECT_EQ(ResolveInside("/r", "UI\\Screen..json"), "/r/UI/Screen..json");
    for (const char* path : {"../x", "a/../../x", "a\\..\\..\\x", "/etc/passwd", "\\x", "a\nb"}) {
        EXPECT_FALSE(ResolveInside("/r", path)) << path;
        EXPECT_FALSE(IsPlainFileName(path)) << path;
    }
    EXPECT_THROW(std::ignore = ReadFile(test::TempDir()), FileError);
}

}  // namespace
}  // namespace base
